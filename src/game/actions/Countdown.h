#pragma once

#include "engine/core/Time.h"

namespace KVB::Dravik::Actions {

/// A pause in game time that runs only while its action steps it.
class Countdown {
public:
    explicit Countdown(float seconds = 0) : m_SecondsLeft(seconds) {}

    bool IsOver() const { return m_SecondsLeft <= 0; }
    void Step() { m_SecondsLeft -= Engine::Time::Delta(); }

    /// True from the frame after the one in which the time ran out.
    bool IsOverElseStep() {
        const bool isOver = IsOver();
        Step();
        return isOver;
    }

private:
    float m_SecondsLeft;
};

} // namespace KVB::Dravik::Actions
