/*
 * Moves an opacity between 0 and 1 over time and paints it onto a graphic. StartFade records where
 * and when a fade begins, Advance brings the opacity closer in each frame, and Paint applies it
 * whether or not a fade is running.
 */
#include "kit/ui/UIFadeImage.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

namespace KVB::UI {
namespace {

/// The share of the way to its goal that the opacity covers in a frame.
constexpr float kSmoothing = 0.75f;
// Paint needs more than this, so a fully faded image lets the pointer through.
constexpr float kLeastHitOpacity = 0.01f;

} // namespace

REGISTER_TYPE(UIFadeImage);

void UIFadeImage::Describe(Fields<UIFadeImage>& fields) {
    fields.Add("m_InitialTransparency", &UIFadeImage::m_InitialTransparency);
    fields.Add("m_TintColor", &UIFadeImage::m_TintColor);
    fields.Add("m_FadeInDurationInSec", &UIFadeImage::m_FadeInDurationInSec);
    fields.Add("m_FadeOutDurationInSec", &UIFadeImage::m_FadeOutDurationInSec);
}

void UIFadeImage::OnCreated() {
    m_TargetColor = m_TintColor;
    m_Background = Self().Get<Graphic>();
    m_CanvasGroup = Self().Get<CanvasGroup>();
    m_Transparency = Clamp01(m_InitialTransparency);
    Paint();
}

void UIFadeImage::FadeIn(float seconds, Color tintColor, Listener<> callback) {
    m_TargetColor = tintColor;
    StartFade(seconds, 1, std::move(callback));
}

void UIFadeImage::StartFade(float seconds, float target, Listener<> callback) {
    // Kept apart because the inverse of the duration is taken below. The next Paint shows the
    // jump.
    if (seconds == 0) {
        m_Transparency = target;
        return;
    }
    // Replaces the callback of a fade that is still running, which is then not called.
    m_callback = std::move(callback);
    m_IsRunning = true;
    m_StartingTime = Time::Now();
    m_InverseDurationInSec = 1 / seconds;
    // Starting from the present opacity lets a fade that turns back halfway go on without a jump.
    m_StartTransparency = Clamp01(m_Transparency);
    m_TargetTransparency = target;
}

void UIFadeImage::OnFrame() {
    if (m_IsRunning)
        Advance();
    Paint();
}

void UIFadeImage::Advance() {
    const float progress = static_cast<float>(Time::Now() - m_StartingTime) * m_InverseDurationInSec;
    const float goal = Lerp(m_StartTransparency, m_TargetTransparency, progress);
    // With the goal at 1, an opacity of 0.6 goes to 0.9 and then to 0.975. It trails the goal, so
    // a fade can end some frames after its duration has passed.
    m_Transparency += (goal - m_Transparency) * kSmoothing;
    // Measured against 1, as a relative tolerance would never be met on the way to 0.
    if (progress < 1 || !Approximately(1 + m_Transparency, 1 + goal))
        return;
    m_Transparency = goal;
    // Cleared ahead of the callback, since a fade started there sets it again.
    m_IsRunning = false;
    const Listener<> callback = m_callback; // it may start the next fade
    callback();
}

void UIFadeImage::Paint() {
    if (!m_Background)
        return;
    if (m_CanvasGroup)
        m_CanvasGroup->alpha = m_Transparency;
    // A canvas group already applies the opacity, so the colour stays as it is. Without one the
    // two are multiplied: a tint alpha of 0.5 at opacity 0.5 gives 0.25.
    m_Background->color = m_CanvasGroup ? m_TargetColor : m_TargetColor.WithAlpha(m_TargetColor.a * m_Transparency);
    m_Background->hit = m_Background->color.a * m_Transparency > kLeastHitOpacity;
}

} // namespace KVB::UI
