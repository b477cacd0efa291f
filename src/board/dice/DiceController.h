#pragma once

#include "board/dice/Dice.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik::Board {

/// Shows a roll that has already been drawn. The local player throws the dice with a tap or a flick.
class DiceController final : public Component, public DiceReactionInterface {
public:
    enum class DiceState { Undefined, ShowingDice, RollingDice, DicesShown };

    static void Describe(Fields<DiceController>& fields);

    /// Holds the dice ready; they will land on `values`, one for each die.
    void Show(std::span<const int> values, bool isLocalPlayer);
    /// False, with a warning, unless `IsPrepared`.
    bool Roll();
    /// Takes the shown result off the board.
    void Finish();
    void Hide();
    /// Takes back a throw.
    void ResetDice() { SetTrigger("Invalidate"); }
    void Randomize();
    /// Stops listening for the roll button.
    void Stop();

    DiceState State() const { return m_State; }
    bool IsPrepared() const;
    /// The player has tapped the result to go on.
    bool IsUserTriggerFinish() const { return m_IsUserTriggerFinish; }

    void PressDice() override { ++m_IsPressingDice; }
    void ReleaseDice() override;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void UpdateCharge();
    /// What the dice should leave in sight, in the world.
    struct KeptInView {
        /// The local player's pawn and the passages of its room, which come first.
        std::vector<Vec3> own;
        /// Every other pawn and passage.
        std::vector<Vec3> others;
    };

    /// Sets the local player's dice down where they hide no pawn and no passage on the screen, or failing that, at
    /// least not the player's own pawn and the passages of its room.
    void KeepClearOfThePawns();
    KeptInView WhatToKeepInView() const;
    void SetTrigger(std::string_view name);
    void OnRollDiceEvent();
    void OnDiceRolledOnTheBoard();
    void OnDiceChangeFacesToFinal();
    void OnDiceResultShown();

    Ref<Object> m_LocalPlayerLocation;
    Ref<Object> m_OtherPlayerLocation;
    /// Where the local player's dice are set down unless they would hide something.
    Vec3 m_LocalPlayerPlace{0};
    std::vector<std::shared_ptr<AudioClip>> m_DiceSFX;

    Ref<Animator> m_DiceAnimator;
    Ref<DiceAnimationController> m_DiceAnimationController;
    std::vector<Ref<Dravik::Dice>> m_Dice;
    Ref<AudioSource> m_AudioSource;

    DiceState m_State = DiceState::Undefined;
    std::vector<int> m_Faces;
    bool m_IsInteractable = false;
    bool m_IsVisible = false;
    bool m_AnimatorVisibilityState = false;
    /// How far the dice have been drawn back, from 0 to 1.
    float m_CurrentDicePrepareState = 0;
    float m_LastPointerPosition = 0;
    float m_TimePressing = 0;
    int m_IsPressingDice = 0;
    bool m_IsFacesChangedToFinal = false;
    bool m_IsUserTriggerFinish = false;
};

} // namespace KVB::Dravik::Board
