#pragma once

#include "engine/Engine.h"
#include "game/Player.h"

#include <memory>
#include <vector>

namespace KVB::Dravik {

class GameSettings;
struct PlayerInfo;

/// Owns the players of the match, in table order, and passes the match's notices on to them.
class PlayerController final : public Engine::Component {
public:
    /// Throws `std::invalid_argument` when two seats share a player id.
    void CreatePlayers(const GameSettings& settings);
    void ResetPlayers();
    void SetupPlayers(const GameSettings& settings);
    void DestroyPlayers();
    void UpdatePlayers();

    void NotifyNextPhaseStarted(int phase);
    void NotifyContinueOnPhase(int phase);
    void NotifyActionRequestResult(int receiverPlayerId, int actionId, bool accepted, const ActionMove& move);

    int NumPlayers() const { return static_cast<int>(m_Players.size()); }
    /// Throws for an index beyond the table. The other look-ups give none.
    Engine::Ref<Player> GetPlayerByIndex(int index) const { return m_Players.at(index).get(); }
    Engine::Ref<Player> GetPlayerById(int playerId) const;
    Engine::Ref<Player> GetPlayerByCharacterId(int characterId) const;
    Engine::Ref<Player> GetPlayerByCharacterCard(int cardId) const;

    /// The actions' own debug views and, while the store's "Debug_IsPlayerDebug" is set, a window on the players.
    void OnGUI();
    void OnDebugWindowGUI(int playerIndex);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    void CreatePlayer(const PlayerInfo& seat);
    void DrawPlayerBar();

    std::vector<std::unique_ptr<Player>> m_Players;
    int m_SelectedGUIPlayerIndex = 0;
};

} // namespace KVB::Dravik
