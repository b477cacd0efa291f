/*
 * Measures a step of a turn with a coroutine that adds one per second, begun and ended by the same
 * event.
 */
#include "game/PhaseTimer.h"

#include "online/DravikAnalytics.h"

namespace KVB::Dravik {

REGISTER_TYPE(PhaseTimer);

void PhaseTimer::OnCreated() {
    Bus().RegisterListener(kEvent, {this, &PhaseTimer::StartActionPhaseTimer});
}

void PhaseTimer::StartActionPhaseTimer(const Payload& phase) {
    const bool isCounting = m_PhaseTimer.IsRunning();
    if (!phase.has_value() && !isCounting) {
        // The last count stays readable through Seconds() until a new one begins here.
        m_Time = 0;
        m_PhaseTimer = StartRoutine(Count());
    } else if (phase.has_value() && isCounting) {
        m_PhaseTimer.Stop();
        constexpr std::array kPlatforms{EPlatformAnalytics::Facebook, EPlatformAnalytics::GameAnalytics};
        DravikAnalytics::SendActionPhaseTime(std::any_cast<PlatformAnalytics::Parameter>(phase), m_Time, kPlatforms);
    }
}

Routine PhaseTimer::Count() {
    for (;;) {
        // Waits first, so 2.9 seconds count as 2.
        co_await Engine::Seconds(1);
        ++m_Time;
    }
}

} // namespace KVB::Dravik
