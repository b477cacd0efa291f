#pragma once

#include "kit/Kit.h"

namespace Engine {
class CanvasGroup;
class Graphic;
} // namespace Engine

namespace KVB::UI {

/// Fades the image on its object, through the `CanvasGroup` beside it if there is one, on game time.
/// The image catches the pointer while it can be seen.
///
/// A fade of no duration jumps to its end and never calls back. The first frame cancels a fade that began before it.
class UIFadeImage final : public Component {
public:
    static void Describe(Fields<UIFadeImage>& fields);

    void FadeIn(Listener<> callback = {}) { FadeIn(m_FadeInDurationInSec, m_TintColor, std::move(callback)); }
    void FadeIn(float seconds, Listener<> callback = {}) { FadeIn(seconds, m_TintColor, std::move(callback)); }
    void FadeIn(Color color, Listener<> callback = {}) { FadeIn(m_FadeInDurationInSec, color, std::move(callback)); }
    void FadeIn(float seconds, Color tintColor, Listener<> callback = {});

    void FadeOut(Listener<> callback = {}) { FadeOut(m_FadeOutDurationInSec, std::move(callback)); }
    void FadeOut(float seconds, Listener<> callback = {}) { StartFade(seconds, 0, std::move(callback)); }

    bool IsRunning() const { return m_IsRunning; }

private:
    void OnCreated() override;
    void OnFirstFrame() override { m_IsRunning = false; }
    void OnFrame() override;
    void StartFade(float seconds, float target, Listener<> callback);
    void Advance();
    void Paint();

    float m_InitialTransparency = 0;
    Color m_TintColor = kWhite;
    /// 1 is opaque.
    float m_Transparency = 0;
    float m_FadeInDurationInSec = 1;
    float m_FadeOutDurationInSec = 1;
    Ref<Graphic> m_Background;
    Ref<CanvasGroup> m_CanvasGroup;
    float m_InverseDurationInSec = 1;
    bool m_IsRunning = false;
    double m_StartingTime = 0;
    float m_StartTransparency = 0;
    float m_TargetTransparency = 0;
    Color m_TargetColor;
    Listener<> m_callback;
};

} // namespace KVB::UI
