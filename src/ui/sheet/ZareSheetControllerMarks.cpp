/*
 * Turns what the game reveals and what the player taps into marks on the sheet. Both paths enter a
 * mark in `m_ZareSheetData`, which lists the boxes it changed so that `UpdateZareSheet` can draw
 * them, and then let `CrossOutTickedRows` bring the row marks in line. The data must therefore
 * change first. Row marks go through `MarkRow`, which keeps `m_PanelsToSave` in step. A tap on a
 * box sets `m_SelectedZareBox`, which the choice handlers need and `Deselect` clears.
 */
#include "ui/sheet/ZareSheetController.h"

#include "game/CardController.h"
#include "online/DravikAnalytics.h"
#include "ui/Backstage.h"
#include "ui/sheet/ChoicePanel.h"
#include "ui/sheet/ZareBox.h"
#include "ui/sheet/ZareInfoPanel.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;

void PlayNotationSound(bool isAdded) {
    PlaySound(isAdded ? "Zare_Sheet_Notation_Add" : "Zare_Sheet_Notation_Delete");
}

} // namespace

// The hand is reported as if the player had just been shown each card, so with autofill off
// nothing is entered.
void ZareSheetController::AddStartingCardsToGrid(const Property& hand) {
    for (const int cardId : hand.AsIntArray())
        OnGameInformationAdded(m_LocalPlayerId, m_LocalPlayerId, cardId, true);
}

// Touches later reports only: marks already entered stay, and reports dropped while autofill was
// off are not kept.
void ZareSheetController::OnAutofillEnabledChanged(const Property& isEnabled) {
    m_AutoFillEnabled = isEnabled.AsInt() != 0;
}

void ZareSheetController::OnGameInformationAdded(int playerIdOwningCard, int playerBeingShownCard, int cardId,
                                                 bool holdsCard) {
    // A card that was shown is entered only if the local player saw it; otherwise the sheet would
    // reveal what passed between two others. That a player lacks a card is entered whoever asked.
    if (!m_AutoFillEnabled || (holdsCard && playerBeingShownCard != m_LocalPlayerId))
        return;

    ZareSheetData::Changes changes;
    if (playerIdOwningCard == m_LocalPlayerId) {
        RowOf(cardId).SetYouHaveThisCard(holdsCard);
        // That the player lacks a card says nothing about who has it.
        if (holdsCard) {
            MarkRow(cardId, AccusationMarkType::YouHave);
            // No opponent can hold the player's own card. The crosses get the source `Game`, so
            // undoing a tick in the same row does not sweep them away as it does inferred ones.
            for (const auto& [playerId, column] : m_ColumnIndexByPlayerId)
                m_ZareSheetData.AddSuggestionInfo(changes,
                                                  {playerId, cardId, ZareInfoType::Cross, SuggestionSource::Game});
        }
        SetNewInfoCount(m_NewInfoCount + 1);
    } else {
        const ZareInfoType mark = holdsCard ? ZareInfoType::Tick : ZareInfoType::Cross;
        m_ZareSheetData.AddSuggestionInfo(changes, {playerIdOwningCard, cardId, mark, SuggestionSource::Game});
        UpdateZareSheet(changes);
        // A report that repeats a mark already in the box leaves the list empty and does not raise
        // the count.
        if (!changes.empty())
            SetNewInfoCount(m_NewInfoCount + 1);
    }
    CrossOutTickedRows();
}

// Only circles are kept in `m_PanelsToSave`; any other mark drops the row's entry, so a circled
// row that gets crossed out loses its circle there too.
void ZareSheetController::MarkRow(int cardId, AccusationMarkType mark) {
    RowOf(cardId).SetAccusationMark(mark);
    if (mark == AccusationMarkType::Circled)
        m_PanelsToSave[cardId] = mark;
    else
        m_PanelsToSave.erase(cardId);
}

// Looks at the whole sheet rather than one card, so it can run after any change. It never lifts a
// cross-out; `OnZareChosen` does that when a tick goes.
void ZareSheetController::CrossOutTickedRows() {
    for (const auto& [cardId, row] : m_PanelsByCardId)
        if (m_ZareSheetData.IsCardTicked(cardId))
            MarkRow(cardId, AccusationMarkType::CrossedOut);
}

bool ZareSheetController::IsCardCircled(int cardId) const {
    const auto found = m_PanelsToSave.find(cardId);
    return found != m_PanelsToSave.end() && found->second == AccusationMarkType::Circled;
}

bool ZareSheetController::IsMurderSolved() const {
    return std::ranges::all_of(kCardCategories, [this](auto category) { return IsCategorySolved(category); });
}

// A card stays a candidate until an opponent's box is ticked or the player has it; crosses and
// circles do not count. With six cards, three in hand and two ticked, one candidate is left and
// the category is solved. None left also counts as solved.
bool ZareSheetController::IsCategorySolved(DravikCardCategory category) const {
    const auto isCandidate = [this](int cardId) {
        return !m_ZareSheetData.IsCardTicked(cardId) && RowOf(cardId).AccusationMark() != AccusationMarkType::YouHave;
    };
    return std::ranges::count_if(TheCards().GetDravikCardIdsByCategory(category), isCandidate) <= 1;
}

void ZareSheetController::OnZareBoxPressed(ZareBox& box) {
    Deselect();
    m_ChoicePanel->Show(box.Self());
    m_SelectedZareBox = &box;
    box.SetSelected(true);
    PlaySound("Zare_Sheet_Scroll");
}

// Needs a selected box, since the pointer is dereferenced unchecked.
void ZareSheetController::OnZareChosen(ZareInfoType mark) {
    using enum ZareInfoType;
    ZareBox& box = *m_SelectedZareBox;
    const int cardId = box.CardId();
    const int playerId = GetPlayerIdFromIndex(box.PlayerColumnIndex());
    const ZareInfoType previous = m_ZareSheetData.GetCellContent(playerId, cardId);
    // Choosing the mark that is already there takes it away: Tick on a ticked box is entered as
    // `Empty`.
    const SuggestionInfoType info{playerId, cardId, mark == previous ? Empty : mark, SuggestionSource::Player};

    ZareSheetData::Changes changes;
    m_ZareSheetData.AddSuggestionInfo(changes, info);
    if (mark == Empty) {
        // This refers to the cell's own array, so after the loop it holds the cleared values that
        // the box is then given. Only an explicit choice of `Empty` gets here; toggling a mark off
        // keeps the small numbers.
        const auto& subscripts = m_ZareSheetData.GetCellSubscriptContent(playerId, cardId);
        for (int number = 1; number <= std::ssize(subscripts); ++number)
            m_ZareSheetData.SetSubscriptData(box.PlayerColumnIndex(), cardId, number, false);
        box.SetSubscripts(subscripts);
    }
    // The cross-out came from the tick, so it is lifted first; `CrossOutTickedRows` below puts it
    // back if the row still has a tick.
    if (previous == Tick && RowOf(cardId).AccusationMark() == AccusationMarkType::CrossedOut)
        MarkRow(cardId, AccusationMarkType::None);

    UpdateZareSheet(changes);
    CrossOutTickedRows();
    PlayNotationSound(info.m_ZareInfoType != Empty);
    Deselect();
}

// Here the box decides the new state and the data follows it. Small numbers lead to no inferences,
// so there is no change list to draw.
void ZareSheetController::OnSubscriptSelected(int number) {
    ZareBox& box = *m_SelectedZareBox;
    const bool isOn = box.ToggleSubscript(number);
    m_ZareSheetData.SetSubscriptData(box.PlayerColumnIndex(), box.CardId(), number, isOn);
    PlayNotationSound(isOn);
    Deselect();
}

void ZareSheetController::OnCloseChoicePanel() {
    Deselect();
    PlaySound("Zare_Sheet_Scroll");
}

// The pointer is emptied before the box is told, and with nothing selected the call does nothing.
void ZareSheetController::Deselect() {
    if (const Ref<ZareBox> box = std::exchange(m_SelectedZareBox, nullptr))
        box->SetSelected(false);
}

// Circles can be toggled only on an open sheet and only on a row that is unmarked or circled, so a
// crossed-out row or one of the player's own cards keeps its mark.
void ZareSheetController::OnToggleCircledSelected(int cardId) {
    const AccusationMarkType mark = RowOf(cardId).AccusationMark();
    if (!IsOpen() || (mark != AccusationMarkType::None && mark != AccusationMarkType::Circled))
        return;

    const bool isCircling = mark == AccusationMarkType::None;
    MarkRow(cardId, isCircling ? AccusationMarkType::Circled : AccusationMarkType::None);
    PlayNotationSound(isCircling);
    if (isCircling)
        DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::ZareSheetCircledItem);
}

void ZareSheetController::UpdateZareSheet(const ZareSheetData::Changes& changes) {
    for (const ChangedZareCell& change : changes)
        RowOf(change.m_CardId)
            .Box(m_ColumnIndexByPlayerId.at(change.m_PlayerId))
            .SetBoxContent(change.m_ZareInfoType, change.m_SuggestedBy != SuggestionSource::Player);
}

} // namespace KVB::Dravik
