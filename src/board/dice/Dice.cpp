/*
 * Links a die's touch input and its model: `Dice` hands presses to its listener and sends a face
 * to whichever `IDiceFaceInterface` it found among its children. `DebugDiceFaceController` is such
 * a model and turns itself by a table of angles, while `DiceAnimationController` offers the
 * animation's events as named operations.
 */
#include "board/dice/Dice.h"

namespace KVB::Dravik {

REGISTER_TYPE(Dice);
REGISTER_TYPE(DebugDiceFaceController);
REGISTER_TYPE(DiceAnimationController);

void Dice::OnCreated() {
    m_DiceFace = Self().FindInChildren<IDiceFaceInterface>(Search::All);
}

void Dice::SetFace(int face) {
    // Without a model below the die, the face is dropped silently.
    if (m_DiceFace)
        m_DiceFace->SetDieFace(face);
}

void Dice::OnPointerDown(const PointerEvent&) {
    if (m_Callbacks)
        m_Callbacks->PressDice();
}

void Dice::OnPointerUp(const PointerEvent&) {
    if (m_Callbacks)
        m_Callbacks->ReleaseDice();
}

void DebugDiceFaceController::Describe(Fields<DebugDiceFaceController>& fields) {
    fields.Add("m_DiceFace", &DebugDiceFaceController::m_DiceFace);
    fields.Add("m_FaceRotations", &DebugDiceFaceController::m_FaceRotations);
}

void DebugDiceFaceController::SetDieFace(int value) {
    // Half the time the second set of angles is used: face 3 becomes 3 or 9, which `UpdateFace`
    // reads from entry 2 or 8.
    m_DiceFace = Random().Range(0, 100) < 50 ? value + Dice::kFaces : value;
    UpdateFace();
}

void DebugDiceFaceController::UpdateFace() {
    if (m_FaceRotations.empty())
        return;
    // Keeps the index within the table, since `m_DiceFace` can also come from the described
    // fields.
    m_DiceFace = std::clamp(m_DiceFace, 1, static_cast<int>(m_FaceRotations.size()));
    Self().SetLocalEuler(m_FaceRotations[m_DiceFace - 1]);
}

void DiceAnimationController::Describe(Fields<DiceAnimationController>& fields) {
    fields.Operation("TriggerAnimationEventOnDiceRolledOnTheBoard",
                     &DiceAnimationController::TriggerAnimationEventOnDiceRolledOnTheBoard);
    fields.Operation("TriggerAnimationEventOnDiceChangeFacesToFinal",
                     &DiceAnimationController::TriggerAnimationEventOnDiceChangeFacesToFinal);
    fields.Operation("TriggerAnimationEventOnDiceResultShown",
                     &DiceAnimationController::TriggerAnimationEventOnDiceResultShown);
}

} // namespace KVB::Dravik
