#pragma once

#include "kit/Kit.h"

namespace Engine {
class Graphic;
}

namespace KVB::Dravik {

/// Fades the image on its object in or out. A fade-out ends with the object inactive and the image opaque again.
class FaderScript final : public Component {
public:
    enum class faderType { None, FadeIn, FadeOut };

    static void Describe(Fields<FaderScript>& fields);

    /// A running fade of the other kind turns round where it is. The callback replaces any earlier one.
    void FadeIn(Listener<> onCompleteCallback = {}) { Fade(faderType::FadeIn, std::move(onCompleteCallback)); }
    void FadeOut(Listener<> onCompleteCallback = {}) { Fade(faderType::FadeOut, std::move(onCompleteCallback)); }

    faderType FaderType() const { return m_FaderType; }
    void SetFaderType(faderType type);

private:
    enum class faderState { None, Transiton };

    void OnFirstFrame() override { SetUpIfAsked(); }
    void OnFrame() override;
    void Fade(faderType type, Listener<> onCompleteCallback);
    void SetUp(faderType type);
    void SetUpIfAsked();
    void Finish();

    faderType m_FaderType = faderType::None;
    float m_FadeTime = 0.5f;
    faderState m_FaderState = faderState::None;
    float m_Timer = 0;
    Ref<Graphic> m_Image;
    Color m_StartColor = kClear;
    Listener<> m_OnCompleteCallback;
};

} // namespace KVB::Dravik
