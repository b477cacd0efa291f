/*
 * Drives the card table from OnFrame: first the set-up, then the deal, then a short hold of the
 * dealt hand, with a reminder pulse at random intervals. StartDealing copies the local hand and
 * the player order from the game data, and UpdateDealing then gives out one card per interval
 * until a turn yields none. Cards for the local player go into the fan, the others' to the
 * secondary player HUD. A continued game takes the same path for the local hand alone.
 */
#include "ui/cards/CardViewController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Screen.h"
#include "game/CardController.h"
#include "kit/CustomTools.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/UIController.h"
#include "ui/Backstage.h"
#include "ui/cards/CardSetupViewController.h"
#include "ui/cards/CardView.h"
#include "ui/cards/MainPlayerCardLocator.h"
#include "ui/hud/SecondaryPlayerHUDController.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;

// One card per category stays out of the deal. std::ssize keeps the subtraction signed.
constexpr int kCardsToDeal = CardController::NUMBER_CARDS - std::ssize(kCardCategories);

std::vector<int> LocalHand() {
    return GameData().GetPlayerHand(LocalPlayerId());
}

} // namespace

REGISTER_TYPE(CardViewController);

void CardViewController::Describe(Fields<CardViewController>& fields) {
    using Table = CardViewController;
    fields.Add("m_CardTemplate", &Table::m_CardTemplate).Required();
    fields.Add("m_TimeBetweenCardsDealtInSec", &Table::m_TimeBetweenCardsDealtInSec);
    fields.Add("m_DurationRevealSuggestionCardInSec", &Table::m_DurationRevealSuggestionCardInSec);
    fields.Add("m_OpenHand", &Table::m_OpenHand);
    fields.Add("m_DealingHand", &Table::m_DealingHand);
    fields.Add("m_ShowHandAudioClip", &Table::m_ShowHandAudioClip);
    fields.Add("m_HideHandAudioClip", &Table::m_HideHandAudioClip);
    fields.Add("m_EnvelopeAudioClip", &Table::m_EnvelopeAudioClip);
    fields.Add("m_ShuffleAudioClips", &Table::m_ShuffleAudioClips);
    fields.Add("m_DefaultCardSpecificSound", &Table::m_DefaultCardSpecificSound);
    fields.Add("m_MinTimeToNotifyHandInSec", &Table::m_MinTimeToNotifyHandInSec);
    fields.Add("m_MaxTimeToNotifyHandInSec", &Table::m_MaxTimeToNotifyHandInSec);
    fields.Add("m_CardSetupViewController", &Table::m_CardSetupViewController).Required();
}

void CardViewController::OnCreated() {
    m_AudioSource = Self().Get<AudioSource>();
    const Ref<UI::UIController> screens = MainController::UI();
    if (!screens)
        return;
    m_HandStartPoint = screens->FindUI<MainPlayerCardLocator>();
    m_SecondaryPlayerHUD = screens->FindUI<SecondaryPlayerHUDController>();
    m_HandStartPoint->OnDismiss().Add({this, &CardViewController::HideHand});
    Bus().RegisterListener("OnUnplayableCardClicked", {this, &CardViewController::ShowHand});
    Screen::OnResized().Add({this, &CardViewController::UpdateLocators});
}

void CardViewController::OnFirstFrame() {
    m_CardController = &TheCards();
    PostponeNotifyHand();
    // The listener is needed only when a save is being loaded; a new game is dealt through
    // StartDealingCardsToAllPlayers.
    if (MainController::SaveManager()->IsLoadingFromSave())
        Bus().RegisterListener("GameContinued", {this, &CardViewController::OnGameContinued});
}

void CardViewController::OnFrame() {
    // Until the set-up reaches WaitForCardsDealt, the return below holds back the deal and the
    // pulse. The flag starts out true, so a table whose set-up was never shown goes straight on.
    if (!m_IsSetupComplete) {
        m_CardSetupViewController->UpdateSetupState();
        if (m_CardSetupViewController->State() == CardSetupViewController::SetupState::WaitForCardsDealt) {
            m_CardSetupViewController->SetDealingProgress(0);
            m_IsSetupComplete = true;
        }
        return;
    }

    if (m_DealingCardsToPlayers) {
        UpdateDealing();
        // Progress is the dealt share of the total: 9 cards out of 18 give 0.5.
        m_CardSetupViewController->SetDealingProgress(InverseLerp(0, m_NumOfTotalCardsToDeal, m_NumOfTotalDealtCards));
        m_CardSetupViewController->UpdateSetupState();
    } else if (m_HideLocalPlayersDealtCards) {
        if (m_DelayToDisplayCardInitally <= 0)
            FinishDealing();
        else
            m_DelayToDisplayCardInitally -= Time::Delta();
    }

    if (Time::Now() >= m_NextTimeToNotifyHand)
        NotifyHand();
}

void CardViewController::ShowGameSetupSequence() {
    m_CardSetupViewController->SetState(CardSetupViewController::SetupState::Init);
    m_IsSetupComplete = false;
}

void CardViewController::StartDealingCardsToAllPlayers() {
    StartDealing(CardDealingType::ToAllPlayers, FanOutLocationType::Dealing, kCardsToDeal);
}

void CardViewController::OnGameContinued() {
    // Unregistering first makes this a one-time step, so a second "GameContinued" can't deal the
    // hand again.
    Bus().UnregisterListener("GameContinued", {this, &CardViewController::OnGameContinued});
    StartDealing(CardDealingType::ToLocalOnly, FanOutLocationType::OpenHand, static_cast<int>(LocalHand().size()));
    m_SecondaryPlayerHUD->AddInstantlyAllCardsToPlayers();
}

void CardViewController::StartDealing(CardDealingType type, FanOutLocationType fan, int numberOfCards) {
    m_TypeOfCardDealing = type;
    m_FanOutLocationType = fan;
    m_NumOfTotalCardsToDeal = numberOfCards;
    m_NumOfTotalDealtCards = 0;

    m_CardsInHand.clear();
    m_CardsToPosition.clear();
    m_LocalPlayerHand = LocalHand();
    // Cards are taken from the back of this list, so ascending order here means that the highest
    // id is dealt first.
    std::ranges::sort(m_LocalPlayerHand);
    m_PlayerSequence = GameData().GetPlayerSequence();
    m_PlayerIndexToDealCardTo = 0;
    m_DealingCardsToPlayers = true;
    // The fan is shaped by the fan type and the size of m_LocalPlayerHand, so both must be set
    // before this call. It puts the pivot at its height before the first card arrives.
    UpdateLocators();
    m_SecondaryPlayerHUD->StartDealCardsToPlayers();
}

void CardViewController::UpdateDealing() {
    if (Time::Now() < m_NextTimeToDealCard)
        return;
    // The next time counts from now, not from the time that was due, so a slow frame delays the
    // deal instead of releasing several cards at once.
    m_NextTimeToDealCard = Time::Now() + m_TimeBetweenCardsDealtInSec;

    int playerId = LocalPlayerId();
    if (m_TypeOfCardDealing == CardDealingType::ToAllPlayers) {
        playerId = m_PlayerSequence.at(m_PlayerIndexToDealCardTo);
        // Turns go round the table: with three players the index runs 0, 1, 2, 0.
        m_PlayerIndexToDealCardTo = (m_PlayerIndexToDealCardTo + 1) % m_PlayerSequence.size();
    }

    // The longer hands come first in the sequence, so the first player who has enough ends the deal.
    if (playerId == LocalPlayerId() ? DealNextLocalHandCard() : DealNextSecondaryPlayerHandCard(playerId)) {
        ++m_NumOfTotalDealtCards;
        Play(m_HideHandAudioClip);
    } else {
        OnAllCardsDealt();
    }
}

bool CardViewController::DealNextLocalHandCard() {
    if (m_NumOfLocalPlayerCardsAdded >= m_LocalPlayerHand.size())
        return false;
    // The counter goes up before it is subtracted, so a hand of six gives indices 5 down to 0. The
    // seventh call returns false, which is what ends a deal to the local player alone.
    AddCardToHand(m_LocalPlayerHand[m_LocalPlayerHand.size() - ++m_NumOfLocalPlayerCardsAdded]);
    return true;
}

bool CardViewController::DealNextSecondaryPlayerHandCard(int playerId) {
    return m_SecondaryPlayerHUD->DealCardsToPlayer(playerId);
}

void CardViewController::OnAllCardsDealt() {
    m_DealingCardsToPlayers = false;
    // OnFrame counts this down in seconds before it calls FinishDealing, so the player can look at
    // the new hand. A loaded game waits a little less.
    m_DelayToDisplayCardInitally = MainController::SaveManager()->IsLoadingFromSave() ? 1.0f : 1.5f;
    m_HideLocalPlayersDealtCards = true;
}

void CardViewController::FinishDealing() {
    m_HideLocalPlayersDealtCards = false;
    // Set before the event goes out, so that listeners to "OnDealingFinished" already see
    // AllCardsDealt() as true.
    m_IsAllCardsDealt = true;
    // The fan is visible from the deal, but m_HandShown is still false unless ShowHand has run, so
    // this closing makes no sound.
    HideHand();
    m_SecondaryPlayerHUD->ShowSecondaryPlayerHands(false);
    m_FanOutLocationType = FanOutLocationType::OpenHand;
    UpdateLocators();
    Bus().SendEvent("OnDealingFinished");
}

void CardViewController::PlayCardSpecificSound(int cardId) {
    const CardPtr card = m_CardController->GetMetaDataForId(cardId);
    // An unknown card, one without sounds, or one whose first path is empty gets the default
    // sound.
    if (!card || card->m_SFXPath.empty() || card->m_SFXPath.front().empty())
        return Play(m_DefaultCardSpecificSound);

    Clip clip = CustomTools::LoadAsset<AudioClip>(m_Chance.Pick(card->m_SFXPath));
    if (card->m_Type != DravikCardCategory::Room)
        return Play(clip);

    // A room's sound is long, so it cuts off the one before.
    m_AudioSource->Stop();
    // The clip goes into the source itself instead of being a one-shot, which is what lets the
    // Stop above end it when the next room is named.
    m_AudioSource->SetClip(std::move(clip));
    m_AudioSource->Play();
}

void CardViewController::PlayRandomShuffleSound() {
    if (!m_ShuffleAudioClips.empty())
        Play(m_Chance.Pick(m_ShuffleAudioClips));
}

void CardViewController::PlayShuffleSound(int index) const {
    // The index must be within the list: at() throws std::out_of_range otherwise, whereas the
    // random variant stays silent on an empty list.
    Play(m_ShuffleAudioClips.at(index));
}

void CardViewController::Play(const Clip& clip) const {
    // A missing clip or source means silence, so callers may pass clips that were never assigned.
    if (clip && m_AudioSource)
        m_AudioSource->PlayOneShot(clip);
}

} // namespace KVB::Dravik
