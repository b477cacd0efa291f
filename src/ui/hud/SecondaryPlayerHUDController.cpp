/*
 * Creates and steers the panels of the opponents, which are kept in a map by player id. Panels are
 * built once in the first frame; after that, changes of the current player move the turn marker
 * and the light, bus events show or hide the whole bar, and other calls are passed on to one panel
 * or to all. Dealing needs StartDealCardsToPlayers first, because the panels compare their cards
 * with the total set there. All cards lie under one shared foreground root, whose children are
 * sorted by depth.
 */
#include "ui/hud/SecondaryPlayerHUDController.h"

#include "board/characters/CharacterController.h"
#include "engine/animation/Animator.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "ui/Backstage.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/SecondaryPlayerView.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(SecondaryPlayerHUDController);

void SecondaryPlayerHUDController::Describe(Fields<SecondaryPlayerHUDController>& fields) {
    using Bar = SecondaryPlayerHUDController;
    // After the match controller, which restores a saved match.
    fields.Turn(10);
    fields.Add("m_PanelTemplate", &Bar::m_PanelTemplate).Required();
    fields.Add("m_PlayerHUDLocators", &Bar::m_PlayerHUDLocators).Required();
    fields.Add("m_CardDropLocator", &Bar::m_CardDropLocator).Required();
    fields.Add("m_ForegroundCardRoot", &Bar::m_ForegroundCardRoot).Required();
    fields.Add("m_PlayerDimAmount", &Bar::m_PlayerDimAmount);
    fields.Add("m_MainAnimator", &Bar::m_MainAnimator).Required();
    fields.Operation("OnTestButton", &Bar::OnTestButton);
}

void SecondaryPlayerHUDController::OnFirstFrame() {
    // The panels must exist before the listeners are added, since a change of player looks them
    // up.
    CreatePanels();
    GameData().Get("CurrentPlayerId").OnValueChanged().Add({this, &SecondaryPlayerHUDController::OnPlayerChanged});
    OnDisplayHud(false);
    Bus().RegisterListener("DisplayHUD", {this, &SecondaryPlayerHUDController::OnDisplayHud});
    Bus().RegisterListener("MoveInHUD", {this, &SecondaryPlayerHUDController::OnMoveInHud});
}

void SecondaryPlayerHUDController::OnFrame() {
    // Cards move between frames, so their sibling order has to be brought in line with their depth
    // again.
    Utils::SortChildrenByWorldZ(*m_ForegroundCardRoot);
}

void SecondaryPlayerHUDController::OnDisabled() {
    // The game controller may be gone by the time this object is disabled; the game data is then
    // left alone.
    if (MainController::GameController())
        GameData().Get("CurrentPlayerId").OnValueChanged().RemoveAll(this);
}

void SecondaryPlayerHUDController::CreatePanels() {
    // Slots are switched on again only for seats that are taken, so spare ones stay hidden.
    for (const Ref<Object>& slot : m_PlayerHUDLocators)
        slot->SetActive(false);

    const std::vector<PlayerInfo> seats = MainController::GameSettings().GetPlayersInTurnOrder();
    // Seat 0 gets no panel, which shifts the slots by one: with four seats, seats 1 to 3 take
    // slots 0 to 2. There must be at least as many slots as opponents, or at() throws.
    for (std::size_t i = 1; i < seats.size(); ++i) {
        const Ref<Object> slot = m_PlayerHUDLocators.at(i - 1);
        slot->SetActive(true);
        const Ref<SecondaryPlayerView> panel = Clone(m_PanelTemplate, slot);
        panel->SetCharacterMetaData(MainController::Characters()->GetCharacterById(seats[i].PawnId));
        panel->SetPlayerNumber(seats[i].PlayerId);
        panel->DisplayRespondImage(false, false);
        m_PlayerHUDs[seats[i].PlayerId] = panel;
    }
}

Ref<SecondaryPlayerView> SecondaryPlayerHUDController::GetPlayerViewByPlayerId(int playerId) const {
    // A miss is an ordinary result, as the local player has no panel. Callers must test for null.
    const auto found = m_PlayerHUDs.find(playerId);
    return found != m_PlayerHUDs.end() ? found->second : nullptr;
}

void SecondaryPlayerHUDController::OnDisplayHud(const Payload& isVisible) {
    // The payload must hold exactly a bool; any_cast throws on another type.
    m_MainAnimator->SetBool("Visible", std::any_cast<bool>(isVisible));
    m_MainAnimator->SetBool("MoveInDown", false);
}

void SecondaryPlayerHUDController::OnMoveInHud() {
    m_MainAnimator->SetBool("Visible", true);
    m_MainAnimator->SetBool("MoveInDown", true);
}

void SecondaryPlayerHUDController::OnPlayerChanged(const Property& currentPlayerId) {
    // Runs before m_CurrentPlayer is overwritten, as the old id is needed to find the panel to
    // switch off. At the first change that id is still -1 and finds nothing.
    if (const auto previous = GetPlayerViewByPlayerId(m_CurrentPlayer))
        previous->PlayTurnAnim(false);
    m_CurrentPlayer = currentPlayerId.AsInt();
    // On the local player's turn there is no panel, so no marker and no sound, and Spotlight then
    // dims every opponent.
    if (const auto current = GetPlayerViewByPlayerId(m_CurrentPlayer)) {
        current->PlayTurnAnim(true);
        PlaySound("Character_Turn");
    }
    Spotlight();
}

void SecondaryPlayerHUDController::Spotlight(int otherPlayerId) {
    // Any id of 0 or less counts as no turn yet and lights all panels, so real player ids must be
    // positive.
    const bool isBeforeFirstTurn = m_CurrentPlayer <= 0;
    for (const auto& [playerId, panel] : m_PlayerHUDs) {
        // With player 2 to move and player 3 answering, panels 2 and 3 get brightness 1 and panel
        // 4 gets m_PlayerDimAmount. The default of -1 for the other player matches no positive id.
        const bool isLit = isBeforeFirstTurn || playerId == m_CurrentPlayer || playerId == otherPlayerId;
        panel->SetPlayerBrightness(isLit ? 1 : m_PlayerDimAmount);
    }
}

void SecondaryPlayerHUDController::OnPlayerSuggesting(int playerId, bool bResponse) {
    // Ends the round of answers: the marks go, and the light falls back to the current player
    // alone.
    if (playerId == -1) {
        for (const auto& [id, panel] : m_PlayerHUDs)
            panel->DisplayRespondImage(false, false);
        return Spotlight();
    }

    m_CurrentRespondingPlayer = playerId;
    const Ref<SecondaryPlayerView> panel = GetPlayerViewByPlayerId(playerId);
    // An answer from a player without a panel ends here, so the light stays as it was and no sound
    // is played.
    if (!panel)
        return;
    // Marks on other panels are not touched, so earlier answers stay visible until the call with
    // -1.
    panel->DisplayRespondImage(true, bResponse);
    Spotlight(m_CurrentRespondingPlayer);
    if (bResponse)
        ShowCardsToPlayer(playerId, m_CurrentPlayer);
    PlaySound(bResponse ? "Character_Positive" : "Character_Negative");
}

void SecondaryPlayerHUDController::ShowCardsToPlayer(int playerIdFrom, int playerIdTo) const {
    const Ref<SecondaryPlayerView> from = GetPlayerViewByPlayerId(playerIdFrom);
    const Ref<SecondaryPlayerView> to = GetPlayerViewByPlayerId(playerIdTo);
    if (from && to)
        CardTable().ShowCardSecondaryToSecondaryPlayer(from, to, kNoCard, false);
}

void SecondaryPlayerHUDController::ShowWarning(int playerId, bool hasSolution) {
    if (const auto panel = GetPlayerViewByPlayerId(playerId))
        panel->ShowWarning(hasSolution);
}

void SecondaryPlayerHUDController::HideWarning(int playerId) {
    if (const auto panel = GetPlayerViewByPlayerId(playerId))
        panel->HideWarning();
}

void SecondaryPlayerHUDController::ShowAccusationBlocked(bool bShow) {
    for (const auto& [playerId, panel] : m_PlayerHUDs)
        panel->ShowAccusationBlockedImage(bShow);
}

void SecondaryPlayerHUDController::StartDealCardsToPlayers() {
    // The hand size is read at this moment. A later change to the hand does not reach the panel
    // unless this is called again.
    for (const auto& [playerId, panel] : m_PlayerHUDs)
        panel->SetTotalNumberOfHandCards(static_cast<int>(GameData().GetPlayerHand(playerId).size()));
}

// Meant to be called repeatedly: for a total of three cards it returns true three times and then
// false. Before a total is set it is 0, so nothing is dealt.
bool SecondaryPlayerHUDController::DealCardsToPlayer(int playerId) {
    const Ref<SecondaryPlayerView> panel = GetPlayerViewByPlayerId(playerId);
    if (!panel || panel->CurrentNumberOfHandCards() >= panel->TotalNumberOfHandCards())
        return false;
    panel->AddCardToHand(m_CardDropLocator, m_ForegroundCardRoot);
    // Puts the new card in its depth order now, without waiting for the next OnFrame.
    Utils::SortChildrenByWorldZ(*m_ForegroundCardRoot);
    return true;
}

void SecondaryPlayerHUDController::AddInstantlyAllCardsToPlayers() {
    // Each panel fills up from its present count to its total, so this can also finish a deal that
    // is partly done.
    for (const auto& [playerId, panel] : m_PlayerHUDs)
        panel->AddInstantAllCardsToHand(m_ForegroundCardRoot);
    Utils::SortChildrenByWorldZ(*m_ForegroundCardRoot);
}

void SecondaryPlayerHUDController::ShowSecondaryPlayerHands(bool show) {
    for (const auto& [playerId, panel] : m_PlayerHUDs)
        panel->ShowHand(show);
}

} // namespace KVB::Dravik
