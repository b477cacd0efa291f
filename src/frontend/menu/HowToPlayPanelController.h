#pragma once

#include "kit/EventManager.h"

namespace Engine {
class Animator;
}

namespace KVB::Dravik {

/// The five rules pages, turned by their buttons, the arrow keys or a swipe.
class HowToPlayPanelController final : public Component {
public:
    static void Describe(Fields<HowToPlayPanelController>& fields);

    void OnNextButtonPressed();
    void OnPreviousButtonPressed();
    /// The gesture under way belongs to a control, and turns no page however it ends.
    void BlockSwipe() { m_BlockSwiping = true; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Swiping(const Payload& isBlocked) { m_BlockSwiping = std::any_cast<bool>(isBlocked); }
    void FollowPages();
    void FollowPointer();
    bool IsOn(std::string_view page) const;

    Ref<Animator> RulesPanel;
    /// From the start of a page turn until the new page has come to rest.
    bool inTransition = false;
    bool m_BlockSwiping = false;
    /// None for a press that these pages did not see begin, such as the one that opened them.
    std::optional<Vec2> m_FirstSwipePos;
};

} // namespace KVB::Dravik
