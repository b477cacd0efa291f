/*
 * Builds the notebook page, restores it from a save, and runs its drawer, highlights and badge.
 * OnFirstFrame calls SetupZareSheet, which fills the data, then the column headings, then the
 * rows, and last attaches the listeners. From then on changes to the watched properties repaint
 * the rows, while presses and lessons open or close the drawer. The maps from card id to row and
 * from player id to column tie the data to what is drawn, so both must be filled before marks or
 * highlights are applied.
 */
#include "ui/sheet/ZareSheetController.h"

#include "board/characters/CharacterController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "game/CardController.h"
#include "game/GameSettings.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/UIController.h"
#include "ui/Backstage.h"
#include "ui/sheet/ChoicePanel.h"
#include "ui/sheet/ZareBox.h"
#include "ui/sheet/ZareInfoPanel.h"
#include "ui/sheet/ZareSheetDrag.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;

struct Section {
    DravikCardCategory category;
    const char* heading;
    /// How far the sheet scrolls to show it.
    float scroll;
};

/// The badge's count lives in the game data, which every save carries, so that a continued match shows the badge
/// as the player left it.
constexpr std::string_view kNewInfoCountKey = "ZareSheetNewInfoCount";

// The order here is the order of the categories on the page. Each category passed to SetupPanel,
// or carried by a card to scroll to, needs an entry, because both look-ups dereference what find
// returns.
constexpr std::array kSections{Section{DravikCardCategory::Character, "Suspects", 0},
                               Section{DravikCardCategory::Weapon, "Weapons", 700},
                               Section{DravikCardCategory::Room, "Rooms", 1420}};

} // namespace

REGISTER_TYPE(ZareSheetController);

void ZareSheetController::Describe(Fields<ZareSheetController>& fields) {
    // After the match controller, which restores a saved match.
    fields.Turn(10);
    fields.Add("m_HeaderTemplate", &ZareSheetController::m_HeaderTemplate).Required();
    fields.Add("m_RowTemplate", &ZareSheetController::m_RowTemplate).Required();
    fields.Add("m_ContentPanel", &ZareSheetController::m_ContentPanel).Required();
    fields.Add("m_ChoicePanel", &ZareSheetController::m_ChoicePanel).Required();
    fields.Add("m_ColumnHeadings", &ZareSheetController::m_ColumnHeadings).Required();
    fields.Add("m_OpenButtonAnimator", &ZareSheetController::m_OpenButtonAnimator).Required();
    fields.Add("m_NewInfoIndicator", &ZareSheetController::m_NewInfoIndicator).Required();
    fields.Add("m_AutoFillEnabled", &ZareSheetController::m_AutoFillEnabled);
    fields.Operation("OnZareSheetOpenPressed", &ZareSheetController::OnZareSheetOpenPressed);
    fields.Operation("OnZareSheetClosePressed", &ZareSheetController::OnZareSheetClosePressed);
}

// The drag component is fetched before the early return, because the open and close handlers use
// it. The property listeners come after SetupZareSheet, since UpdateZareSheetHighlight walks the
// rows and columns built there.
void ZareSheetController::OnFirstFrame() {
    m_ZareSheetDrag = Self().FindInChildren<ZareSheetDrag>();
    // A saved match that could not be read leaves nobody at the table.
    if (MainController::GameSettings().GetLocalPlayerIndex() < 0)
        return;
    SetupZareSheet(MainController::SaveManager()->IsLoadingFromSave());

    UI::UIDatabase& screenData = MainController::UI()->Database();
    m_HighlightedRoomIds = &screenData.Get("HighlightedRoomCardIds");
    m_ActiveDravikCardIds = &screenData.Get("ActiveDravikCards");
    m_ActivePlayerId = &screenData.Get("ActivePlayerId");
    // One handler serves all three values and reads them all, so the three references are stored
    // before the first listener is added.
    for (const Ref<Property>& value : {m_HighlightedRoomIds, m_ActiveDravikCardIds, m_ActivePlayerId})
        value->OnValueChanged().Add({this, &ZareSheetController::UpdateZareSheetHighlight});
    for (const char* lesson : {"FTUEHintMove", "FTUEHintBlock", "FTUEHintPeek"})
        Bus().RegisterListener(lesson, {this, &ZareSheetController::OnZareSheetClosePressed});
}

void ZareSheetController::OnDisabled() {
    Bus().UnregisterListener("OnDealingFinished", {this, &ZareSheetController::OnDealingFinished});
    // Each reference is emptied as it is released. One that was never set, as when OnFirstFrame
    // returned early, is skipped, and so is one released by an earlier call.
    for (Ref<Property>* value : {&m_HighlightedRoomIds, &m_ActiveDravikCardIds, &m_ActivePlayerId,
                                 &m_playerHandListener, &m_AutofillEnabledListener})
        if (const Ref<Property> followed = std::exchange(*value, nullptr))
            followed->OnValueChanged().RemoveAll(this);
}

void ZareSheetController::SetupZareSheet(bool isLoadingFromSave) {
    const GameSettings& settings = MainController::GameSettings();
    m_bLoadingFromSave = isLoadingFromSave;
    // The local player gets no column: four players make three columns.
    m_NumSecondaryPlayers = settings.GetNumberOfPlayers() - 1;
    m_LocalPlayerId = settings.GetLocalPlayerId();
    // A save from before the count was kept has none, and shows the count that the hand gives it below.
    const Property::Value& saved = GameData().Get(kNewInfoCountKey).AsObject();
    // The saved count must be copied out before SetNewInfoCount(0), which writes 0 under the same
    // key.
    const std::optional<int> savedNewInfoCount =
        isLoadingFromSave && std::holds_alternative<int>(saved) ? std::optional(std::get<int>(saved)) : std::nullopt;
    SetNewInfoCount(0);

    // A new match starts from Initialise, and SetupPlayerColumns and SetupPanel then add the
    // players and cards. With a save they skip those additions, because the data comes through the
    // save manager.
    if (m_bLoadingFromSave)
        MainController::SaveManager()->SetPlayerZareSheetData();
    else
        m_ZareSheetData.Initialise(m_NumSecondaryPlayers, TheCards().GetNumCardsInGame(), FillHorizontalCrossesForTick);
    // Columns come before rows, because ColumnColour, which SetupPanel may use, reads the colours
    // of the headings.
    SetupPlayerColumns();
    for (const Section& section : kSections)
        SetupPanel(section.category);

    // RestoreMarks reads the hand through this reference, so it is set first.
    m_playerHandListener = &GameData().Get(GameDatabase::KeyFor("PlayerHand", m_LocalPlayerId));
    if (m_bLoadingFromSave)
        RestoreMarks();
    // This comes after RestoreMarks, so that the saved count replaces whatever the starting hand
    // has made of it.
    if (savedNewInfoCount)
        SetNewInfoCount(*savedNewInfoCount);

    m_AutofillEnabledListener = &GameData().Get("AutofillEnabled");
    // The value is written before the handler is attached, so this first write does not reach
    // OnAutofillEnabledChanged.
    m_AutofillEnabledListener->SetInt(m_AutoFillEnabled);
    m_AutofillEnabledListener->OnValueChanged().Add({this, &ZareSheetController::OnAutofillEnabledChanged});
    m_playerHandListener->OnValueChanged().Add({this, &ZareSheetController::AddStartingCardsToGrid});
    Bus().RegisterListener("OnDealingFinished", {this, &ZareSheetController::OnDealingFinished});
}

void ZareSheetController::SetupPlayerColumns() {
    const std::vector<PlayerInfo> seats = MainController::GameSettings().GetPlayersInTurnOrder();
    for (int column = 0; column < std::ssize(m_ColumnHeadings); ++column) {
        Image& heading = *m_ColumnHeadings[column];
        heading.Self().Parent()->SetActive(column < m_NumSecondaryPlayers);
        if (column >= m_NumSecondaryPlayers)
            continue;

        // Seat 0 has no column: column 0 shows seats[1], and with four players column 2 shows
        // seats[3].
        const PlayerInfo& seat = seats[column + 1];
        const auto character = MainController::Characters()->GetCharacterById(seat.PawnId);
        heading.color = character->m_LabelColour;
        heading.Self().Find("Emblem")->Get<Image>()->SetSprite(EmblemOf(*character));
        heading.Self().Find("Portrait")->Get<Image>()->SetSprite(PicturesOf(seat.PawnId).m_MainHUDImage);

        m_ColumnIndexByPlayerId[seat.PlayerId] = column;
        if (!m_bLoadingFromSave)
            m_ZareSheetData.AddPlayer(seat.PlayerId, 0);
    }
}

void ZareSheetController::SetupPanel(DravikCardCategory category) {
    Clone(m_HeaderTemplate, m_ContentPanel)
        ->SetHeading(std::ranges::find(kSections, category, &Section::category)->heading);

    // The alternation starts afresh in each category, so the first row below a heading counts as
    // even.
    bool isOddRow = false;
    for (const CardPtr& card : TheCards().GetDravikCardsByCategory(category)) {
        const Ref<ZareInfoPanel> row = Clone(m_RowTemplate, m_ContentPanel);
        row->Self().SetName(fmt::format("Row{}", card->m_Id));
        row->SetupPanel(this, card->m_ZareSheetName, card->m_Id, m_NumSecondaryPlayers, isOddRow);
        isOddRow = !isOddRow;
        m_PanelsByCardId[card->m_Id] = row;
        if (!m_bLoadingFromSave)
            m_ZareSheetData.AddCard(card->m_Id, category);
        // This must follow row->SetupPanel, which gives the boxes the row's own highlight colour
        // and would overwrite the player's.
        if (IsUsingPlayerColorForHighlight)
            for (int column = 0; column < m_NumSecondaryPlayers; ++column)
                row->Box(column).SetPlayerHighlightColour(ColumnColour(column).WithAlpha(0.1f));
    }
}

// Puts the marks back in layers: circled rows, then the player's own hand, then the contents of
// the boxes from the notes. Saved marks other than Circled are not applied from the list.
void ZareSheetController::RestoreMarks() {
    for (const auto& [cardId, mark] : MainController::SaveManager()->GetPlayerZareSheetInfoPanel())
        if (mark == AccusationMarkType::Circled)
            MarkRow(cardId, mark);
    AddStartingCardsToGrid(*m_playerHandListener);

    for (const auto& [cardId, row] : m_PanelsByCardId) {
        for (const auto& [playerId, column] : m_ColumnIndexByPlayerId) {
            // Passing false keeps restored marks from glowing again, even those that were first
            // entered automatically.
            row->Box(column).SetBoxContent(m_ZareSheetData.GetCellContent(playerId, cardId), false);
            row->Box(column).SetSubscripts(m_ZareSheetData.GetCellSubscriptContent(playerId, cardId));
        }
    }
    // In a new match OnDealingFinished shows the button instead.
    ShowZaresheetButton(true);
}

void ZareSheetController::UpdateZareSheetHighlight() {
    const auto active = m_ColumnIndexByPlayerId.find(m_ActivePlayerId->AsInt());
    // A player without a column, such as the local player, gives -1, which lights no column and
    // leaves playerColour empty.
    const int column = active != m_ColumnIndexByPlayerId.end() ? active->second : -1;
    std::optional<Color> playerColour;
    if (column >= 0 && IsUsingPlayerColorForHighlight)
        playerColour = ColumnColour(column);

    const std::vector<int> rooms = m_HighlightedRoomIds->AsIntArray();
    const std::vector<int> cards = m_ActiveDravikCardIds->AsIntArray();
    for (const auto& [cardId, row] : m_PanelsByCardId) {
        using enum ZareInfoPanel::RowHighlightStyle;
        // The circle wins over the row highlight: a card found in both lists gets CircleName.
        const auto style = Utils::Contains(rooms, cardId)   ? CircleName
                           : Utils::Contains(cards, cardId) ? HighlightRow
                                                            : None;
        row->HighlightColumn(IsUsingZareSheetHighlight ? column : -1);
        row->SetRowHighlight(style, playerColour);
        row->SetCardNameStyle(ZareInfoPanel::CardNameStyle::BaseColor);
    }
}

Color ZareSheetController::ColumnColour(int column) const {
    // Brightens the heading's colour by half and caps it: a channel of 0.4 becomes 0.6, and 0.8
    // would reach 1.2 but stops at 1. Alpha is scaled as well, which is why SetupPanel sets its
    // own afterwards.
    return Color::FromVec4(glm::min(m_ColumnHeadings[column]->color.ToVec4() * 1.5f, 1.0f));
}

void ZareSheetController::CardsBeingShown(int playerIdOwningCard, int playerBeingShownCard, int /*suspectCard*/,
                                          int /*weaponCard*/, int /*roomCard*/) {
    // With local player 2, a card passing from 1 to 3 starts the pulse. If player 2 is on either
    // side, the same call stops it.
    m_OpenButtonAnimator->SetBool("isPulsing",
                                  playerIdOwningCard != m_LocalPlayerId && playerBeingShownCard != m_LocalPlayerId);
}

// The state is stored first because IsOpen reads it. Any call ends the pulse, even one that leaves
// the state as it was.
void ZareSheetController::SetZareSheetState(Dravik::ZareSheetState state) {
    m_ZareSheetState = state;
    m_OpenButtonAnimator->SetBool("isOpenFully", IsOpen());
    m_OpenButtonAnimator->SetBool("isPulsing", false);
}

void ZareSheetController::OnZareSheetOpenPressed() {
    if (m_ZareSheetDrag->IsDragging())
        return;
    // The same button serves both ways, so a press on an open notebook ends here and leaves
    // m_ZareSheetOpenAtCard for the next opening.
    if (IsOpen())
        return OnZareSheetClosePressed();

    // The state is not set in this method: opening is handed to the drag component, whereas
    // closing sets Closed directly.
    m_ZareSheetDrag->SetZareSheetOpen();
    PlayDrawerSound(true);
    // The exchange uses up the requested card, so a later opening without a new request does not
    // return to its category.
    SetZareSheetPosition(std::exchange(m_ZareSheetOpenAtCard, kNoCard));
    ClearNewInfoCount();
}

// May be called while the notebook is already closed, as a lesson can do. The sound and the
// clearing of the badge are then skipped, but the selection and the choice panel are still
// dismissed.
void ZareSheetController::OnZareSheetClosePressed() {
    if (IsOpen()) {
        m_ZareSheetDrag->SetZareSheetClosed();
        PlayDrawerSound(false);
        // Clearing again on closing covers entries that arrived while the notebook was open.
        ClearNewInfoCount();
    }
    SetZareSheetState(Dravik::ZareSheetState::Closed);
    Deselect();
    m_ChoicePanel->Hide();
}

void ZareSheetController::ShowZaresheetButton(bool show) {
    if (!show && IsOpen())
        OnZareSheetClosePressed();
    m_OpenButtonAnimator->SetBool("isButtonVisible", show);
}

void ZareSheetController::SetZareSheetPosition(int cardId) {
    const CardPtr card = TheCards().GetMetaDataForId(cardId);
    // A weapon card scrolls to 700. An id for which no card is found leaves the page at the top.
    const float scroll = card ? std::ranges::find(kSections, card->m_Type, &Section::category)->scroll : 0;
    // Stops any scrolling still under way, which could otherwise carry the page off the position
    // set next.
    m_ContentPanel->FindInParents<ScrollView>()->StopMovement();
    m_ContentPanel->SetAnchoredPosition({0, scroll});
}

void ZareSheetController::ClearNewInfoCount() {
    // Whatever the save holds has now been seen, so the badge of a continued match starts clear as well.
    if (m_NewInfoCount > 0)
        MainController::SaveManager()->SetSavedGameData(kNewInfoCountKey, 0);
    SetNewInfoCount(0);
}

// Keeps the member, the game data and the badge in step. Setting m_NewInfoCount directly would
// leave the other two showing the old number.
void ZareSheetController::SetNewInfoCount(int count) {
    m_NewInfoCount = count;
    GameData().SetInt(kNewInfoCountKey, count);
    m_NewInfoIndicator->UpdateInfoCount(count);
}

} // namespace KVB::Dravik
