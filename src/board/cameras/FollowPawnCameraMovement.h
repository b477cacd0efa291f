#pragma once

#include "board/cameras/CameraLocator.h"
#include "engine/scene/Camera.h"

namespace KVB::Dravik::Board {
class Pawn;
class Room;
} // namespace KVB::Dravik::Board

namespace KVB::Dravik::Cameras {

/// Chases a walking pawn with the camera on its object, and stops by itself once both have come to rest.
class FollowPawnCameraMovement final : public Component {
public:
    static void Describe(Fields<FollowPawnCameraMovement>& fields);

    /// Keeps the speed of a chase that was cut short.
    void StartMovement(Ref<Board::Pawn> pawn, Ref<CameraLocator> localDistanceToPawn, Ref<Board::Room> room);
    void StopMovement() { m_Running = false; }
    bool IsRunning() const { return m_Running; }
    /// The camera is close to its place by the pawn, or there.
    bool IsApproaching() const { return m_IsApproaching; }

    /// Multiplies the acceleration, the top speed and the braking distance.
    void SetMovememntModifier(float modifier);
    /// The top speed at a distance from the target. Notes whether the camera is approaching.
    float GetWeightedMaxVelocity(float distance);
    /// Lifts a position along an arc while the pawn is under ground.
    void BlendSecretPassageTransition(Vec3& currentPosition) const;
    /// Draws a position towards the room's own view as the walk runs out, and returns how far.
    float BlendRoomCameraLocatorToPawnLocator(Vec3& targetCameraWorldPosition, float travelDistance);

private:
    void OnLateFrame() override;
    void UpdateVelocity(float distance, float seconds);
    void UpdateRotation(float distance);

    float m_Acceleration = 0;
    float m_ApproachingDistance = 0;
    float m_MaxVelocity = 0;
    float m_RoomApproachingDistance = 0;
    float m_HeightOffsetInPassage = 15;

    bool m_Running = false;
    Ref<Camera> m_Camera;
    Ref<Board::Pawn> m_Pawn;
    Ref<Board::Room> m_Room;
    Ref<CameraLocator> m_LocalDistanceToPawn;
    float m_Velocity = 0;
    bool m_IsApproaching = false;
    float m_InitialDistance = -1;
    Quat m_InitialRotation = kNoRotation;

    float m_InitialTravelDistance = -1;
    bool m_IsApproachingRoom = false;
    Vec3 m_CameraPositionBeforeEnteringRoom{0};

    Vec3 m_CurrentPawnLocation{0}, m_CurrentCameraPosition{0}, m_TargetCameraPosition{0}, m_TargetDirectionDistance{0};
    Quat m_TargetCameraRotation = kNoRotation;
    float m_CameraDistanceWeighting = 0;
};

} // namespace KVB::Dravik::Cameras
