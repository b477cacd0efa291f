/*
 * Advances the pawn's movement state once a frame. Hops run on a clock from a stored start
 * position, so PrepareHopTo must come before each new target. m_bCanMove is the gate shared with
 * the animator: setting a start or end trigger closes it, and the hop events open it again. A
 * secret passage runs from GotoSecretPassage through entering, travelling and leaving to
 * EnterRoom, with animation callbacks ending the entering and leaving stages. Both kinds of
 * shortcut finish with HopToSeat.
 */
#include "board/pawns/Pawn.h"

#include "ai/Config.h"
#include "board/BoardController.h"
#include "board/RoomConnection.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"

namespace KVB::Dravik::Board {

namespace {

constexpr float kLargeHopDistance = 2.9f;
constexpr float kMediumHopDistance = 0.7f;
constexpr float kLargeHopSpeed = 8;

/// The cosine of the angle within which a pawn counts as facing its target.
constexpr float kFacing = 0.995f;

} // namespace

void Pawn::OnFrame() {
    switch (m_MoveState) {
    case MovementState::MovingOnGrid:
    case MovementState::ExitingRoomToGrid: UpdateMoveWithGridPath(); break;
    case MovementState::EnterRoom: UpdateEnteringRoom(); break;
    case MovementState::TravelToOtherSecretPassage: UpdateTravelToOtherPassage(); break;
    case MovementState::GotoSecretPassage:
        if (UpdateMoveTowardsTargetUsingSecretPassage(m_UsingSecretPassage->Self().Position(), m_Speed))
            BeginEnteringSecretPassage();
        break;
    case MovementState::ExitingRoomToRoomConnection:
        if (UpdateMoveTowardsTarget(m_UsingRoomConnection->Self().Position(), m_Speed)) {
            m_UsingRoomConnection = nullptr;
            HopToSeat();
        }
        break;
    case MovementState::WaitingForAnimToComplete:
        if (m_bCanMove)
            GotoIdle();
        break;
    // EnterSecretPassage and ExitSecretPassage do nothing here, as their animation callbacks move
    // the pawn on.
    default: break;
    }
}

void Pawn::ResetTriggers() {
    // Cleared both here and in the animator, so that a trigger of the old hop cannot fire during
    // the next one.
    m_moveAnimToPlay = m_moveAnimTravelToPlay = m_moveAnimEndToPlay = {};
    for (const std::string_view trigger :
         {"SmallHop", "SmallHopTravel", "SmallHopEnd", "LargeHop", "LargeHopTravel", "LargeHopEnd"})
        m_Animator->ResetTrigger(trigger);
    m_Animator->Play("Idle");

    // That has cut short whatever the pawn was waiting for.
    m_bCanMove = true;
    if (m_IsAscendingStaircase)
        OnStaircaseAscendedAnimation();
}

// Picks the style of a hop by its length. A distance of 3 gives the LargeHop triggers at speed 8
// with no added arc, 1 gives an arc of 0.5 at walking speed, and 0.5 gives a flat slide.
void Pawn::SetUpAnimations(float distance) {
    const bool isLarge = distance > kLargeHopDistance;
    m_moveAnimToPlay = isLarge ? "LargeHop" : "";
    m_moveAnimTravelToPlay = isLarge ? "LargeHopTravel" : "";
    m_moveAnimEndToPlay = isLarge ? "LargeHopEnd" : "";
    m_hopHeight = !isLarge && distance > kMediumHopDistance ? m_shortHopHeight : 0;
    m_Speed = isLarge ? kLargeHopSpeed : kWalkingSpeed;
    m_pawnCurrentMoveTime = 0;
}

void Pawn::PrepareHopTo(Vec3 target) {
    m_pawnMoveStartPosition = WorldLocation();
    SetUpAnimations(glm::distance(m_pawnMoveStartPosition, target));
}

// Needs the locator set by TakeSeat.
void Pawn::HopToSeat() {
    PrepareHopTo(m_RoomPawnLocator->WorldLocation());
    m_MoveState = MovementState::EnterRoom;
}

float Pawn::GetHopHeight(float normalisedTime, float maxHeight) {
    // A parabola that is zero at both ends and highest halfway: with a maximum of 0.5, a time of
    // 0.25 gives 0.5 * (1 - 0.25) = 0.375.
    const float fromPeak = 2 * normalisedTime - 1;
    return maxHeight * (1 - fromPeak * fromPeak);
}

bool Pawn::UpdateMoveTowardsTarget(Vec3 target, float speed) {
    if (!m_bCanMove)
        return false;
    if (AI::Config::IsPureAI) {
        SetWorldLocation(target);
        return true;
    }

    // The clock stands still while the start trigger is pending. The first frame of a large hop
    // sets that trigger and holds the pawn at its start; time runs once OnHopStarted has released
    // it.
    if (m_moveAnimToPlay.empty())
        m_pawnCurrentMoveTime += Time::Delta();
    const float duration = glm::distance(m_pawnMoveStartPosition, target) / speed;
    // A distance of 4 at speed 8 takes half a second. A zero distance has a duration of 0 and
    // arrives here, before the division below.
    if (m_pawnCurrentMoveTime >= duration) {
        SetWorldLocation(target);
        // Arrival is reported at once, but a large hop still holds the pawn until OnHopComplete.
        HoldFor(m_moveAnimEndToPlay);
        return true;
    }

    HoldFor(m_moveAnimToPlay);
    const float progress = m_pawnCurrentMoveTime / duration;
    SetWorldLocation(Lerp(m_pawnMoveStartPosition, target, progress) + kUp * GetHopHeight(progress, m_hopHeight));
    return false;
}

/// Sets a pending trigger, and holds the pawn until the animator reports back.
void Pawn::HoldFor(std::string_view& trigger) {
    if (trigger.empty())
        return;
    m_bCanMove = false;
    // The exchange empties the caller's field, so each trigger is set once per hop.
    m_Animator->SetTrigger(std::exchange(trigger, {}));
}

void Pawn::OnHopStartedComplete() {
    m_bCanMove = true;
    // An event that comes after the move has ended releases the hold but plays nothing.
    if (!IsMoving())
        return;
    PlayOneOf(m_SlideSFX);
    if (!m_moveAnimTravelToPlay.empty())
        m_Animator->SetTrigger(m_moveAnimTravelToPlay);
}

void Pawn::PlayOneOf(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (m_AudioSource && !clips.empty())
        m_AudioSource->PlayOneShot(Random().Pick(clips));
}

bool Pawn::UpdateMoveTowardsTargetUsingSecretPassage(Vec3 target, float speed) {
    if (AI::Config::IsPureAI) {
        SetWorldLocation(target);
        return true;
    }
    // Measured before the step, so arrival is reported one frame late: from 0.05 away a step of
    // 0.1 lands on the target and returns false, and the next call returns true.
    const float distance = glm::distance(WorldLocation(), target);
    SetWorldLocation(MoveTowards(WorldLocation(), target, speed * Time::Delta()));
    return distance <= m_MinDistanceToTargetTile;
}

void Pawn::PawnRotation(Vec3 target) {
    const Vec3 direction = Normalised((target - WorldLocation()) * Vec3(1, 0, 1));
    // Cleared before the early return, so a target straight above or below does not block the
    // walk.
    m_bRotating = false;
    if (direction == Vec3(0))
        return;

    // About the upright axis alone, so that an about-turn cannot tip the pawn over.
    const Vec3 facing = Self().Forward();
    const float heading = std::atan2(facing.x, facing.z);
    // The remainder picks the shorter way round: from 170 to -170 degrees the difference of -340
    // becomes a turn of 20.
    const float turn = std::remainder(std::atan2(direction.x, direction.z) - heading, 2 * kPi);
    Self().SetRotation(AngleAxis(glm::degrees(heading + MoveTowards(0, turn, m_rotationSpeed * Time::Delta())), kUp));
    // The limit of 0.995 allows about 5.7 degrees, so the pawn need not face its target exactly.
    m_bRotating = glm::dot(Self().Forward(), direction) < kFacing;
}

void Pawn::UpdateMoveWithGridPath() {
    if (!m_bCanMove)
        return;
    if (m_CurrentPathNode >= m_Path.size())
        return GotoIdle();

    // Held as a copy because OnPawnEntered can lead into a room, which clears m_Path.
    const Ref<BoardTile> tile = m_Path[m_CurrentPathNode];
    PawnRotation(tile->WorldLocation());
    // While the pawn is still turning the move is not called, so the hop's clock does not run.
    if (m_bRotating || !UpdateMoveTowardsTarget(tile->WorldLocation(), m_Speed))
        return;

    // At a door this can switch the state to EnterRoom and prepare the hop to the seat. The lines
    // after it must therefore cope with an empty path.
    tile->OnPawnEntered(m_PawnId);
    m_pawnMoveStartPosition = tile->WorldLocation();
    CalculateNextPathNode();
    m_pawnCurrentMoveTime = 0;
    PlayOneOf(m_HopSFX);
}

// Merges a straight run into one hop. On (0,0), (1,0), (2,0), (2,1), a pawn that has reached the
// first tile heads for (2,0), since (2,1) shares neither x nor y with the start. The tiles hopped
// over get no OnPawnEntered.
void Pawn::CalculateNextPathNode() {
    const std::size_t reached = m_CurrentPathNode++;
    if (m_Path.empty() || s_bUseSingleStepMove) {
        // With an empty path this height stays for the hop to the seat. In single-step mode
        // PrepareHopTo sets it anew if a tile is left.
        m_hopHeight = m_shortHopHeight;
    } else {
        const TileLocation from = m_Path[reached]->Location();
        const auto isInLine = [&](TileLocation tile) { return tile.x == from.x || tile.y == from.y; };
        while (m_CurrentPathNode + 1 < m_Path.size() && isInLine(m_Path[m_CurrentPathNode]->Location()) &&
               isInLine(m_Path[m_CurrentPathNode + 1]->Location()))
            ++m_CurrentPathNode;
    }
    if (m_CurrentPathNode < m_Path.size())
        PrepareHopTo(m_Path[m_CurrentPathNode]->WorldLocation());
}

float Pawn::TravelDistance() const {
    if (!IsMoving() || m_CurrentPathNode >= m_Path.size())
        return 0;
    // Counts each tile after the current target as 1: with six tiles, target 2 and 1.5 left to it,
    // the result is 1.5 + 3 = 4.5.
    return glm::distance(WorldLocation(), m_Path[m_CurrentPathNode]->WorldLocation()) +
           static_cast<float>(m_Path.size() - m_CurrentPathNode - 1);
}

void Pawn::UpdateEnteringRoom() {
    if (!m_bCanMove)
        return;
    const Vec3 seat = m_RoomPawnLocator->WorldLocation();
    // Unlike on the grid, the pawn turns while it hops and does not wait to face the seat.
    PawnRotation(seat);
    if (UpdateMoveTowardsTarget(seat, m_Speed))
        m_MoveState = MovementState::WaitingForAnimToComplete;
}

void Pawn::BeginEnteringSecretPassage() {
    Self().SetRotation(m_UsingSecretPassage->Self().Rotation());
    SetWorldLocation(m_UsingSecretPassage->Self().Position());
    m_Animator->SetBool("EnterSecretPassage", true);
    m_Animator->SetBool("ExitSecretPassage", false);
    m_MoveState = MovementState::EnterSecretPassage;
}

void Pawn::OnSecretPassageEnteredInAnimation() {
    if (m_MoveState == MovementState::EnterSecretPassage)
        BeginTravelToOtherPassage();
    else
        Log::Error("[Pawn] Callback 'OnSecretPassageEnteredInAnimation' triggered while invalid state. ");
}

void Pawn::BeginTravelToOtherPassage() {
    m_UsingSecretPassage->m_OnPawnBelow();
    m_TimeBetweenSecretPassages = 0;
    ShowToken(false);
    m_MoveState = MovementState::TravelToOtherSecretPassage;
}

void Pawn::UpdateTravelToOtherPassage() {
    // m_Room has been the destination since UseSecretPassage, and the entrance stays in
    // m_UsingSecretPassage until arrival.
    const Ref<SecretPassage> exit = m_UsingSecretPassage->GetOppositePassage(*m_Room);
    const Vec3 from = m_UsingSecretPassage->Self().Position();
    const Vec3 to = exit->Self().Position();
    const bool hasArrived = UpdateMoveTowardsTargetUsingSecretPassage(to, m_VelocityBetweenSecretPassage);
    // The share of the way covered: 3 from the entrance with the passages 12 apart gives 0.25.
    m_TimeBetweenSecretPassages = InverseLerp(0, glm::distance(from, to), glm::distance(from, WorldLocation()));
    if (hasArrived) {
        // Called on the entrance, the same passage that got m_OnPawnBelow, before the exit
        // replaces it.
        m_UsingSecretPassage->m_OnPawnOut();
        m_UsingSecretPassage = exit;
        BeginExitingSecretPassage();
    }
}

void Pawn::BeginExitingSecretPassage() {
    m_TimeBetweenSecretPassages = 1;
    ShowToken(true);
    // Half a turn against the exit's own rotation, whereas on entering the pawn takes the
    // passage's rotation as it is.
    Self().SetRotation(AngleAxis(180, kUp) * m_UsingSecretPassage->Self().Rotation());
    m_Animator->SetBool("EnterSecretPassage", false);
    m_Animator->SetBool("ExitSecretPassage", true);
    m_MoveState = MovementState::ExitSecretPassage;
}

void Pawn::OnSecretPassageExitedInAnimation() {
    // A callback that arrives in another state, such as after a new move, is logged and does not
    // advance the pawn.
    if (m_MoveState == MovementState::ExitSecretPassage)
        BeginEnterRoomFromSecretPassage();
    else
        Log::Error("[Pawn] Callback 'OnSecretPassageExitedInAnimation' triggered while invalid state. ");
}

void Pawn::BeginEnterRoomFromSecretPassage() {
    m_TimeBetweenSecretPassages = 0;
    m_UsingSecretPassage = nullptr;
    HopToSeat();
}

void Pawn::ShowToken(bool shown) {
    // Switches the renderer and not the object, so OnFrame goes on moving the hidden pawn.
    if (const auto token = Self().FindInChildren<MeshRenderer>(Search::All))
        token->SetEnabled(shown);
}

} // namespace KVB::Dravik::Board
