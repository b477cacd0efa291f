#pragma once

#include "engine/scene/Object.h"

namespace Engine {

class BoxCollider;

/// For the components beside a trigger volume.
class ITriggerHandler {
public:
    virtual void OnTriggerEnter(BoxCollider& other) = 0;

protected:
    ~ITriggerHandler() = default;
};

/// A box in its object's space. The pointer hits it through any camera that sees its layer, unless it is a trigger:
/// a volume that reports each other collider whose centre enters it.
class BoxCollider final : public Component {
public:
    static void Describe(Fields<BoxCollider>& fields);
    /// Reports what has entered the trigger volumes. The runtime calls this.
    static void StepTriggers();

    /// How far along the ray the box begins.
    std::optional<float> Intersect(const Ray& ray) const;
    bool Contains(Vec3 world) const;

    Vec3 centre{0};
    Vec3 size{1};
    bool isTrigger = false;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<Ref<BoxCollider>> m_Inside;
};

} // namespace Engine
