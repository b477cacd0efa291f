#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
}

namespace KVB::Dravik {

class CardLocator;

/// Steps the animation that opens a match: three piles are laid out, the envelope is filled, the rest are shuffled.
class CardSetupViewController final : public Component {
public:
    enum class SetupState {
        Idle,
        Init,
        PostFTUE_Init,
        WaitingForPilesToReveal,
        PostFTUE_WaitingForPilesToReveal,
        WaitingForMoveToEnvelope,
        WaitingForShuffle,
        MoveShuffledPilesToDealPosition,
        CardDealFTUE,
        DealCards,
        WaitForCardsDealt,
        Finish,
    };

    static void Describe(Fields<CardSetupViewController>& fields);

    SetupState State() const { return m_SetupState; }
    void SetState(SetupState state) { m_SetupState = state; }
    /// The share of the cards that has been dealt.
    void SetDealingProgress(float progress) { m_DealingProgress = progress; }

    /// Takes one step, unless a lesson is showing. True once the animation has been put away.
    bool UpdateSetupState();

private:
    void OnFirstFrame() override;

    bool HasPlayed(std::string_view state) const;

    std::vector<Ref<CardLocator>> m_PileStartLocators;
    std::vector<Ref<CardLocator>> m_MurderCardLocators;
    Ref<Animator> m_SetupAnimator;
    float m_DealingProgress = 0;
    SetupState m_SetupState = SetupState::Idle;
};

/// Lets animation events reach the card table's sounds.
class ShuffleAudio final : public Component {
public:
    static void Describe(Fields<ShuffleAudio>& fields);

    void OnPlayRandomShuffleSound() const;
    void OnPlayDealingEnvelopeSound() const;
};

} // namespace KVB::Dravik
