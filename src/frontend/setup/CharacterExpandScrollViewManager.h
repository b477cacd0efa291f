#pragma once

#include "frontend/MenuIconReferencesBoardsCharacters.h"

namespace KVB::Dravik {

/// A drawer that opens inside a grid of two columns, below the row of the tapped element, while that row slides to the
/// top. It sits beside the grid's scroll view and an animator that unfolds the drawer's view. The elements below are
/// carried along in a holder inside that view, and meanwhile the grid neither scrolls nor lays itself out.
class CharacterExpandScrollViewManager final : public Component {
public:
    /// Gets whether the drawer opens, and if so for which category and element.
    using ContentCallback = Listener<bool, const std::string&, Ref<MenuElement>>;

    static void Describe(Fields<CharacterExpandScrollViewManager>& fields);

    /// The holder's first child is its own. With `reinitialiseRequired`, a drawer that was left open is shut when its
    /// page comes back.
    void Init(Ref<Object> grid, Ref<Object> view, Ref<Object> holder, bool reinitialiseRequired);

    /// Opens the drawer; closes it if it is open; does nothing while it slides.
    void OnClickListener(const std::string& category, Ref<MenuElement> element, const ContentCallback& callback);
    void CloseView();
    /// Shuts the drawer at once.
    void ManualReset();
    /// Also while it closes.
    bool IsExpanded() const { return m_ExpandedView; }

private:
    static constexpr float m_AnimateDuration = 0.42f;
    static constexpr std::string_view m_ExpandBoolAnimatorName = "Expand";

    void OnEnabled() override;
    void OnDisabled() override { ReturnView(); }

    void StartSlide(bool forward);
    Routine AnimateElementToPosition(bool forward);
    void BeginExtendAnimation(bool forward);
    Routine YieldForEndOfFrameBeforeAnimating(bool forward);
    void OnExpandComplete();
    void SetAutomaticLayout(bool isOn);
    void MoveExpandViewToCorrectPosition(bool forward);
    void MoveBelowElementsToExpandViewTrans(bool forward);
    void ReturnView();

    Ref<Object> m_ElementContainerTrans;
    Ref<Object> m_ExpandViewTrans;
    Ref<Object> m_ExpandViewParentTrans;
    Ref<Object> m_ExpandViewContentTrans;
    /// On the drawer's edge, below the element that it belongs to.
    Ref<Object> m_Pointer;
    int m_RowCount = 2;
    /// The height of a row with its spacing.
    float m_ElementSizeWithOffset = 0;
    float m_InvokeDelay = 0;
    bool m_ReinitialiseRequired = false;

    int selectedElement = 0;
    int moveElementsStartNum = 0;
    Vec2 startPos{0};
    Vec2 m_FinalPos{0};
    Vec2 m_ContentSizeExpanded{0};
    bool m_Animating = false;
    bool m_ExpandedView = false;
    bool m_MidwayThroughHeirarchyRearrangement = false;
    RoutineHandle m_Slide, m_Unfolding, m_Completion;
};

} // namespace KVB::Dravik
