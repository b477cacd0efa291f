/*
 * Moves its object in each late frame towards a point offset from the pawn and turns it as the
 * remaining distance shrinks. StartMovement has to come first, because the frame step uses the
 * pawn and the locator it stores. Each step refreshes the locator, derives the target, then
 * updates speed, position and rotation from one distance measured before the move. Velocity is the
 * state that outlives a chase, while the starting distance and rotation are taken afresh for each
 * one.
 */
#include "board/cameras/FollowPawnCameraMovement.h"

#include "board/Room.h"
#include "board/pawns/Pawn.h"
#include "kit/Mathfx.h"

namespace KVB::Dravik::Cameras {

namespace {

/// A longer frame counts as this long, so that it cannot throw the camera past its target.
constexpr float kLongestStep = 0.05f;
// Above this speed the camera keeps accelerating even inside the approaching distance, where the
// cap alone slows it.
constexpr float kRestingVelocity = 0.01f;
constexpr float kArrivalDistance = 0.001f;
/// The share of each frame's step and turn that the camera takes.
constexpr float kSmoothing = 0.75f;

} // namespace

REGISTER_TYPE(FollowPawnCameraMovement);

void FollowPawnCameraMovement::Describe(Fields<FollowPawnCameraMovement>& fields) {
    fields.Add("m_Acceleration", &FollowPawnCameraMovement::m_Acceleration);
    fields.Add("m_ApproachingDistance", &FollowPawnCameraMovement::m_ApproachingDistance);
    fields.Add("m_MaxVelocity", &FollowPawnCameraMovement::m_MaxVelocity);
    fields.Add("m_RoomApproachingDistance", &FollowPawnCameraMovement::m_RoomApproachingDistance);
    fields.Add("m_HeightOffsetInPassage", &FollowPawnCameraMovement::m_HeightOffsetInPassage);
}

void FollowPawnCameraMovement::StartMovement(Ref<Board::Pawn> pawn, Ref<CameraLocator> localDistanceToPawn,
                                             Ref<Board::Room> room) {
    m_Pawn = pawn;
    m_LocalDistanceToPawn = localDistanceToPawn;
    m_Room = room;
    m_Camera = Self().Get<Camera>();
    m_Running = true;
    // Negative means "not measured yet": the next UpdateRotation takes the distance it is given as
    // the whole way.
    m_InitialTravelDistance = m_InitialDistance = -1;
    m_IsApproaching = m_IsApproachingRoom = false;
    m_InitialRotation = Self().Rotation();
}

void FollowPawnCameraMovement::SetMovememntModifier(float modifier) {
    // The fields are scaled in place, so calls add up: 2 followed by 0.5 restores the old values,
    // 2 twice gives four times as much.
    m_Acceleration *= modifier;
    m_ApproachingDistance *= modifier;
    m_MaxVelocity *= modifier;
}

void FollowPawnCameraMovement::OnLateFrame() {
    // An empty pawn reference ends the chase before anything below dereferences it.
    m_Running = m_Running && m_Pawn;
    if (!m_Running)
        return;
    const float seconds = std::clamp(Time::Delta(), 0.0f, kLongestStep);
    // Cleared in each frame, since GetWeightedMaxVelocity only ever sets it.
    m_IsApproaching = false;

    m_LocalDistanceToPawn->UpdateLocatorByPawn(*m_Pawn);
    m_CurrentPawnLocation = m_Pawn->WorldLocation();
    // A pawn below height 0 is followed as if it stood at 0, so the camera does not sink with it.
    m_CurrentPawnLocation.y = std::max(m_CurrentPawnLocation.y, 0.0f);
    m_TargetCameraPosition = m_CurrentPawnLocation + m_LocalDistanceToPawn->Self().LocalPosition();
    BlendSecretPassageTransition(m_TargetCameraPosition);

    m_CurrentCameraPosition = Self().Position();
    m_TargetDirectionDistance = m_TargetCameraPosition - m_CurrentCameraPosition;
    const float distance = glm::length(m_TargetDirectionDistance);
    UpdateVelocity(distance, seconds);
    // From here the member holds this frame's step and no longer the final place. At speed 10 and
    // 0.02 seconds the step is at most 0.2, of which the smoothing takes 0.15.
    m_TargetCameraPosition = MoveTowards(m_CurrentCameraPosition, m_TargetCameraPosition, m_Velocity * seconds);
    Self().SetPosition(Lerp(m_CurrentCameraPosition, m_TargetCameraPosition, kSmoothing));
    UpdateRotation(distance);

    // A paused frame gives the camera no speed, which must not pass for having arrived.
    if (seconds > 0 && m_Velocity <= 0 && !m_Pawn->IsMoving())
        m_Running = false;
}

void FollowPawnCameraMovement::UpdateVelocity(float distance, float seconds) {
    // A camera at rest gains no speed until the pawn is at least the approaching distance away, so
    // small shifts do not set it moving.
    if (m_Velocity > kRestingVelocity || distance >= m_ApproachingDistance)
        m_Velocity += seconds * m_Acceleration;
    // The cap shrinks with the distance, so this minimum does the braking.
    m_Velocity = std::max(std::min(m_Velocity, GetWeightedMaxVelocity(distance)), 0.0f);
}

void FollowPawnCameraMovement::UpdateRotation(float distance) {
    if (m_InitialDistance < 0)
        m_InitialDistance = distance;
    // With a first distance of 8 and 2 left, Hermite gets 1 - 2 / 8 = 0.75. A chase that starts on
    // its target takes the full weight, which avoids dividing by zero.
    m_CameraDistanceWeighting = m_InitialDistance > 0 ? Mathfx::Hermite(0, 1, 1 - distance / m_InitialDistance) : 1;
    const Quat view = CameraLocator::Downwards() * m_LocalDistanceToPawn->Self().Rotation();
    m_TargetCameraRotation = Slerp(m_InitialRotation, view, m_CameraDistanceWeighting);
    Self().SetRotation(Slerp(Self().Rotation(), m_TargetCameraRotation, kSmoothing));
}

float FollowPawnCameraMovement::GetWeightedMaxVelocity(float distance) {
    // A camera that is already there counts as approaching too, or a walk that waits for it would never start.
    if (distance < kArrivalDistance) {
        m_IsApproaching = true;
        return 0;
    }
    if (distance > m_ApproachingDistance)
        return m_MaxVelocity;
    m_IsApproaching = true;
    // With an approaching distance of 4 and a top speed of 10, a distance of 1 allows 2.5. An
    // approaching distance of 0 never gets here, as the check above has already returned.
    return m_MaxVelocity * Clamp01(distance / m_ApproachingDistance);
}

void FollowPawnCameraMovement::BlendSecretPassageTransition(Vec3& currentPosition) const {
    if (m_Pawn->MoveState() != Board::Pawn::MovementState::TravelToOtherSecretPassage)
        return;
    // Runs from -1 to 1 as the time goes from 0 to 1, so the lift is a parabola: nothing at both
    // ends, full in the middle. At 0.25 it is 0.75 of the height, or 11.25 for the default 15.
    const float fromMiddle = 2 * m_Pawn->TimeBetweenSecretPassages() - 1;
    currentPosition.y += m_HeightOffsetInPassage * Clamp01(1 - fromMiddle * fromMiddle);
}

float FollowPawnCameraMovement::BlendRoomCameraLocatorToPawnLocator(Vec3& targetCameraWorldPosition,
                                                                    float travelDistance) {
    if (!m_Room || travelDistance > m_RoomApproachingDistance)
        return 0;
    if (!m_IsApproachingRoom) {
        // The first call in range only records where the blend starts. A distance of 0 is not
        // accepted, because it becomes the divisor below.
        if (travelDistance > 0) {
            m_InitialTravelDistance = travelDistance;
            m_IsApproachingRoom = true;
            m_CameraPositionBeforeEnteringRoom =
                m_Pawn->WorldLocation() + m_LocalDistanceToPawn->Self().LocalPosition();
        }
        return 0;
    }
    const float blend = Mathfx::Hermite(0, 1, 1 - travelDistance / m_InitialTravelDistance);
    targetCameraWorldPosition =
        Lerp(m_CameraPositionBeforeEnteringRoom, m_Room->CameraLocator()->Self().Position(), blend);
    return blend;
}

} // namespace KVB::Dravik::Cameras
