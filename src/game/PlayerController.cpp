/*
 * Builds the players from the seats of the settings, owns them and spreads the match's calls over
 * them. SetupPlayers has to run before the first phase notice, UpdatePlayers then moves each
 * player on, and DestroyPlayers ends them, also when the component itself goes. The look-ups lend
 * references to players that the next CreatePlayers or DestroyPlayers destroys. OnGUI draws from
 * the same list through the debug hook.
 */
#include "game/PlayerController.h"

#include "ai/AIPlayer.h"
#include "board/characters/CharacterController.h"
#include "engine/debug/DebugGui.h"
#include "engine/scene/Screen.h"
#include "game/GameSettings.h"
#include "shell/GameDatabase.h"
#include "shell/MainController.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace KVB::Dravik {

REGISTER_TYPE(PlayerController);

void PlayerController::OnCreated() {
    MainController::SetPlayers(this);
    DebugGui::OnDraw().Add({this, &PlayerController::OnGUI});
}

void PlayerController::OnDestroyed() {
    DestroyPlayers();
}

void PlayerController::CreatePlayers(const GameSettings& settings) {
    // Old players go first; otherwise their ids would clash with the new seats in CreatePlayer.
    DestroyPlayers();
    for (const PlayerInfo& seat : settings.GetPlayerInfoList())
        CreatePlayer(seat);
}

void PlayerController::CreatePlayer(const PlayerInfo& seat) {
    // Seats made before the clash stay in the list when this throws.
    if (GetPlayerById(seat.PlayerId))
        throw std::invalid_argument(fmt::format("[PlayerController] Two seats have the player id {}!", seat.PlayerId));
    // Every type but AI gets a HumanPlayer, Network and Invalid included.
    if (seat.Type == PlayerInfo::PlayerType::AI)
        m_Players.push_back(std::make_unique<AIPlayer>(seat.PlayerId, seat.PawnId, AI::AIType{seat.Subtype}));
    else
        m_Players.push_back(std::make_unique<HumanPlayer>(seat.PlayerId, seat.PawnId));
}

void PlayerController::ResetPlayers() {
    for (const auto& player : m_Players)
        player->Reset();
}

void PlayerController::SetupPlayers(const GameSettings& settings) {
    CreatePlayers(settings);
    // A new player is in state Undefined, where it refuses phase notices; Reset makes it wait for
    // the first.
    ResetPlayers();
}

void PlayerController::DestroyPlayers() {
    // All players shut down their actions before the first is deleted, so one may still look up
    // another meanwhile.
    for (const auto& player : m_Players)
        player->Destroy();
    m_Players.clear();
}

void PlayerController::UpdatePlayers() {
    for (const auto& player : m_Players)
        player->Update();
}

void PlayerController::NotifyNextPhaseStarted(int phase) {
    for (const auto& player : m_Players)
        player->NotifyNextPhaseStarted(phase);
}

void PlayerController::NotifyContinueOnPhase(int phase) {
    for (const auto& player : m_Players)
        player->NotifyContinueOnPhase(phase);
}

void PlayerController::NotifyActionRequestResult(int receiverPlayerId, int actionId, bool accepted,
                                                 const ActionMove& move) {
    if (const Ref<Player> player = GetPlayerById(receiverPlayerId))
        player->NotifyActionRequestResult(actionId, accepted, move);
    else
        Log::Error("[PlayerController] Invalid player id [{}] to NotifyActionRequestResult!", receiverPlayerId);
}

Ref<Player> PlayerController::GetPlayerById(int playerId) const {
    const auto found = std::ranges::find(m_Players, playerId, &Player::PlayerId);
    return found != m_Players.end() ? found->get() : nullptr;
}

Ref<Player> PlayerController::GetPlayerByCharacterId(int characterId) const {
    // Only player ids are checked for duplicates. If two seats share a character the last one
    // wins: with pawns 4, 2, 4 a search for 4 gives the third player.
    for (const auto& player : m_Players | std::views::reverse)
        if (player->CharacterId() == characterId)
            return player.get();
    return {};
}

Ref<Player> PlayerController::GetPlayerByCharacterCard(int cardId) const {
    const auto character = MainController::Characters()->GetCharacterByCardId(cardId);
    return character ? GetPlayerByCharacterId(character->m_Id) : nullptr;
}

void PlayerController::OnGUI() {
    constexpr float kDesignWidth = 480;
    DebugGui::SetScale(static_cast<float>(Screen::Width()) / kDesignWidth);
    for (const auto& player : m_Players)
        player->OnGUI();
    // Past this point there is at least one player, which clamp below needs: with none its upper
    // bound would be -1.
    if (m_Players.empty() || GameDatabase().GetAsInt("Debug_IsPlayerDebug") == 0)
        return;

    DebugGui::Space(100);
    DebugGui::Panel([this] { DebugGui::Row([this] { DrawPlayerBar(); }); });
    // The choice outlives a change of players: index 4 from a table of five becomes 2 at a table
    // of three.
    m_SelectedGUIPlayerIndex = std::clamp(m_SelectedGUIPlayerIndex, 0, NumPlayers() - 1);
    DebugGui::Panel([this] { OnDebugWindowGUI(m_SelectedGUIPlayerIndex); });
}

void PlayerController::DrawPlayerBar() {
    for (int index = 0; index < NumPlayers(); ++index) {
        const int playerId = m_Players[index]->PlayerId();
        if (index == m_SelectedGUIPlayerIndex)
            DebugGui::Label(fmt::format(" [P{}] ", playerId));
        else if (DebugGui::Button(fmt::format("P{}", playerId)))
            m_SelectedGUIPlayerIndex = index;
    }
}

void PlayerController::OnDebugWindowGUI(int playerIndex) {
    if (playerIndex >= 0 && playerIndex < NumPlayers())
        m_Players[playerIndex]->OnDebugWindowGUI();
}

} // namespace KVB::Dravik
