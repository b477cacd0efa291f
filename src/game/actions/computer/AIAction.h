#pragma once

#include "ai/AIPlayer.h"
#include "ai/Config.h"
#include "game/actions/Action.h"

namespace KVB::Dravik::Actions {

/// Presents a computer player's step to the human watching. It never requests itself: its player does that.
class AIAction : public Action {
public:
    Engine::Ref<Dravik::AIPlayer> AIPlayer() const { return m_AIPlayer; }
    void SetAIPlayer(Dravik::AIPlayer& aiPlayer) { m_AIPlayer = &aiPlayer; }

protected:
    /// A pause that lets the human follow, or the short one for a table without a human.
    static float Paced(float seconds, float unwatched = 0) { return AI::Config::IsPureAI ? unwatched : seconds; }

private:
    Engine::Ref<Dravik::AIPlayer> m_AIPlayer;
};

} // namespace KVB::Dravik::Actions
