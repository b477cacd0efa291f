/*
 * Holds a named camera place with its settings, and can swing that place sideways to suit where a
 * pawn stands.
 */
#include "board/cameras/CameraLocator.h"

#include "board/pawns/Pawn.h"
#include "engine/scene/Camera.h"

namespace KVB::Dravik {

REGISTER_TYPE(CameraLocator);

void CameraLocator::Describe(Fields<CameraLocator>& fields) {
    fields.Add("m_LocatorId", &CameraLocator::m_LocatorId);
    fields.Add("m_Type", &CameraLocator::m_Type);
    fields.Add("m_UsingBoardPawnLocation", &CameraLocator::m_UsingBoardPawnLocation);
    fields.Add("m_CentralDistance", &CameraLocator::m_CentralDistance);
    fields.Add("m_LeftHandAngle", &CameraLocator::m_LeftHandAngle);
    fields.Add("m_RightHandAngle", &CameraLocator::m_RightHandAngle);
    fields.Add("m_BoundingDistance", &CameraLocator::m_BoundingDistance);
    fields.Add("m_OverwriteFOV", &CameraLocator::m_OverwriteFOV);
    fields.Add("m_FOV", &CameraLocator::m_FOV);
}

void CameraLocator::OnCreated() {
    // A camera among the children is a mere preview and must not draw during play.
    if (const auto preview = Self().FindInChildren<Camera>())
        preview->SetEnabled(false);
}

// Turns the pawn's x, measured from the parent, into an angle and puts the locator
// m_CentralDistance away at that angle, keeping its height. With the default values, a pawn 5
// right of the middle gives across = 15 / 20 = 0.75 and so an angle of -20; in the middle the
// angle is 0.
void CameraLocator::UpdateLocatorByPawn(const Board::Pawn& pawn) {
    const float middle = Self().Parent() ? Self().Parent()->Position().x : 0;
    const float across = InverseLerp(-m_BoundingDistance, m_BoundingDistance, pawn.WorldLocation().x - middle);
    const Vec3 offset = AngleAxis(Lerp(m_LeftHandAngle, m_RightHandAngle, across), kUp) * kForward * m_CentralDistance;
    Self().SetLocalPosition({offset.x, Self().LocalPosition().y, offset.z});
}

} // namespace KVB::Dravik
