#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::UI {
class UIDatabase;
}

namespace KVB::Dravik::Board {

class Pawn;

/// A developer's label above the pawn on its object, whose texts show "ID", "MoveState", "Location" and "Room". It is
/// shown while the component is enabled, and keeps facing the camera.
class DebugPawnHUD final : public Component {
public:
    static void Describe(Fields<DebugPawnHUD>& fields);

    void Stop() { ShowLabel(false); }

private:
    void OnCreated() override;
    void OnEnabled() override { ShowLabel(true); }
    void OnFrame() override;
    void OnDisabled() override { Stop(); }
    void ShowLabel(bool shown);

    Ref<Object> m_Canvas;
    Ref<Object> m_CanvasInstance;
    Ref<Pawn> m_Pawn;
    Ref<UI::UIDatabase> m_Database;
};

} // namespace KVB::Dravik::Board
