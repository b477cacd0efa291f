#pragma once

#include "board/TileLocation.h"
#include "board/cameras/CameraAnimation.h"
#include "board/cameras/CameraLocator.h"
#include "kit/Mathfx.h"

namespace KVB::Dravik::Board {
class Pawn;
class Room;
} // namespace KVB::Dravik::Board

namespace KVB::Dravik {
class FollowSpline;
}

namespace KVB::Dravik::Cameras {

class CameraTransition;
class FollowPawnCameraMovement;

/// Directs the match's main camera: snaps or eases it to locators and pawns, or hands it to a chase, an animation or a
/// spline. An unknown id throws std::invalid_argument.
class CameraController final : public Component {
public:
    static void Describe(Fields<CameraController>& fields);

    bool IsCameraAnimationRunning() const;
    /// An eased move, a chase or a spline move is under way.
    bool IsCameraInTransition() const;
    bool IsCameraApproaching() const;
    float TimeAlongSpline() const;
    /// Screen pixels, with the distance from the camera as z.
    Vec3 WorldToScreenPoint(Vec3 position) const { return m_Camera->WorldToScreen(position); }
    FollowPawnCameraMovement& FollowMovement() const;

    /// Only the locators that were loaded when the controller was created.
    CameraLocator& GetLocatorById(std::string_view locatorId) const;
    void MoveToLocator(CameraLocator& locator, Transition transition, float durationInSec);
    void MoveToLocator(std::string_view locatorId, Transition transition, float durationInSec);
    void MoveToObject(Object& targetObject, const CameraLocator& locatorOffset, Transition transition,
                      float durationInSec);
    void MoveToObject(Object& targetObject, std::string_view locatorId, Transition transition, float durationInSec);
    void MoveToPawn(Board::Pawn& pawn, Transition transition, float durationInSec);
    /// Nothing for a player without a pawn.
    void MoveToPawnOfPlayer(int playerId, Transition transition, float durationInSec);

    void FollowPawn(Board::Pawn& pawn, std::string_view distanceLocatorId, Ref<Board::Room> targetRoom);
    void FollowPawnOfPlayer(int playerId, TileLocation location);
    void StopFollowPawn();

    CameraAnimation& GetAnimationById(std::string_view animationId, bool fetchNewAnimations);
    void RunAnimation(std::string_view animationId, CamAnimInTransition inTransition,
                      CamAnimOutTransition outTransition, bool fetchNewAnimations);
    void RunAnimation(Ref<CameraAnimation> animation, CamAnimInTransition inTransition,
                      CamAnimOutTransition outTransition);
    void StopCurrentAnimation();

    Dravik::FollowSpline& GetSplineById(std::string_view splineId) const;
    void FollowSpline(std::string_view splineId, Transition transition, float durationInSec);
    void FollowSpline(Dravik::FollowSpline& spline, Transition transition, float durationInSec);

    void StoreCamera() {}
    void PopLocator() {}

    Ref<Camera> m_Camera;
    Ref<Camera> m_UICamera;
    Ref<Camera> m_CardCamera;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void OnCamAnimationFinished(CameraAnimation& animation);
    CameraTransition& EasedMovement() const;
    void SnapCamera(Object& parent, Vec3 position, const Quat& rotation);

    /// Where a continued match starts.
    Ref<CameraLocator> m_StartingLocator;
    Ref<Object> m_BirdsEyeHeight;

    std::vector<Ref<CameraLocator>> m_Locators;
    std::vector<Ref<Dravik::FollowSpline>> m_Splines;
    std::vector<Ref<CameraAnimation>> m_Animations;
    Quat m_CameraOwnRotation = CameraLocator::Downwards();
    Ref<Dravik::FollowSpline> m_ActiveSplineAnimation;
    Ref<CameraAnimation> m_ActiveAnimation;
};

} // namespace KVB::Dravik::Cameras
