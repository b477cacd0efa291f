#pragma once

#include "kit/ui/UIFadeImage.h"

namespace KVB::Dravik::UI {

/// The full-screen cover behind which scenes change.
class SimpleSceneTransition final : public Component {
public:
    void FadeIn(float seconds) { m_FadeImage->FadeIn(seconds); }
    void FadeIn(float seconds, Color colour) { m_FadeImage->FadeIn(seconds, colour); }
    void FadeOut(float seconds) { m_FadeImage->FadeOut(seconds); }
    bool IsRunning() const { return m_FadeImage->IsRunning(); }

private:
    void OnCreated() override { m_FadeImage = Self().Get<KVB::UI::UIFadeImage>(); }

    Ref<KVB::UI::UIFadeImage> m_FadeImage;
};

/// What shows on top of the cover while scenes load. Its children are only active while it can be seen.
class MainGameLoadingIndicator final : public Component {
public:
    void Show(bool bImmediate);
    void Hide();
    bool IsRunning() const { return m_FadeImage->IsRunning(); }

private:
    void OnCreated() override { m_FadeImage = Self().Get<KVB::UI::UIFadeImage>(); }
    void SetChildrenActive(bool active);

    Ref<KVB::UI::UIFadeImage> m_FadeImage;
};

} // namespace KVB::Dravik::UI
