#include "board/dice/DiceController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "game/GameController.h"
#include "kit/EventManager.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik::Board {

namespace {

constexpr float kTapSeconds = 0.2f;
constexpr float kFlickSeconds = 0.5f;
constexpr float kFlickCharge = 0.3f;
constexpr float kLeastHeldCharge = 0.1f;
constexpr float kChargeGain = 100;

} // namespace

REGISTER_TYPE(DiceController);

void DiceController::Describe(Fields<DiceController>& fields) {
    fields.Add("m_LocalPlayerLocation", &DiceController::m_LocalPlayerLocation).Required();
    fields.Add("m_OtherPlayerLocation", &DiceController::m_OtherPlayerLocation).Required();
    fields.Add("m_DiceSFX", &DiceController::m_DiceSFX);
    // After the dice, which find their models when they are created.
    fields.Turn(1);
}

void DiceController::OnCreated() {
    m_DiceAnimator = Self().FindInChildren<Animator>();
    if (!m_DiceAnimator)
        throw InvalidGameObjectException("Animator is missing on object!");
    m_DiceAnimationController = Self().FindInChildren<DiceAnimationController>();
    if (!m_DiceAnimationController)
        throw InvalidGameObjectException("DiceAnimationController is missing on object!");
    m_AudioSource = Self().Get<AudioSource>();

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
    if (m_IsVisible != m_AnimatorVisibilityState) {
        m_AnimatorVisibilityState = m_IsVisible;
        m_DiceAnimator->SetBool("Visible", m_IsVisible);
    }
    UpdateCharge();
    m_DiceAnimator->SetFloat("PrepareTime", m_CurrentDicePrepareState);
}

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
    if (m_TimePressing > 0) {
        const float gain = (height - m_LastPointerPosition) * Time::Delta() * kChargeGain;
        m_CurrentDicePrepareState = std::clamp(m_CurrentDicePrepareState + gain, kLeastHeldCharge, 1.0f);
    }
    m_LastPointerPosition = height;
    m_TimePressing += Time::Delta();
}

void DiceController::ReleaseDice() {
    m_IsPressingDice = std::max(m_IsPressingDice - 1, 0);
    const bool isTap = m_TimePressing < kTapSeconds;
    const bool isFlick = m_TimePressing < kFlickSeconds && m_CurrentDicePrepareState > kFlickCharge;
    if (m_State == DiceState::DicesShown)
        m_IsUserTriggerFinish = true;
    else if (m_IsInteractable && (isTap || isFlick))
        Roll();
}

void DiceController::Show(std::span<const int> values, bool isLocalPlayer) {
    Self().SetParent(isLocalPlayer ? m_LocalPlayerLocation : m_OtherPlayerLocation, Keep::LocalPose);
    if (const auto match = MainController::GameController(); match && isLocalPlayer) {
        match->FTUEHandController()->ShowFTUEHand("FH_Dice");
        match->FTUEController()->ShowBanner("DiceInstructions");
    }
    m_DiceAnimator->SetBool("IsLocalPlayer", isLocalPlayer);
    m_IsVisible = true;
    m_IsFacesChangedToFinal = false;
    m_IsUserTriggerFinish = false;
    m_State = DiceState::ShowingDice;
    m_CurrentDicePrepareState = 0;
    m_IsInteractable = isLocalPlayer;

    if (values.size() == m_Dice.size())
        m_Faces.assign(values.begin(), values.end());
    else
        Log::Error("[DiceController] Cannot initialise dice faces. Wrong number of values!");
}

bool DiceController::IsPrepared() const {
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
    if (m_DiceAnimator->CurrentState().Is("Showing") || m_DiceAnimator->NextState().Is("Showing")) {
        SetTrigger("Finish");
        m_IsVisible = false;
    } else {
        Log::Error("[DiceController] Failed to finish dice. [Showing] state required!");
    }
    if (!m_IsFacesChangedToFinal)
        throw InvalidAnimationException("Missing animation event to trigger final dice face change!");
}

void DiceController::Hide() {
    m_IsVisible = false;
    m_State = DiceState::Undefined;
}

void DiceController::Randomize() {
    for (const auto& die : m_Dice)
        die->SetFace(Random().Range(1, Dravik::Dice::kFaces + 1));
}

void DiceController::SetTrigger(std::string_view name) {
    for (const std::string_view trigger : {"Invalidate", "Flick", "Finish"})
        m_DiceAnimator->ResetTrigger(trigger);
    m_DiceAnimator->SetTrigger(name);
}

void DiceController::OnRollDiceEvent() {
    if (m_IsInteractable)
        Roll();
}

void DiceController::OnDiceRolledOnTheBoard() {
    m_DiceAnimator->ResetTrigger("Flick");
    Bus().SendEvent("DiceStartedRollingEvent");
    m_State = DiceState::RollingDice;
}

void DiceController::OnDiceChangeFacesToFinal() {
    m_IsFacesChangedToFinal = true;
    for (std::size_t i = 0; i < m_Faces.size(); ++i)
        m_Dice[i]->SetFace(m_Faces[i]);
}

void DiceController::OnDiceResultShown() {
    m_DiceAnimator->ResetTrigger("Flick");
    m_State = DiceState::DicesShown;
}

} // namespace KVB::Dravik::Board
