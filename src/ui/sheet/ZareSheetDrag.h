#pragma once

#include "engine/widgets/Pointer.h"
#include "kit/Kit.h"

namespace Engine {
class Image;
}

namespace KVB::Dravik {

class ZareSheetController;

/// The handle of the notebook's drawer, which is its parent. Let go, the drawer springs open or shut.
class ZareSheetDrag final : public Component, public IDragHandler {
public:
    static void Describe(Fields<ZareSheetDrag>& fields);

    void SetZareSheetOpen();
    void SetZareSheetClosed();
    void OnOpenZareSheet() { SetZareSheetOpen(); }
    void OnCloseZareSheet() { SetZareSheetClosed(); }

    bool IsDragging() const { return m_IsDragging; }
    /// The pointer in the space of the canvas, held within its edges.
    Vec2 ClampToWindow(const PointerEvent& event) const;

private:
    /// On a narrow canvas the open drawer leaves room at the left for its binding; on a wider one it is centred.
    static constexpr float kOpenXPos = 65;

    float DockWidth() const;
    /// How much further right than on a narrow canvas the drawer opens.
    float Centring() const;
    float OpenX() const { return kOpenXPos + Centring(); }
    /// Just past the right edge.
    float CloseX() const { return DockWidth(); }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void MovePanelTo(float x);

    float m_SnapOpenThreshold = 200;
    float m_SnapClosedThreshold = 800;
    /// Canvas units per second.
    float m_SpringSpeed = 3500;
    bool m_SnapsOpen = false;
    bool m_IsDragging = false;
    Vec2 m_PointerOffset{0};
    Vec2 m_StartPanelPos{0};
    Ref<Object> m_Canvas;
    Ref<Object> m_Panel;
    Ref<ZareSheetController> m_ZareSheetController;
    Ref<Image> m_DragImage;
};

/// Passes the drags on its object to another one.
class DragEventForwarder final : public Component, public IDragHandler {
public:
    static void Describe(Fields<DragEventForwarder>& fields);

private:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    Ref<Object> m_Target;
};

} // namespace KVB::Dravik
