#pragma once

#include "kit/Singleton.h"

namespace Engine {
class Animator;
}

namespace KVB::UI {

/// Covers the screen while the game waits for something.
class LoadingOverlay final : public Component {
public:
    static void Describe(Fields<LoadingOverlay>& fields);

    const std::string& GetStyleName() const { return m_StyleName; }
    void Show(bool show) { Self().SetActive(show); }

private:
    void OnFirstFrame() override;

    std::string m_StyleName;
    Ref<Animator> m_AnimatedIndicator;
};

/// Shows busy overlays by style, such as "Default". Showing one twice is the same as once.
class LoadingOverlayController final : public Singleton<LoadingOverlayController> {
public:
    static void Describe(Fields<LoadingOverlayController>& fields);

    void Show(std::string_view style);
    /// Hides the overlay that was shown last.
    void Hide();
    bool IsShowing() const { return m_Current && m_Current->IsLive(); }

private:
    std::vector<Ref<LoadingOverlay>> m_LoadingStyles;
    Ref<LoadingOverlay> m_Current;
};

} // namespace KVB::UI
