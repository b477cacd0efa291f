#pragma once

#include "kit/EventManager.h"

namespace Engine {
class Localize;
}

namespace KVB::Dravik {
class BoosterMetadata;
}

namespace KVB::Dravik::UI {

/// Says what the armed hint card wants of the player, and offers to take it back. Its first child is what shows.
class BoosterBannerUI final : public Component {
public:
    static void Describe(Fields<BoosterBannerUI>& fields);

    void SetMetadata(std::shared_ptr<BoosterMetadata> metadata);
    /// Replaces the instructions by a text that is translated already.
    void SetText(std::string text);
    void Show(bool bShow, bool bEnableCloseButton);
    bool IsShowing() const { return m_IsShowing; }

    void OnCloseButtonPressed();

private:
    void OnFirstFrame() override;
    void OnBoosterArmed(const Payload& booster);

    std::shared_ptr<BoosterMetadata> m_BoosterMetadata;
    Ref<Localize> m_BoosterText;
    Ref<Object> m_CloseButton;
    bool m_IsShowing = false;
    /// It lies over the opponents' panels, which leaves the whole board free, or under them while they matter.
    float m_YOverOpponents = 0;
    float m_YUnderOpponents = 0;
};

} // namespace KVB::Dravik::UI
