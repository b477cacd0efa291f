/*
 * Builds a label for each room card and keeps it over its room's locator as the cameras move. The
 * controller clones the labels from a template, gives each its texts, locator and room, and then
 * hides them. Showing a label reads the room's highlight at that moment, so a later change of
 * highlight needs another hide and show.
 */
#include "board/visuals/RoomLabelController.h"

#include "board/BoardController.h"
#include "board/cameras/CameraController.h"
#include "board/themes/RoomController.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Localize.h"
#include "engine/widgets/Text.h"
#include "game/CardController.h"
#include "game/DravikCardMetaData.h"
#include "game/GameController.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

REGISTER_TYPE(RoomLabel);
REGISTER_TYPE(RoomLabelController);

void RoomLabel::Describe(Fields<RoomLabel>& fields) {
    fields.Add("m_RoomText", &RoomLabel::m_RoomText).Required();
    // After the camera that follows a pawn has moved.
    fields.Turn(1);
}

void RoomLabel::OnCreated() {
    m_RoomLabelAnimator = Self().Get<Animator>();
}

void RoomLabel::SetRoomMetaData(std::shared_ptr<DravikRoomMetaData> metaData) {
    m_RoomMetaData = std::move(metaData);
    UpdateFromMetaData();
}

void RoomLabel::UpdateFromMetaData() {
    if (!m_RoomMetaData)
        return;
    // The text comes by way of the card: the room's `m_RoomId` finds the card, whose
    // `m_ZareSheetName` is the term for the Localize beside the text. The card must exist.
    const auto card = MainController::GameController()->cardController()->GetMetaDataForId(m_RoomMetaData->m_RoomId);
    m_RoomText->Self().Get<Localize>()->SetTerm(card->m_ZareSheetName);
}

void RoomLabel::ShowLabel() {
    Self().SetActive(true);
    const bool isLit = m_Room->Highlight() || m_Room->Selected();
    // Raises one flag and leaves the other as it was, so a label that was not hidden first could
    // have both set. Needs SetRoom to have been called.
    m_RoomLabelAnimator->SetBool(isLit ? "isHighlightedOn" : "isNotHighlightedOn", true);
}

// Lowers both flags, whichever was raised, and leaves the object itself active.
void RoomLabel::HideLabel() {
    m_RoomLabelAnimator->SetBool("isHighlightedOn", false);
    m_RoomLabelAnimator->SetBool("isNotHighlightedOn", false);
}

void RoomLabel::OnLateFrame() {
    if (!m_RoomMetaData || !m_RoomLabelLocator)
        return;
    const auto cameras = MainController::GameController()->CameraController();
    // Goes from the board through the screen to the interface camera's space. The depth in z is
    // carried along, since a screen point alone does not fix a place in space.
    const Vec3 onScreen = cameras->WorldToScreenPoint(m_RoomLabelLocator->Position());
    Self().SetPosition(cameras->m_UICamera->ScreenToWorld(Vec2(onScreen), onScreen.z));
}

void RoomLabelController::Describe(Fields<RoomLabelController>& fields) {
    fields.Add("m_RoomLabelTemplate", &RoomLabelController::m_RoomLabelTemplate).Required();
}

void RoomLabelController::SetupRoomLabels() {
    // The exchange empties the list before the old labels are destroyed, so a second setup does
    // not keep references to them.
    for (const Ref<RoomLabel>& label : std::exchange(m_RoomLabels, {}))
        label->Self().Destroy();

    for (const auto& card :
         MainController::GameController()->cardController()->GetDravikCardsByCategory(DravikCardCategory::Room)) {
        const Ref<Board::Room> room = MainController::InGameBoardController()->GetRoom(card->m_Id);
        const Ref<RoomLabel> label = m_RoomLabels.emplace_back(Clone(m_RoomLabelTemplate, &Self()));
        // Null for a card that the active board does not list; the label then keeps the template's
        // text and is not moved.
        label->SetRoomMetaData(MainController::GameController()->RoomController()->GetRoomFromCardId(card->m_Id));
        // The room is dereferenced here, so the board must have one for every room card.
        label->SetRoomLabelLocator(room->RoomLabelLocator());
        label->SetRoom(room);
    }
    ShowRoomLabels(false);
}

void RoomLabelController::ShowRoomLabels(bool isShown) {
    std::ranges::for_each(m_RoomLabels, isShown ? &RoomLabel::ShowLabel : &RoomLabel::HideLabel);
}

void RoomLabelController::UpdateAndShowRoomLables() {
    // Without this, a room that has lost its highlight would keep the lit flag beside the new one.
    ShowRoomLabels(false);
    ShowRoomLabels(true);
}

} // namespace KVB::Dravik
