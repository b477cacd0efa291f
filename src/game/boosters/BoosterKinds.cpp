/*
 * Gives each kind of hint card its own effect on top of the arming and availability kept by
 * Booster. The cards register for their events in OnFirstFrame. Those that pay here go through
 * BoosterController::ConsumeBooster and act only in OnPaid; a failure there ends in
 * OnBoosterCancelled. What a card reveals is ticked in the notebook, while the accusation block
 * lives in the game store.
 */
#include "game/boosters/BoosterKinds.h"

#include "ai/SWarningInfo.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/boosters/BoosterController.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/UIController.h"
#include "shell/audio/AudioController.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/sheet/ZareSheetController.h"

#include <ranges>

namespace KVB::Dravik {
namespace {

constexpr std::string_view kBlockKey = "AccuseBoosterState";

int LocalPlayerId() {
    return MainController::GameSettings().GetLocalPlayerId();
}

ZareSheetController& Notebook() {
    return *MainController::GameController()->zareSheetController();
}

/// Ticks a card in its holder's column, as if it had been shown in answer to a suggestion.
void NoteCard(int cardId) {
    Notebook().OnGameInformationAdded(GameDatabase().GetPlayerIdHoldingCard(cardId), LocalPlayerId(), cardId, true);
}

int LastShownCard() {
    return GameDatabase().GetAsInt("SuggestionResponseCardId");
}

} // namespace

REGISTER_TYPE(PeekBooster);

void PeekBooster::OnFirstFrame() {
    Bus().RegisterListener("UsePeekBooster", {this, &PeekBooster::OnUsePeekBooster});
}

void PeekBooster::OnArmedStateChanged() {
    // The base call sends the general armed and state events first; PeekBoosterDisarmed follows
    // them.
    Booster::OnArmedStateChanged();
    if (!IsArmed())
        Bus().SendEvent("PeekBoosterDisarmed");
}

std::vector<int> PeekBooster::UnknownCardsOf(int playerId) {
    std::vector<int> cards = GameDatabase().GetPlayerHand(playerId);
    // With a hand of 3, 8 and 12 of which 8 is ticked, 3 and 12 remain. An empty result means that
    // nothing is left to peek at.
    std::erase_if(cards, [](int cardId) { return Notebook().GetZareSheetData().IsCardTicked(cardId); });
    return cards;
}

std::vector<int> PeekBooster::GetCharacterIdsForPeek() const {
    const GameDatabase gameData;
    const std::vector<int> sequence = gameData.GetPlayerSequence();
    std::vector<int> characterIds;
    // Only the first GetNumberOfPlayers entries of the sequence are looked at, and a shorter
    // sequence is simply used up. The order of play carries over to the result.
    for (const int playerId : sequence | std::views::take(gameData.GetNumberOfPlayers()))
        if (playerId != LocalPlayerId() && !AreCharacterCardsKnown(playerId))
            characterIds.push_back(gameData.GetCharacterOfPlayer(playerId));
    return characterIds;
}

void PeekBooster::OnUsePeekBooster(const Payload& characterId) {
    m_CharacterId = std::any_cast<int>(characterId);
    // Forgets the previous peek, so that PeekCardId does not report an old card while this one is
    // being paid for. The drawn card travels in the callback and is stored only after payment.
    m_CardId = kNoCard;
    Log::Info("using peek booster on char {}", m_CharacterId);

    // Drawn before anything is paid, so that nobody pays for a hand with nothing to show.
    const std::vector<int> unknown = UnknownCardsOf(GameDatabase().GetPlayerOfCharacter(m_CharacterId));
    if (unknown.empty())
        return OnPaid(false, kNoCard);
    const int cardId = Random().Pick(unknown);
    MainController::BoosterController()->ConsumeBooster(
        Id(), {this, [this, cardId](bool isPaid) { OnPaid(isPaid, cardId); }});
}

void PeekBooster::OnPaid(bool isPaid, int cardId) {
    if (!isPaid) {
        Log::Info("Peek booster failed to consume");
        return Bus().SendEvent("OnBoosterCancelled", Id());
    }
    m_CardId = cardId;
    // The card is stored and ticked before disarming, so that listeners to PeekBoosterDisarmed can
    // already read both.
    NoteCard(cardId);
    Arm(false);
}

REGISTER_TYPE(AccuseBooster);

void AccuseBooster::OnFirstFrame() {
    m_Opponents = MainController::UI()->FindUI<SecondaryPlayerHUDController>();
    Bus().RegisterListener("OnCentreBoosterConfirmed", {this, &AccuseBooster::OnConfirmed});
    Bus().RegisterListener("OnStartNextTurn", {this, &AccuseBooster::OnStartNextTurn});
    // The game store outlives a match, so only a continued one may begin with a block.
    SetBoosterState(MainController::SaveManager()->IsLoadingFromSave() ? BoosterState() : AccuseBoosterState::Inactive);
}

AccuseBooster::AccuseBoosterState AccuseBooster::BoosterState() const {
    // The stored integer is the enum's value, 0 or 1, so renumbering the enum would change the
    // meaning of saved matches.
    const AccuseBoosterState state{GameDatabase().GetAsInt(kBlockKey)};
    ShowMarks(state);
    return state;
}

void AccuseBooster::SetBoosterState(AccuseBoosterState state) {
    ShowMarks(state);
    GameDatabase().SetInt(kBlockKey, static_cast<int>(state));
}

void AccuseBooster::ShowMarks(AccuseBoosterState state) const {
    // The panels are looked up in OnFirstFrame, but IsAvailable leads here too and may be called
    // earlier, while the reference is still null.
    if (m_Opponents)
        m_Opponents->ShowAccusationBlocked(state == AccuseBoosterState::Active);
}

void AccuseBooster::OnConfirmed(const Payload& boosterId) {
    // The confirmation event carries a card id, and other ids are ignored.
    if (std::any_cast<int>(boosterId) != Id())
        return;
    // IsAvailable of this card reads the stored block and not m_Available, so the effect here is
    // to disarm the card and announce the change before payment starts.
    SetAvailable(false);
    MainController::BoosterController()->ConsumeBooster(Id(), {this, &AccuseBooster::OnPaid});
}

void AccuseBooster::OnPaid(bool isPaid) {
    if (!isPaid) {
        Log::Info("Accuse booster failed to consume");
        return Bus().SendEvent("OnBoosterCancelled", Id());
    }
    SetBoosterState(AccuseBoosterState::Active);
    // Changes nothing unless the card was armed again while the payment was pending.
    Arm(false);
}

void AccuseBooster::OnStartNextTurn() {
    if (!IsLocalPlayersTurn())
        return;
    // The block is lifted first, so that listeners to the state change sent by SetAvailable
    // already find the card available. Turns of opponents return above and leave the block in
    // force.
    SetBoosterState(AccuseBoosterState::Inactive);
    SetAvailable(true);
}

bool AccuseBooster::CheckCanAccuse() const {
    // Asking has side effects: reading the state refreshes the marks on the panels, and a refusal
    // plays a sound. It is meant for a real attempt to accuse, not for polling.
    if (!IsActivated())
        return true;
    MainController::SFX()->PlaySFX("BlockHintCard");
    return false;
}

REGISTER_TYPE(AIWinningBooster);

void AIWinningBooster::OnFirstFrame() {
    m_Opponents = MainController::UI()->FindUI<SecondaryPlayerHUDController>();
    Bus().RegisterListener("AIAboutToAccuse", {this, &AIWinningBooster::ShowWarning});
    Bus().RegisterListener("AIForceWarning", {this, &AIWinningBooster::ShowWarning});
    Bus().RegisterListener("AIHideWarning", {this, &AIWinningBooster::HideWarning});
}

void AIWinningBooster::ShowWarning(const Payload& warning) {
    // The binding goes by position, so the order of the members of SWarningInfo matters here.
    const auto [playerId, hasSolution] = std::any_cast<SWarningInfo>(warning);
    m_Opponents->ShowWarning(playerId, hasSolution);
}

void AIWinningBooster::HideWarning(const Payload& warning) {
    m_Opponents->HideWarning(std::any_cast<SWarningInfo>(warning).playerId);
}

REGISTER_TYPE(MoveRoomBooster);

void MoveRoomBooster::OnFirstFrame() {
    Bus().RegisterListener("MoveBoosterUsable", {this, [this] { SetAvailable(IsLocalPlayersTurn()); }});
    Bus().RegisterListener("PawnMoveStarted", {this, [this] { SetAvailable(false); }});
}

void MoveRoomBooster::OnArmedStateChanged() {
    Booster::OnArmedStateChanged();
    if (IsArmed())
        Bus().SendEvent("MoveRoomBoosterArmed");
    else
        Bus().SendEvent("MoveRoomBoosterDisarmed", !WasUsedThisRound());
}

REGISTER_TYPE(RevealBooster);

void RevealBooster::OnFirstFrame() {
    m_HasBeenUsed = false;
    SetAvailable(false);
    // Checked afresh at every turn start, whoever's turn it is, because the last shown card may
    // have changed.
    Bus().RegisterListener("OnStartNextTurn", {this, [this] { SetAvailable(IsCardValid()); }});
    Bus().RegisterListener("UseRevealBooster", {this, &RevealBooster::OnUseRevealBooster});
}

bool RevealBooster::IsCardValid() const {
    const int cardId = LastShownCard();
    // An id of 0 or less counts as no card shown. A card from the local player's own hand has
    // nothing to reveal, and after one paid use the answer stays false for the rest of the match.
    return cardId > 0 && GameDatabase().GetPlayerIdHoldingCard(cardId) != LocalPlayerId() && !m_HasBeenUsed;
}

void RevealBooster::OnUseRevealBooster() {
    // Tested again because the last shown card may have changed since the turn began. An invalid
    // card takes the same path as a failed payment and costs nothing.
    if (IsCardValid())
        MainController::BoosterController()->ConsumeBooster(Id(), {this, &RevealBooster::OnPaid});
    else
        OnPaid(false);
}

void RevealBooster::OnPaid(bool isPaid) {
    if (!isPaid) {
        // Not at once: the card may not have heard of the request yet.
        Routines::After(0, {this, [this] { Bus().SendEvent("OnBoosterCancelled", Id()); }});
        return;
    }
    NoteCard(LastShownCard());
    // Set before SetAvailable, whose events may lead listeners to ask IsCardValid.
    m_HasBeenUsed = true;
    SetAvailable(false);
}

REGISTER_TYPE(SuperSuggestBooster);

} // namespace KVB::Dravik
