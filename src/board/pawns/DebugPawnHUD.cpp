/*
 * Copies a pawn's state into a UIDatabase on the same object each frame and hangs a cloned canvas
 * above the pawn to show it. OnFrame relies on the Pawn that OnCreated finds on this object.
 * Without a canvas the values are still written, but there is no label to show or turn.
 */
#include "board/pawns/DebugPawnHUD.h"

#include "board/Room.h"
#include "board/pawns/Pawn.h"
#include "engine/scene/Camera.h"
#include "shell/UIController.h"

namespace KVB::Dravik::Board {

namespace {

constexpr float kLabelHeight = 1.8f;

}

REGISTER_TYPE(DebugPawnHUD);

void DebugPawnHUD::Describe(Fields<DebugPawnHUD>& fields) {
    fields.Add("m_Canvas", &DebugPawnHUD::m_Canvas);
}

void DebugPawnHUD::OnCreated() {
    m_Database = Self().Get<UI::UIDatabase>();
    if (!m_Database)
        m_Database = Self().Add<UI::UIDatabase>();
    m_Pawn = Self().Get<Pawn>();
    if (m_Canvas) {
        m_CanvasInstance = m_Canvas->Clone(&Self());
        m_CanvasInstance->SetLocalPosition(kUp * kLabelHeight);
        ShowLabel(false);
    }
}

void DebugPawnHUD::OnFrame() {
    const Ref<Room> room = m_Pawn->CurrentRoom();
    m_Database->SetInt("ID", m_Pawn->PawnId());
    m_Database->SetString("MoveState", std::string(EnumName(m_Pawn->MoveState())));
    m_Database->SetString("Location", std::string(EnumName(m_Pawn->Location())));
    m_Database->SetString("Room", room ? std::to_string(room->RoomId()) : "<none>");
    // Taking over the camera's rotation, instead of aiming at its position, keeps the label
    // parallel to the screen.
    if (m_CanvasInstance)
        if (const Ref<Camera> camera = Camera::Main())
            m_CanvasInstance->SetRotation(camera->Self().Rotation());
}

void DebugPawnHUD::ShowLabel(bool shown) {
    if (m_CanvasInstance)
        m_CanvasInstance->SetActive(shown);
}

} // namespace KVB::Dravik::Board
