/*
 * Ties a component to the player that owns it and passes data access and random draws on to their
 * sources.
 */
#include "ai/AIPlayerComponent.h"

#include "ai/AIPlayer.h"
#include "engine/core/Random.h"

namespace KVB::Dravik::AI {

void AIPlayerComponent::Initialise(AIPlayer& owner) {
    m_Owner = &owner;
}

GameDatabase& AIPlayerComponent::GameData() const {
    return m_Owner->GameData();
}

int AIRandom::Range(int min, int max) const {
    return m_Source.Range(min, max);
}

} // namespace KVB::Dravik::AI
