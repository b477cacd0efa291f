/*
 * Writes a brightness into the "_LutFadeAmount" property of a list of materials. The stored
 * brightness is written again in every frame, so a value set by an animation takes effect without
 * a call. The controller prepares its animators by having them look up the property's id.
 */
#include "board/visuals/RoomLightAnimator.h"

#include "engine/render/Material.h"

namespace KVB::Dravik {

REGISTER_TYPE(RoomLightAnimator);
REGISTER_TYPE(RoomLightAnimationController);

void RoomLightAnimator::Describe(Fields<RoomLightAnimator>& fields) {
    fields.Add("_roomMaterials", &RoomLightAnimator::_roomMaterials);
    fields.Add("m_brightness", &RoomLightAnimator::m_brightness).OnChange(&RoomLightAnimator::ApplyBrightness);
    fields.Add("m_minimumBrightness", &RoomLightAnimator::m_minimumBrightness);
}

void RoomLightAnimator::Init(const RoomLightAnimationController&) {
    LookUpProperty();
}

void RoomLightAnimator::LookUpProperty() {
    // 0 stands for not looked up yet. Setting a brightness also comes through here, so it works
    // before Init.
    if (_lutFadeAmountShaderPropertyId == 0)
        _lutFadeAmountShaderPropertyId = Shader::PropertyToId("_LutFadeAmount");
}

void RoomLightAnimator::SetBrightness(float brightness) {
    m_brightness = brightness;
    SetBrightnessOnMaterials(brightness);
}

// The shader counts the other way: brightness 1 gives a fade of 0, and 0.25 gives 0.75. The value
// is not stored, so the next OnFrame replaces it with `m_brightness`.
void RoomLightAnimator::SetBrightnessOnMaterials(float brightness) {
    LookUpProperty();
    for (const std::shared_ptr<Material>& material : _roomMaterials)
        if (material)
            material->SetFloat(_lutFadeAmountShaderPropertyId, 1 - brightness);
}

void RoomLightAnimator::Light(std::shared_ptr<Material> material) {
    _roomMaterials.push_back(std::move(material));
    // Brings the new material to the current brightness at once, not a frame later.
    ApplyBrightness();
}

void RoomLightAnimationController::Describe(Fields<RoomLightAnimationController>& fields) {
    fields.Add("_roomLightAnimator", &RoomLightAnimationController::_roomLightAnimator);
}

// Runs in every frame, which also reaches animators added to the list later; after the first time,
// Init merely tests the id.
void RoomLightAnimationController::InitAnimators() {
    for (const Ref<RoomLightAnimator>& animator : _roomLightAnimator)
        animator->Init(*this);
}

} // namespace KVB::Dravik
