/*
 * Runs the dice on the board from being held ready to showing their result. `Show` stores the
 * faces and places the dice, a tap, a flick or the roll event then leads to `Roll`, and from there
 * the animation's events drive the state: rolling, faces set to the final ones, result shown.
 * Nothing here decides the outcome, since `Roll` only starts the animation. Visibility and charge
 * are kept in fields and passed to the animator in `OnFrame`, whereas triggers go to it at once.
 */
#include "board/dice/DiceController.h"

#include "board/BoardController.h"
#include "board/RoomConnection.h"
#include "board/pawns/Pawn.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "kit/EventManager.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik::Board {

namespace {

// A press shorter than this rolls whatever its charge. One of 0.4 seconds needs a charge above
// `kFlickCharge`, and one of 0.6 seconds never rolls.
constexpr float kTapSeconds = 0.2f;
constexpr float kFlickSeconds = 0.5f;
constexpr float kFlickCharge = 0.3f;
// Below `kFlickCharge`, so that holding a die without moving the pointer does not count as a
// flick.
constexpr float kLeastHeldCharge = 0.1f;
// Scales pointer travel, as a share of the screen's height, times the frame's seconds: a rise of
// 0.06 in a frame of 1/60 second adds 0.06 / 60 * 100 = 0.1.
constexpr float kChargeGain = 100;

/// Where the dice wait to be thrown and where they come to rest, in the rig's own space, as their clips have them.
constexpr std::array kDiceSpots{Vec3(-2.1f, 2.6f, -7), Vec3(2.1f, 2.6f, -7.3f), Vec3(-2, 1.3f, 0.6f),
                                Vec3(2, 1.3f, -0.3f)};
/// Half a die's width, turned as it may lie, in the world.
constexpr float kDieReach = 2;
/// How much a pawn or a hatch adds to that.
constexpr float kKeptReach = 0.4f;
/// In canvas units: what the players' panels take at the top and the bottom of the screen.
constexpr float kPanels = 270;

/// Where on the screen to try the dice, as shares of the part between the panels, after their usual place.
constexpr std::array kPlacesToTry{Vec2(0.5f, 0.3f),  Vec2(0.3f, 0.3f),  Vec2(0.7f, 0.3f),
                                  Vec2(0.5f, 0.15f), Vec2(0.3f, 0.15f), Vec2(0.7f, 0.15f),
                                  Vec2(0.5f, 0.45f), Vec2(0.3f, 0.45f), Vec2(0.7f, 0.45f)};

} // namespace

REGISTER_TYPE(DiceController);

void DiceController::Describe(Fields<DiceController>& fields) {
    // Must be set, because `OnCreated` reads its position without a check.
    fields.Add("m_LocalPlayerLocation", &DiceController::m_LocalPlayerLocation).Required();
    fields.Add("m_OtherPlayerLocation", &DiceController::m_OtherPlayerLocation).Required();
    fields.Add("m_DiceSFX", &DiceController::m_DiceSFX);
    // After the dice, which find their models when they are created.
    fields.Turn(1);
}

// Throws if the rig has no animator or no `DiceAnimationController`, as nothing could be shown
// without them. The audio source may be missing; `Roll` checks for it.
void DiceController::OnCreated() {
    m_DiceAnimator = Self().FindInChildren<Animator>();
    if (!m_DiceAnimator)
        throw InvalidGameObjectException("Animator is missing on object!");
    m_DiceAnimationController = Self().FindInChildren<DiceAnimationController>();
    if (!m_DiceAnimationController)
        throw InvalidGameObjectException("DiceAnimationController is missing on object!");
    m_AudioSource = Self().Get<AudioSource>();
    // Remembered before `KeepClearOfThePawns` first moves the location, so that every later search
    // starts from the same place.
    m_LocalPlayerPlace = m_LocalPlayerLocation->LocalPosition();

    m_DiceAnimator->SetBool("Visible", false);
    m_DiceAnimationController->OnDiceRolledOnTheBoard.Add({this, &DiceController::OnDiceRolledOnTheBoard});
    m_DiceAnimationController->OnDiceChangeFacesToFinal.Add({this, &DiceController::OnDiceChangeFacesToFinal});
    m_DiceAnimationController->OnDiceResultShown.Add({this, &DiceController::OnDiceResultShown});

    m_Dice = Self().FindAllInChildren<Dravik::Dice>();
    for (const auto& die : m_Dice)
        die->SetListener(this);
    Randomize();
}

void DiceController::OnFirstFrame() {
    Bus().RegisterListener("RollDiceEvent", {this, &DiceController::OnRollDiceEvent});
}

void DiceController::Stop() {
    Bus().UnregisterListener("RollDiceEvent", {this, &DiceController::OnRollDiceEvent});
}

void DiceController::OnDestroyed() {
    Stop();
}

void DiceController::OnFrame() {
    // The animator hears of visibility only when it differs from what it was last told, so a
    // `Hide` and a `Show` between two frames cancel out.
    if (m_IsVisible != m_AnimatorVisibilityState) {
        m_AnimatorVisibilityState = m_IsVisible;
        m_DiceAnimator->SetBool("Visible", m_IsVisible);
    }
    UpdateCharge();
    m_DiceAnimator->SetFloat("PrepareTime", m_CurrentDicePrepareState);
}

// Turns the pointer's upward travel into charge while a die is pressed, and halves the charge each
// frame otherwise, as in 0.8, 0.4, 0.2.
void DiceController::UpdateCharge() {
    // A die that is hidden under the finger never reports its release.
    if (!Input::IsDown())
        m_IsPressingDice = 0;
    if (m_IsPressingDice == 0) {
        m_CurrentDicePrepareState /= 2;
        m_TimePressing = 0;
        return;
    }

    const float height = Input::Position().y / Screen::Size().y;
    // The first frame of a press only records the height. Measuring from the position left by an
    // earlier press would make the charge jump.
    if (m_TimePressing > 0) {
        const float gain = (height - m_LastPointerPosition) * Time::Delta() * kChargeGain;
        m_CurrentDicePrepareState = std::clamp(m_CurrentDicePrepareState + gain, kLeastHeldCharge, 1.0f);
    }
    m_LastPointerPosition = height;
    m_TimePressing += Time::Delta();
}

void DiceController::ReleaseDice() {
    // `UpdateCharge` may already have set the count to zero, so it must not drop below that.
    m_IsPressingDice = std::max(m_IsPressingDice - 1, 0);
    // Relies on the time and charge left by the last `OnFrame`, as `UpdateCharge` clears the time
    // once no die is pressed.
    const bool isTap = m_TimePressing < kTapSeconds;
    const bool isFlick = m_TimePressing < kFlickSeconds && m_CurrentDicePrepareState > kFlickCharge;
    // While the result is shown, any release means going on, however long the press was and
    // whoever threw.
    if (m_State == DiceState::DicesShown)
        m_IsUserTriggerFinish = true;
    else if (m_IsInteractable && (isTap || isFlick))
        Roll();
}

void DiceController::Show(std::span<const int> values, bool isLocalPlayer) {
    // The dice take their place from the new parent, so this comes before `KeepClearOfThePawns`,
    // which works out where they are in the world. The tutorial hand is aimed after both and so
    // points at the die's final place.
    Self().SetParent(isLocalPlayer ? m_LocalPlayerLocation : m_OtherPlayerLocation, Keep::LocalPose);
    if (isLocalPlayer)
        KeepClearOfThePawns();
    if (const auto match = MainController::GameController(); match && isLocalPlayer) {
        match->FTUEHandController()->ShowFTUEHand("FH_Dice");
        if (const Ref<Camera> camera = Camera::Main())
            match->FTUEHandController()->SetHandScreenPosition(
                Vec2(camera->WorldToScreen(Self().ToWorld(kDiceSpots[1]))));
        match->FTUEController()->ShowBanner("DiceInstructions");
    }
    m_DiceAnimator->SetBool("IsLocalPlayer", isLocalPlayer);
    m_IsVisible = true;
    m_IsFacesChangedToFinal = false;
    m_IsUserTriggerFinish = false;
    m_State = DiceState::ShowingDice;
    m_CurrentDicePrepareState = 0;
    m_IsInteractable = isLocalPlayer;

    // The faces are copied, so the caller's values need not outlive the call. With a wrong count
    // the earlier faces stay, which keeps `m_Faces` either empty or as long as `m_Dice`.
    if (values.size() == m_Dice.size())
        m_Faces.assign(values.begin(), values.end());
    else
        Log::Error("[DiceController] Cannot initialise dice faces. Wrong number of values!");
}

// Empty when there is no board or the local player has no pawn on it, which tells
// `KeepClearOfThePawns` to leave the dice at their usual place.
DiceController::KeptInView DiceController::WhatToKeepInView() const {
    const Ref<BoardController> board = MainController::InGameBoardController();
    const GameSettings& settings = MainController::GameSettings();
    const Ref<Pawn> mine = board ? board->GetPawnOfPlayer(settings.GetLocalPlayerId()) : nullptr;
    if (!mine)
        return {};
    // The middle of a pawn, which stands a little above the floor.
    const auto middleOf = [](const Pawn& pawn) { return pawn.Self().Position() + Vec3(0, 0.6f, 0); };
    KeptInView kept{.own = {middleOf(*mine)}};
    for (const int player : settings.GetPlayerIds())
        if (const Ref<Pawn> pawn = board->GetPawnOfPlayer(player); pawn && pawn != mine)
            kept.others.push_back(middleOf(*pawn));
    for (const Ref<Room>& room : board->GetAllRooms())
        for (const Ref<SecretPassage>& hatch : room->Self().FindAllInChildren<SecretPassage>(Search::All))
            (room == mine->CurrentRoom() ? kept.own : kept.others).push_back(hatch->Self().Position());
    return kept;
}

// Collects the shifts that would move the dice to a number of places on the screen, tests each
// with `fits` and applies the first that passes. If none does, the dice stay at their usual place.
void DiceController::KeepClearOfThePawns() {
    // Undoes the shift of an earlier roll first; the positions below are all measured from the
    // usual place, and shifts would otherwise add up.
    m_LocalPlayerLocation->SetLocalPosition(m_LocalPlayerPlace);
    const Ref<Camera> camera = Camera::Main();
    const KeptInView kept = WhatToKeepInView();
    if (!camera || kept.own.empty() || !m_LocalPlayerLocation->Parent())
        return;
    const auto onScreen = [&](Vec3 world) { return Vec2(camera->WorldToScreen(world)); };
    const float panels = kPanels * Screen::PixelsPerCanvasUnit();
    // The margin counts inwards from the sides and from the panels. On a screen 1080 pixels high
    // with panels of 135, a margin of 40 allows heights from 175 to 905.
    const auto isBetweenThePanels = [&](Vec2 point, float margin) {
        return point.x >= margin && point.x <= Screen::Size().x - margin && point.y >= panels + margin &&
               point.y <= Screen::Size().y - panels - margin;
    };
    std::vector<Vec2> own;
    std::ranges::transform(kept.own, std::back_inserter(own), onScreen);
    // The player's own things count wherever they are, the others only if they can be seen between
    // the panels.
    std::vector<Vec2> everything = own;
    for (const Vec3& other : kept.others)
        if (const Vec2 point = onScreen(other); isBetweenThePanels(point, 0))
            everything.push_back(point);
    // A die hangs over the water or the grounds wherever a corner of it is off the cells that the plan draws.
    const Ref<BoardController> board = MainController::InGameBoardController();
    // The board exists here, as `kept.own` would be empty without one. The die's centre and four
    // corners, one unit out each way, must all lie on drawn cells.
    const auto isOverTheBoard = [&](Vec3 die) {
        constexpr float kHalf = kDieReach / 2;
        for (const Vec3& corner :
             {Vec3(0), Vec3(-kHalf, 0, -kHalf), Vec3(kHalf, 0, -kHalf), Vec3(-kHalf, 0, kHalf), Vec3(kHalf, 0, kHalf)})
            if (!board->IsDrawn(TileLocationOf(die + corner)))
                return false;
        return true;
    };
    // Tests all four spots, so the dice hide nothing either while they wait or where they come to
    // rest.
    const auto fits = [&](Vec3 shift, std::span<const Vec2> spots, bool onTheBoard) {
        for (const Vec3& spot : kDiceSpots) {
            const Vec3 die = Self().ToWorld(spot) + shift;
            if (onTheBoard && !isOverTheBoard(die))
                return false;
            const Vec2 centre = onScreen(die);
            // The die's reach in pixels at its own distance from the camera. With a reach of 50, a
            // kept point must be at least 1.4 * 50 = 70 pixels from the die's centre.
            const float reach = glm::distance(centre, onScreen(die + Vec3(kDieReach, 0, 0)));
            if (!isBetweenThePanels(centre, reach))
                return false;
            for (const Vec2& kept : spots)
                if (glm::distance(kept, centre) < (1 + kKeptReach) * reach)
                    return false;
        }
        return true;
    };

    // The shifts that bring the waiting dice to each place on the screen, across the floor.
    const Vec3 waiting = (Self().ToWorld(kDiceSpots[0]) + Self().ToWorld(kDiceSpots[1])) / 2.0f;
    // No shift at all is tried first, so the usual place wins whenever it fits.
    std::vector<Vec3> shifts{Vec3(0)};
    const Vec2 area(Screen::Size().x, Screen::Size().y - 2 * panels);
    // After the favourite places, a finer net: a crowded board on a tall or a wide screen may leave a place clear of
    // the pawns and over the board only between them.
    std::vector<Vec2> places(kPlacesToTry.begin(), kPlacesToTry.end());
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            places.emplace_back(0.2f + column * 0.1f, 0.1f + row * 0.1f);
    for (const Vec2& share : places) {
        // With a screen of 1000 by 2000 pixels and panels of 200, the share (0.5, 0.3) is the
        // point (500, 200 + 0.3 * 1600) = (500, 680).
        const Ray ray = camera->ScreenToRay(Vec2(0, panels) + share * area);
        // Only a ray that clearly points down is used; a level one would divide by almost zero.
        if (ray.direction.y < -1e-3f) {
            // Follows the ray to the height at which the dice wait. From a camera at 19 with a
            // downward slope of 0.8, dice at 3 are met after (3 - 19) / -0.8 = 20 units. The shift
            // itself leaves the height alone.
            const Vec3 there = ray.At((waiting.y - ray.origin.y) / ray.direction.y);
            shifts.emplace_back(there.x - waiting.x, 0, there.z - waiting.z);
        }
    }
    // Four rounds follow, and being clear of everything outranks being over the board: a place off
    // the board that hides nothing beats one on it that hides another player's pawn.
    const Object& parent = *m_LocalPlayerLocation->Parent();
    // Clear of everything, or failing that of the player's own things; over the board where any such place is.
    for (const std::vector<Vec2>* spots : {&everything, &own})
        for (const bool onTheBoard : {true, false})
            for (const Vec3& shift : shifts)
                if (fits(shift, *spots, onTheBoard)) {
                    // The shift is in world space but the position is local to the parent. Taking
                    // the difference of two converted points cancels the parent's own position and
                    // leaves its rotation and scale.
                    m_LocalPlayerLocation->SetLocalPosition(m_LocalPlayerPlace + parent.ToLocal(waiting + shift) -
                                                            parent.ToLocal(waiting));
                    return;
                }
}

bool DiceController::IsPrepared() const {
    // During a transition the current state may still be a preparing one although the throw has
    // begun, so transitions are ruled out too.
    const AnimatorState state = m_DiceAnimator->CurrentState();
    return !m_DiceAnimator->IsInTransition() && (state.Is("Preparing") || state.Is("OthersArePreparing"));
}

bool DiceController::Roll() {
    if (!IsPrepared()) {
        Log::Warning("[DiceController] Failed to roll the dice. Wrong animation state!");
        return false;
    }
    SetTrigger("Flick");
    if (m_AudioSource && !m_DiceSFX.empty())
        m_AudioSource->PlayOneShot(Random().Pick(m_DiceSFX));
    if (const auto match = MainController::GameController())
        match->FTUEHandController()->HideFTUEHand();
    return true;
}

void DiceController::Finish() {
    // The next state counts as well, so that a result can be taken away while the animator is
    // still moving into `Showing`. In any other state the dice stay visible.
    if (m_DiceAnimator->CurrentState().Is("Showing") || m_DiceAnimator->NextState().Is("Showing")) {
        SetTrigger("Finish");
        m_IsVisible = false;
    } else {
        Log::Error("[DiceController] Failed to finish dice. [Showing] state required!");
    }
    // Checked in both cases: without that event the dice would have shown faces other than the
    // rolled ones. `Show` clears the flag for each roll.
    if (!m_IsFacesChangedToFinal)
        throw InvalidAnimationException("Missing animation event to trigger final dice face change!");
}

// Works in any animation state, unlike `Finish`, and also resets `m_State`.
void DiceController::Hide() {
    m_IsVisible = false;
    m_State = DiceState::Undefined;
}

void DiceController::Randomize() {
    // `Range` excludes its upper bound, so this gives 1 to 6.
    for (const auto& die : m_Dice)
        die->SetFace(Random().Range(1, Dravik::Dice::kFaces + 1));
}

void DiceController::SetTrigger(std::string_view name) {
    // Leaves at most one trigger waiting, so that a `Flick` not yet used cannot start a throw
    // after an `Invalidate`.
    for (const std::string_view trigger : {"Invalidate", "Flick", "Finish"})
        m_DiceAnimator->ResetTrigger(trigger);
    m_DiceAnimator->SetTrigger(name);
}

void DiceController::OnRollDiceEvent() {
    if (m_IsInteractable)
        Roll();
}

void DiceController::OnDiceRolledOnTheBoard() {
    // A second release before the animator left its preparing state may have set the trigger
    // again; left alone, it could start another throw later.
    m_DiceAnimator->ResetTrigger("Flick");
    Bus().SendEvent("DiceStartedRollingEvent");
    m_State = DiceState::RollingDice;
}

void DiceController::OnDiceChangeFacesToFinal() {
    m_IsFacesChangedToFinal = true;
    // Every index fits `m_Dice`, because `Show` stores faces only when the counts match.
    for (std::size_t i = 0; i < m_Faces.size(); ++i)
        m_Dice[i]->SetFace(m_Faces[i]);
}

void DiceController::OnDiceResultShown() {
    m_DiceAnimator->ResetTrigger("Flick");
    m_State = DiceState::DicesShown;
}

} // namespace KVB::Dravik::Board
