/*
 * Keeps a number between two limits and shows it through the anchors of a fill and a handle. A
 * press or a drag becomes a fraction of the track's width, then a value. That value goes through
 * SetValue, which clamps, shows and signals.
 */
#include "engine/widgets/Slider.h"

#include "engine/widgets/Canvas.h"

namespace Engine {

REGISTER_TYPE(Slider);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Add("min", &Slider::m_Min);
    fields.Add("max", &Slider::m_Max);
    fields.Add("value", &Slider::m_Value);
    fields.Add("fill", &Slider::m_Fill);
    fields.Add("handle", &Slider::m_Handle);
    fields.Add("onValueChanged", &Slider::onValueChanged);
}

void Slider::SetValue(float value) {
    const float before = m_Value;
    SetValueSilently(value);
    // Compared after clamping: with limits 0 and 1, going from 1 to 3 stays at 1 and signals
    // nothing.
    if (m_Value != before)
        onValueChanged(m_Value);
}

void Slider::SetValueSilently(float value) {
    m_Value = std::max(m_Min, std::min(value, m_Max));
    ShowValue();
}

void Slider::OnEnabled() {
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!CanvasGroup::AllowsInteraction(Self()))
        return;
    const Object& track = m_Handle ? *m_Handle->Parent() : Self();
    const Rect span = track.LocalRect();
    // With limits 0 to 10 and a track from -50 to 50, x = 25 gives 0.75 and so 7.5.
    SetValue(Lerp(m_Min, m_Max, InverseLerp(span.Min().x, span.Max().x, ScreenToWidget(track, event.position).x)));
}

void Slider::ShowValue() {
    const float fraction = InverseLerp(m_Min, m_Max, m_Value);
    if (m_Fill)
        m_Fill->SetAnchors({0, m_Fill->AnchorMin().y}, {fraction, m_Fill->AnchorMax().y});
    if (m_Handle)
        m_Handle->SetAnchors({fraction, m_Handle->AnchorMin().y}, {fraction, m_Handle->AnchorMax().y});
}

} // namespace Engine
