#pragma once

#include "engine/widgets/Pointer.h"

namespace Engine {

/// Lets the player drag, fling and wheel its content along one axis within the content's parent, the viewport.
/// A drag along the other axis goes to the next drag handler above. Disabled, it leaves the content alone.
class ScrollView final : public Component, public IDragHandler, public IWheelHandler {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(Fields<ScrollView>& fields);

    Ref<Object> Content() const { return m_Content; }
    /// From 0 with the top or left end in view to 1 at the other end.
    float Fraction() const;
    void SetFraction(float fraction);
    bool IsDragging() const { return m_IsDragging; }
    void StopMovement();

    /// With "snap", the view comes to rest with one of the content's active children, its pages, in the centre.
    int Page() const { return m_Page; }
    int PageCount() const;
    void GoToPage(int page);
    void NextPage() { GoToPage(m_Page + 1); }
    void PreviousPage() { GoToPage(m_Page - 1); }

private:
    struct Range {
        float min, max;
    };

    void OnDisabled() override;
    void OnLateFrame() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    int AxisIndex() const { return m_Axis == Axis::Horizontal ? 0 : 1; }
    float Offset() const;
    void SetOffset(float offset);
    Range Limits() const;
    std::vector<float> PageOffsets() const;
    float PointerOffset(Vec2 screen) const;
    void Coast(float seconds);

    Ref<Object> m_Content;
    Axis m_Axis = Axis::Vertical;
    bool m_Snap = false;

    bool m_IsDragging = false;
    Ref<Object> m_ForwardingTo;
    float m_GrabDistance = 0;
    float m_LastOffset = 0;
    float m_Velocity = 0;
    int m_Page = 0;
};

} // namespace Engine
