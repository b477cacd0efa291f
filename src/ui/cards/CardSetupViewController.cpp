/*
 * Walks the opening animation through its states, one at most per call of UpdateSetupState.
 * Nothing happens in Idle until SetState moves it on. The steps alternate between setting a flag
 * on the animator, waiting for the named animation to end, and showing a lesson. The last wait
 * depends on SetDealingProgress instead.
 */
#include "ui/cards/CardSetupViewController.h"

#include "engine/animation/Animator.h"
#include "ui/Backstage.h"
#include "ui/cards/CardLocator.h"
#include "ui/cards/CardViewController.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(CardSetupViewController);

void CardSetupViewController::Describe(Fields<CardSetupViewController>& fields) {
    fields.Add("m_PileStartLocators", &CardSetupViewController::m_PileStartLocators);
    fields.Add("m_MurderCardLocators", &CardSetupViewController::m_MurderCardLocators);
    fields.Add("m_SetupAnimator", &CardSetupViewController::m_SetupAnimator).Required();
}

void CardSetupViewController::OnFirstFrame() {
    m_SetupAnimator->Self().SetActive(false);
}

bool CardSetupViewController::HasPlayed(std::string_view state) const {
    const AnimatorState current = m_SetupAnimator->CurrentState();
    // Both tests are needed, since the time belongs to whichever animation is current. It is a
    // share of the length: 0.5 is half way, 1 the end.
    return current.Is(state) && current.normalisedTime >= 1;
}

bool CardSetupViewController::UpdateSetupState() {
    // This is what makes the step after a banner wait: the state moves on as soon as the banner is
    // asked for, and calls stop here while the lesson is busy.
    if (Lessons().IsBusy())
        return false;

    using enum SetupState;
    switch (m_SetupState) {
    case Idle: break;
    case Init:
        Lessons().ShowBanner("Goal");
        m_SetupState = PostFTUE_Init;
        break;
    case PostFTUE_Init:
        // OnFirstFrame put the animator's object away, so it has to be back before the first flag
        // starts it.
        m_SetupAnimator->Self().SetActive(true);
        m_SetupAnimator->SetBool("StartSetup", true);
        m_SetupState = WaitingForPilesToReveal;
        break;
    case WaitingForPilesToReveal:
        if (HasPlayed("DropCardPilesOnSheet")) {
            Lessons().ShowBanner("ChooseMurderCards");
            m_SetupState = PostFTUE_WaitingForPilesToReveal;
        }
        break;
    case PostFTUE_WaitingForPilesToReveal:
        m_SetupAnimator->SetBool("MoveCardsIntoEnvelope", true);
        m_SetupState = WaitingForMoveToEnvelope;
        break;
    case WaitingForMoveToEnvelope:
        if (HasPlayed("SetupMurderEnvelope")) {
            m_SetupAnimator->SetBool("PrepareForDealing", true);
            m_SetupState = WaitingForShuffle;
        }
        break;
    case WaitingForShuffle:
        if (HasPlayed("PreparePilesForDealing"))
            m_SetupState = CardDealFTUE;
        break;
    case CardDealFTUE:
        Lessons().ShowBanner("DealingCards");
        m_SetupState = DealCards;
        break;
    case DealCards:
        m_SetupAnimator->SetBool("DealCards", true);
        m_SetupState = WaitForCardsDealt;
        break;
    case WaitForCardsDealt:
        // Passed on before the test, so the animator also receives the final value. This class
        // never resets the progress: a value left at 1 would end a second run's dealing at once.
        m_SetupAnimator->SetFloat("DealingProgress", m_DealingProgress);
        if (m_DealingProgress >= 1)
            m_SetupState = Finish;
        break;
    // The state stays Finish, so later calls return true again until SetState changes it.
    case Finish: m_SetupAnimator->Self().SetActive(false); return true;
    default: Log::Error("ERROR: Unhandled UpdateSetupState");
    }
    return false;
}

REGISTER_TYPE(ShuffleAudio);

void ShuffleAudio::Describe(Fields<ShuffleAudio>& fields) {
    // Animation events find these operations by the quoted names, which have to match the ones
    // used in the animations.
    fields.Operation("OnPlayRandomShuffleSound", &ShuffleAudio::OnPlayRandomShuffleSound);
    fields.Operation("OnPlayDealingEnvelopeSound", &ShuffleAudio::OnPlayDealingEnvelopeSound);
}

void ShuffleAudio::OnPlayRandomShuffleSound() const {
    CardTable().PlayRandomShuffleSound();
}

void ShuffleAudio::OnPlayDealingEnvelopeSound() const {
    CardTable().PlayEnvelopeSound();
}

} // namespace KVB::Dravik
