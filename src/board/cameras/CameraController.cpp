/*
 * Moves one main camera by several means and keeps track of which is at work. Snapping sets the
 * pose at once, while eased moves, pawn chases and splines are started here and carried on by
 * other components. A CameraAnimation shows the view through its own camera and gives it back at
 * the end. OnCreated gathers the locators, splines and animations that the id lookups search, so
 * it has to run before a move by id. m_ActiveAnimation and m_ActiveSplineAnimation hold what is
 * under way and are emptied once it has ended.
 */
#include "board/cameras/CameraController.h"

#include "board/BoardController.h"
#include "board/cameras/CameraTransition.h"
#include "board/cameras/FollowPawnCameraMovement.h"
#include "board/cameras/FollowSpline.h"
#include "board/pawns/Pawn.h"
#include "board/themes/BoardModelContainer.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"

namespace KVB::Dravik::Cameras {

namespace {

// Moves to a pawn and FollowPawnOfPlayer both look this locator up, so they throw in a scene
// without it.
constexpr std::string_view kGridLocator = "GridCameraLocator";

// Goes through std::invoke so that idOf can be a getter, as for CameraLocator::LocatorId, or a
// data member, as for CameraAnimation::AnimationId. Empty references are skipped, and of several
// candidates with the same id the first one wins.
template <class T, class Id>
T& FindById(const std::vector<Ref<T>>& candidates, Id idOf, std::string_view id, std::string_view kind) {
    for (const Ref<T>& candidate : candidates)
        if (candidate && std::invoke(idOf, *candidate) == id)
            return *candidate;
    throw std::invalid_argument(fmt::format("{} [{}] not found!", kind, id));
}

Ref<Camera> CameraTagged(std::string_view tag) {
    const Ref<Object> object = Scenes::FindByTag(tag, Search::All);
    return object ? object->Get<Camera>() : nullptr;
}

} // namespace

REGISTER_TYPE(CameraController);

void CameraController::Describe(Fields<CameraController>& fields) {
    fields.Add("m_Camera", &CameraController::m_Camera).Required();
    fields.Add("m_StartingLocator", &CameraController::m_StartingLocator).Required();
    fields.Add("m_BirdsEyeHeight", &CameraController::m_BirdsEyeHeight).Required();
}

void CameraController::OnCreated() {
    m_Locators = Scenes::FindAll<CameraLocator>();
    m_Splines = Scenes::FindAll<Dravik::FollowSpline>();
    m_Animations = Scenes::FindAll<CameraAnimation>();
    m_UICamera = CameraTagged("UI_Camera");
    m_CardCamera = CameraTagged("Card_Camera");

    const Vec3 lift = MainController::BoardsMetaData()->ActiveBoard()->m_BirdsEyeCameraHeight;
    // The board's lift is added to the height placed in the scene, so this must run just once per
    // object.
    m_BirdsEyeHeight->SetPosition(m_BirdsEyeHeight->Position() + lift);
}

// A continued match skips the intro view. With Transition::None the duration of 0 plays no part.
void CameraController::OnFirstFrame() {
    if (MainController::SaveManager()->IsLoadingFromSave())
        MoveToLocator(*m_StartingLocator, Transition::None, 0);
    else
        MoveToLocator("CameraIntro", Transition::None, 0);
}

// IsCameraInTransition tests only whether the spline pointer is set, so a finished spline has to
// be dropped here; until this runs, the camera still counts as moving.
void CameraController::OnFrame() {
    if (m_ActiveSplineAnimation && !m_ActiveSplineAnimation->IsRunning())
        m_ActiveSplineAnimation = nullptr;
}

/// The camera may by now be the child of a pawn, in another scene.
void CameraController::OnDestroyed() {
    if (m_Camera)
        m_Camera->Self().Destroy();
}

// Dereferenced unchecked: the camera's object must carry both a CameraTransition and a
// FollowPawnCameraMovement.
CameraTransition& CameraController::EasedMovement() const {
    return *m_Camera->Self().Get<CameraTransition>();
}

FollowPawnCameraMovement& CameraController::FollowMovement() const {
    return *m_Camera->Self().Get<FollowPawnCameraMovement>();
}

bool CameraController::IsCameraAnimationRunning() const {
    return m_ActiveAnimation && m_ActiveAnimation->IsRunning();
}

bool CameraController::IsCameraInTransition() const {
    return EasedMovement().IsRunning() || FollowMovement().IsRunning() || m_ActiveSplineAnimation;
}

bool CameraController::IsCameraApproaching() const {
    return FollowMovement().IsApproaching();
}

float CameraController::TimeAlongSpline() const {
    return m_ActiveSplineAnimation ? m_ActiveSplineAnimation->TimeAlongSpline() : 0;
}

CameraLocator& CameraController::GetLocatorById(std::string_view locatorId) const {
    return FindById(m_Locators, &CameraLocator::LocatorId, locatorId, "CameraLocator");
}

// The eased move is stopped first, or its next frame would overwrite the snapped pose. The parent
// is set before the local pose, because position and rotation are meant in the new parent's space.
void CameraController::SnapCamera(Object& parent, Vec3 position, const Quat& rotation) {
    EasedMovement().StopMovement();
    m_Camera->Self().SetParent(&parent, Keep::LocalPose);
    m_Camera->Self().SetLocalPosition(position);
    m_Camera->Self().SetLocalRotation(rotation);
}

void CameraController::MoveToLocator(CameraLocator& locator, Transition transition, float durationInSec) {
    if (transition == Transition::None)
        SnapCamera(locator.Self(), Vec3(0), m_CameraOwnRotation);
    else
        EasedMovement().StartMovement(locator, durationInSec, transition);
}

void CameraController::MoveToLocator(std::string_view locatorId, Transition transition, float durationInSec) {
    MoveToLocator(GetLocatorById(locatorId), transition, durationInSec);
}

void CameraController::MoveToObject(Object& targetObject, const CameraLocator& locatorOffset, Transition transition,
                                    float durationInSec) {
    const Object& offset = locatorOffset.Self();
    // When snapping, the locator's local position becomes the camera's local position under the
    // target. The locator's own turn is multiplied on the right, so it acts on a camera that
    // already looks down; an unturned locator leaves the plain downward view.
    if (transition == Transition::None)
        SnapCamera(targetObject, offset.LocalPosition(), m_CameraOwnRotation * offset.LocalRotation());
    else
        EasedMovement().StartMovement(targetObject, locatorOffset, durationInSec, transition);
}

void CameraController::MoveToObject(Object& targetObject, std::string_view locatorId, Transition transition,
                                    float durationInSec) {
    MoveToObject(targetObject, GetLocatorById(locatorId), transition, durationInSec);
}

void CameraController::MoveToPawn(Board::Pawn& pawn, Transition transition, float durationInSec) {
    MoveToObject(pawn.Self(), kGridLocator, transition, durationInSec);
}

void CameraController::MoveToPawnOfPlayer(int playerId, Transition transition, float durationInSec) {
    if (const auto pawn = MainController::InGameBoardController()->GetPawnOfPlayer(playerId))
        MoveToPawn(*pawn, transition, durationInSec);
}

void CameraController::FollowPawn(Board::Pawn& pawn, std::string_view distanceLocatorId, Ref<Board::Room> targetRoom) {
    FollowMovement().StartMovement(&pawn, &GetLocatorById(distanceLocatorId), targetRoom);
    // An eased move and a chase write to the same camera, so the eased one has to end here.
    EasedMovement().StopMovement();
    // As the pawn's child the camera would swing round with each of its turns.
    m_Camera->Self().SetParent(&Self());
}

// Unlike MoveToPawnOfPlayer, which does nothing for a player without a pawn, this throws. The
// location does not steer the camera directly; it only picks the room that is handed to the chase.
void CameraController::FollowPawnOfPlayer(int playerId, TileLocation location) {
    const Board::BoardController& board = *MainController::InGameBoardController();
    const Ref<Board::Pawn> pawn = board.GetPawnOfPlayer(playerId);
    if (!pawn)
        throw std::invalid_argument("[CameraController] Failed to follow pawn of player. Player id is invalid.");
    FollowPawn(*pawn, kGridLocator, board.GetRoomOfTile(board.GetBoardTile(location)));
}

void CameraController::StopFollowPawn() {
    FollowMovement().StopMovement();
}

// The list from OnCreated is reused unless it is empty or the caller asks for a new search. An
// animation that was loaded later is therefore found only with fetchNewAnimations, or while the
// list holds nothing.
CameraAnimation& CameraController::GetAnimationById(std::string_view animationId, bool fetchNewAnimations) {
    if (fetchNewAnimations || m_Animations.empty())
        m_Animations = Scenes::FindAll<CameraAnimation>();
    return FindById(m_Animations, &CameraAnimation::AnimationId, animationId, "CameraAnimation");
}

void CameraController::RunAnimation(std::string_view animationId, CamAnimInTransition inTransition,
                                    CamAnimOutTransition outTransition, bool fetchNewAnimations) {
    RunAnimation(&GetAnimationById(animationId, fetchNewAnimations), inTransition, outTransition);
}

void CameraController::RunAnimation(Ref<CameraAnimation> animation, CamAnimInTransition inTransition,
                                    CamAnimOutTransition outTransition) {
    if (!animation)
        return;
    // The running animation must end before the new one is recorded. If both are the same rig, its
    // stop also removes the old handler, so that the handler added below is not doubled.
    StopCurrentAnimation();
    m_ActiveAnimation = animation;
    animation->OnFinished().Add({this, &CameraController::OnCamAnimationFinished});
    // The main camera is both the previous and the next one: it goes dark while the rig plays and
    // then carries on from the pose the rig reached.
    animation->StartAnimation(m_Camera, inTransition, outTransition, m_Camera);
}

void CameraController::StopCurrentAnimation() {
    // The member is emptied before the stop, because StopAnimation raises OnFinished, whose
    // handler looks at m_ActiveAnimation.
    if (const Ref<CameraAnimation> animation = std::exchange(m_ActiveAnimation, nullptr))
        animation->StopAnimation();
}

// Another animation may have become the active one by now, so the member is cleared only on a
// match. The handler is removed in either case, since RunAnimation adds it anew for each run.
void CameraController::OnCamAnimationFinished(CameraAnimation& animation) {
    if (&animation == m_ActiveAnimation.Get())
        m_ActiveAnimation = nullptr;
    animation.OnFinished().Remove({this, &CameraController::OnCamAnimationFinished});
}

Dravik::FollowSpline& CameraController::GetSplineById(std::string_view splineId) const {
    return FindById(m_Splines, &Dravik::FollowSpline::SplineId, splineId, "Spline with id");
}

void CameraController::FollowSpline(std::string_view splineId, Transition transition, float durationInSec) {
    FollowSpline(GetSplineById(splineId), transition, durationInSec);
}

void CameraController::FollowSpline(Dravik::FollowSpline& spline, Transition transition, float durationInSec) {
    // Two splines must not drive the camera together, so the earlier one is stopped before its
    // reference is replaced.
    if (m_ActiveSplineAnimation)
        m_ActiveSplineAnimation->StopMovement();
    m_ActiveSplineAnimation = &spline;
    spline.StartMovement(*m_Camera, durationInSec, transition);
}

} // namespace KVB::Dravik::Cameras
