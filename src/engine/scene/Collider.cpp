/*
 * Tests boxes against rays and points in the object's local space, and reports what enters the
 * trigger volumes. Enabled boxes join one roster and triggers a second, so `StepTriggers` compares
 * each trigger with all boxes.
 */
#include "engine/scene/Collider.h"

#include "engine/scene/Handlers.h"
#include "engine/scene/Roster.h"

#include <limits>

namespace Engine {
namespace {

/// Tells the roster of the trigger volumes from that of all colliders.
struct TriggerTag;
using Triggers = Roster<BoxCollider, TriggerTag>;

} // namespace

REGISTER_TYPE(BoxCollider);

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Add("centre", &BoxCollider::centre);
    fields.Add("size", &BoxCollider::size);
    fields.Add("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::OnEnabled() {
    Roster<BoxCollider>::Join(this);
    // Read only here, so a change of `isTrigger` takes effect when the box is next enabled.
    if (isTrigger)
        Triggers::Join(this);
}

void BoxCollider::OnDisabled() {
    Roster<BoxCollider>::Leave(this);
    Triggers::Leave(this);
    // Whatever is still inside when the box is enabled again counts as entering anew.
    m_Inside.clear();
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const Vec3 origin = Self().ToLocal(ray.origin) - centre;
    // Not normalised, so the result is measured in lengths of `ray.direction` even when the object
    // is scaled.
    const Vec3 direction = Self().ToLocal(Self().Position() + ray.direction);
    if (direction == Vec3(0))
        return std::nullopt;

    // Starting at zero ignores what lies behind the origin; a ray that begins inside the box
    // returns 0.
    float enter = 0, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float half = size[axis] / 2;
        // A ray parallel to these two faces never crosses them, and dividing could give NaN.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half)
                return std::nullopt;
            continue;
        }
        // With a half size of 1, an origin of -3 and a direction of 1, these are 2 and 4.
        const float a = (-half - origin[axis]) / direction[axis], b = (half - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

bool BoxCollider::Contains(Vec3 world) const {
    return glm::all(glm::lessThanEqual(glm::abs(Self().ToLocal(world) - centre), size / 2.0f));
}

void BoxCollider::StepTriggers() {
    std::vector<std::pair<Ref<BoxCollider>, Ref<BoxCollider>>> entries;
    for (BoxCollider* trigger : Triggers::All()) {
        const std::vector<Ref<BoxCollider>> before = std::exchange(trigger->m_Inside, {});
        const Vec3 middle = trigger->Self().ToWorld(trigger->centre);
        // The full diagonal, twice what is needed: a cheap first test before `Contains`. Others
        // are tested by their centres alone.
        const float reachSquared = SquaredLength(trigger->size * trigger->Self().WorldScale());
        for (BoxCollider* other : Roster<BoxCollider>::All()) {
            const Vec3 point = other->Self().ToWorld(other->centre);
            if (other == trigger || SquaredLength(point - middle) > reachSquared || !trigger->Contains(point))
                continue;
            if (!std::ranges::count(before, trigger->m_Inside.emplace_back(other)))
                entries.emplace_back(trigger, other);
        }
    }

    // Handlers run after both loops, so one that enables or disables a box does not change a
    // roster during the walk.
    for (const auto& [trigger, other] : entries)
        NotifyHandlers(trigger->Self(), &ITriggerHandler::OnTriggerEnter, *other);
}

} // namespace Engine
