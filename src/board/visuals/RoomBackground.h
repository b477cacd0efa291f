#pragma once

#include "kit/Kit.h"

namespace Engine {
class Image;
class Shader;
} // namespace Engine

namespace KVB::Dravik {

/// Feeds the backdrop image on its object, through a material of its own, with the time of day and two gradings.
class BackgroundImageMaterialController final : public Component {
public:
    static void Describe(Fields<BackgroundImageMaterialController>& fields);

    /// 0 by day, 1 by night.
    float Nightness() const { return m_NightFader; }
    void SetNightness(float nightness) { m_NightFader = nightness; }

private:
    void OnCreated() override;
    void OnFrame() override;

    float m_MaskedExposure = 1, m_MaskedBrightness = 0.5f, m_MaskedContrast = 0.5f, m_MaskedSaturation = 0.5f;
    float m_UnMaskedExposure = 1, m_UnMaskedBrightness = 0.5f, m_UnMaskedContrast = 0.5f, m_UnMaskedSaturation = 0.5f;
    float m_NightFader = 0;
    Ref<Image> _image;
    std::shared_ptr<Shader> m_NightShader;
};

/// What moves in front of a room's picture: one group by day, one by night, neither while the picture is blurred.
class RoomBackgroundDetail final : public Component {
public:
    static void Describe(Fields<RoomBackgroundDetail>& fields);

    float Nightness() const { return m_NightFader; }
    void SetNightness(float nightness);
    bool IsBlurred() const { return m_IsBlurred; }
    void SetIsBlurred(bool isBlurred);
    void UpdateNightness();

private:
    Ref<Object> m_DayParent;
    Ref<Object> m_NightParent;
    float m_NightFader = 0;
    bool m_IsBlurred = false;
};

} // namespace KVB::Dravik
