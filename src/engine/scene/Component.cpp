/*
 * Passes a component's requests on to the world, which refreshes and destroys components, and to
 * the routine scheduler.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    m_IsEnabled = enabled;
    // Before creation the switch is only stored, and no refresh runs.
    if (m_IsCreated)
        World::Get().Refresh(*this);
}

void Component::Destroy() {
    World::Get().DestroyLater(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!Self().IsActive()) {
        Log::Warning("[{}] A routine cannot start on the inactive object {}", Type().name, Self().Path());
        return {};
    }
    m_HasRoutines = true;
    return Routines::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Routines::StopAll(*this);
}

} // namespace Engine
