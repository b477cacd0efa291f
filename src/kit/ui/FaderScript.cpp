/*
 * Moves an image's alpha over time, one step per frame. A fade starts through Fade, SetFaderType
 * or a type set as a field, which SetUpIfAsked picks up; OnFrame then advances the timer until
 * Finish resets the state.
 */
#include "kit/ui/FaderScript.h"

#include "engine/widgets/Graphic.h"

namespace KVB::Dravik {

REGISTER_TYPE(FaderScript);

void FaderScript::Describe(Fields<FaderScript>& fields) {
    fields.Add("m_FaderType", &FaderScript::m_FaderType);
    fields.Add("m_FadeTime", &FaderScript::m_FadeTime);
}

void FaderScript::SetFaderType(faderType type) {
    if (m_FaderType == faderType::None && type != faderType::None)
        SetUp(type);
    m_FaderType = type;
}

void FaderScript::Fade(faderType type, Listener<> onCompleteCallback) {
    // Mirroring the timer keeps the alpha steady at the turn: 0.2 s into a 0.5 s fade-out, 60% is
    // left, and a fade-in at 0.3 s also stands at 60%.
    if (m_FaderType != faderType::None && m_FaderType != type)
        m_Timer = m_FadeTime - m_Timer;
    SetFaderType(type);
    m_OnCompleteCallback = std::move(onCompleteCallback);
}

void FaderScript::SetUp(faderType type) {
    m_FaderState = faderState::Transiton;
    m_Timer = 0;
    m_Image = Self().Get<Graphic>();
    if (Approximately(m_Image->color.a, 0))
        return;
    m_StartColor = m_Image->color;
    if (type == faderType::FadeIn)
        m_Image->color.a = 0;
}

void FaderScript::SetUpIfAsked() {
    if (m_FaderState == faderState::None && m_FaderType != faderType::None)
        SetUp(m_FaderType);
}

void FaderScript::OnFrame() {
    if (m_FaderState == faderState::None)
        return SetUpIfAsked();
    m_Timer += Time::Delta();
    if (m_Timer > m_FadeTime)
        return Finish();
    const float progress = InverseLerp(0, m_FadeTime, m_Timer);
    m_Image->color.a = m_StartColor.a * (m_FaderType == faderType::FadeOut ? 1 - progress : progress);
}

void FaderScript::Finish() {
    m_Image->color.a = 1;
    m_FaderState = faderState::None;
    // The type is cleared before the callback runs, so a callback that starts a new fade gets a
    // fresh SetUp.
    if (std::exchange(m_FaderType, faderType::None) == faderType::FadeOut)
        Self().SetActive(false);
    std::exchange(m_OnCompleteCallback, {})();
}

} // namespace KVB::Dravik
