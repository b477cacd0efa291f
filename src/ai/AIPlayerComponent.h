#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <cstdint>

#include <iterator>

namespace KVB::Dravik {
class AIPlayer;
class GameDatabase;
} // namespace KVB::Dravik

namespace KVB::Dravik::AI {

/// A part of one computer player. Using it outside `Initialise` and `Finalise` throws.
class AIPlayerComponent {
public:
    virtual ~AIPlayerComponent() = default;

    virtual void Initialise(AIPlayer& owner);
    virtual void Finalise() { m_Owner = {}; }

    AIPlayer& Owner() const { return *m_Owner; }
    GameDatabase& GameData() const;

private:
    Engine::Ref<AIPlayer> m_Owner;
};

/// A computer player's own stream of chance, seeded from the engine's. It is kept in the save, so that a continued
/// turn chooses as the interrupted one did.
class AIRandom final : public AIPlayerComponent {
public:
    std::uint64_t State() const { return m_Source.State(); }
    void SetState(std::uint64_t state) { m_Source = Engine::RandomSource(state); }

    /// From `min` up to but not including `max`; `min` where that range is empty.
    int Range(int min, int max) const;

    /// Throws for an empty list.
    template <class List>
    auto Pick(const List& list) const {
        return list.at(Range(0, static_cast<int>(std::size(list))));
    }

    /// Draws from 0 to 99 and includes the bound: 20 comes true 21 times in 100, and 0 once.
    bool DrawsAtMost(int percentage) const { return Range(0, 100) <= percentage; }

private:
    mutable Engine::RandomSource m_Source;
};

} // namespace KVB::Dravik::AI
