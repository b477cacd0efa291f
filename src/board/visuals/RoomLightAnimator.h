#pragma once

#include "kit/Kit.h"

namespace Engine {
class Material;
}

namespace KVB::Dravik {

class RoomLightAnimationController;

/// Dims a set of materials by a brightness, from 1 (full light) to 0, that an animation may drive.
class RoomLightAnimator final : public Component {
public:
    static void Describe(Fields<RoomLightAnimator>& fields);

    void Init(const RoomLightAnimationController& animator);
    float Brightness() const { return m_brightness; }
    void SetBrightness(float brightness);
    void SetBrightnessOnMaterials(float brightness);
    /// Puts one more material under these lights, for what is made after the scene is loaded.
    void Light(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& RoomMaterials() const { return _roomMaterials; }

private:
    void OnFrame() override { ApplyBrightness(); }
    void ApplyBrightness() { SetBrightnessOnMaterials(m_brightness); }
    void LookUpProperty();

    std::vector<std::shared_ptr<Material>> _roomMaterials;
    float m_brightness = 1;
    float m_minimumBrightness = 0;
    int _lutFadeAmountShaderPropertyId = 0;
};

class RoomLightAnimationController final : public Component {
public:
    static void Describe(Fields<RoomLightAnimationController>& fields);

    const std::vector<Ref<RoomLightAnimator>>& RoomLightAnimators() const { return _roomLightAnimator; }

private:
    void OnCreated() override { InitAnimators(); }
    void OnFrame() override { InitAnimators(); }
    void InitAnimators();

    std::vector<Ref<RoomLightAnimator>> _roomLightAnimator;
};

} // namespace KVB::Dravik
