/*
 * Turns a nightness from 0 to 1 into what a room's backdrop shows. One component writes it with
 * two gradings into the image's material in every frame; the other switches between a day group
 * and a night group when its setters are called.
 */
#include "board/visuals/RoomBackground.h"

#include "engine/render/Material.h"
#include "engine/widgets/Image.h"

namespace KVB::Dravik {

REGISTER_TYPE(BackgroundImageMaterialController);
REGISTER_TYPE(RoomBackgroundDetail);

void BackgroundImageMaterialController::Describe(Fields<BackgroundImageMaterialController>& fields) {
    fields.Add("m_MaskedExposure", &BackgroundImageMaterialController::m_MaskedExposure);
    fields.Add("m_MaskedBrightness", &BackgroundImageMaterialController::m_MaskedBrightness);
    fields.Add("m_MaskedContrast", &BackgroundImageMaterialController::m_MaskedContrast);
    fields.Add("m_MaskedSaturation", &BackgroundImageMaterialController::m_MaskedSaturation);
    fields.Add("m_UnMaskedExposure", &BackgroundImageMaterialController::m_UnMaskedExposure);
    fields.Add("m_UnMaskedBrightness", &BackgroundImageMaterialController::m_UnMaskedBrightness);
    fields.Add("m_UnMaskedContrast", &BackgroundImageMaterialController::m_UnMaskedContrast);
    fields.Add("m_UnMaskedSaturation", &BackgroundImageMaterialController::m_UnMaskedSaturation);
    fields.Add("m_NightFader", &BackgroundImageMaterialController::m_NightFader);
}

void BackgroundImageMaterialController::OnCreated() {
    _image = Self().Get<Image>();
    // Remembered before the first OnFrame, which clears the material's shader by day; without this
    // copy there would be nothing to put back at night.
    m_NightShader = _image->OwnMaterial().shader;
    // Applies the starting values at once instead of waiting for the next frame.
    OnFrame();
}

void BackgroundImageMaterialController::OnFrame() {
    Material& material = *_image->material;
    // By day the plain shader shows the same for half the work.
    material.shader = m_NightFader > 0 ? m_NightShader : nullptr;
    material.SetFloat("_FadeAmount", m_NightFader);
    // Both vectors are packed as exposure, brightness, contrast, saturation. The masked values go
    // to the "_NonLightningHSBC" property and the unmasked ones to "_LightningHSBC".
    material.SetVector("_NonLightningHSBC",
                       {m_MaskedExposure, m_MaskedBrightness, m_MaskedContrast, m_MaskedSaturation});
    material.SetVector("_LightningHSBC",
                       {m_UnMaskedExposure, m_UnMaskedBrightness, m_UnMaskedContrast, m_UnMaskedSaturation});
}

void RoomBackgroundDetail::Describe(Fields<RoomBackgroundDetail>& fields) {
    fields.Add("m_DayParent", &RoomBackgroundDetail::m_DayParent).Required();
    fields.Add("m_NightParent", &RoomBackgroundDetail::m_NightParent).Required();
}

void RoomBackgroundDetail::SetNightness(float nightness) {
    m_NightFader = nightness;
    UpdateNightness();
}

void RoomBackgroundDetail::SetIsBlurred(bool isBlurred) {
    m_IsBlurred = isBlurred;
    UpdateNightness();
}

// A hard switch, where the backdrop fades: 0.49 shows the day group, 0.5 the night group, and
// blurring hides both. Until a setter or this method is called, the groups keep whatever active
// state they had.
void RoomBackgroundDetail::UpdateNightness() {
    const bool isNight = m_NightFader >= 0.5f;
    m_DayParent->SetActive(!m_IsBlurred && !isNight);
    m_NightParent->SetActive(!m_IsBlurred && isNight);
}

} // namespace KVB::Dravik
