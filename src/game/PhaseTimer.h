#pragma once

#include "kit/EventManager.h"

namespace KVB::Dravik {

/// Counts the whole seconds that the player spends on one step of a turn, for analytics.
class PhaseTimer final : public Component {
public:
    static constexpr std::string_view kEvent = "StartActionPhaseAnalytics";

    /// Without a payload it starts counting, unless it already is. With a `PlatformAnalytics::Parameter` it stops and
    /// reports the count under that step.
    void StartActionPhaseTimer(const Payload& phase);

    int Seconds() const { return m_Time; }

private:
    void OnCreated() override;
    Routine Count();

    int m_Time = 0;
    RoutineHandle m_PhaseTimer;
};

} // namespace KVB::Dravik
