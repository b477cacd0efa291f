#pragma once

#include "kit/Kit.h"

#include <span>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik {

class CardController;
class CardLocator;
class CardSetupViewController;
class CardView;
class MainPlayerCardLocator;
class SecondaryPlayerHUDController;
class SecondaryPlayerView;

/// The card table. It shows the set-up and the deal, holds the local player's hand as a fan, and flies cards from
/// player to player. It decides nothing: the hands are in the game store before it deals them.
class CardViewController final : public Component {
public:
    enum class CardDealingType { ToLocalOnly, ToAllPlayers };
    enum class FanOutLocationType { Dealing, OpenHand };

    struct CardFanOutPositioning {
        static void Describe(Fields<CardFanOutPositioning>& fields);

        /// Degrees between neighbouring cards.
        float FanAngle = 0;
        float DistanceFromCentre = 0;
        float ScaleAdjustment = 1;
        /// The height of the fan's pivot.
        float FanStartLocation = 0;
    };

    struct CardFanOutSet {
        static void Describe(Fields<CardFanOutSet>& fields);

        /// The fan for a hand of this size on the present screen.
        CardFanOutPositioning Interpolate(int totalNumberOfCards) const;

        CardFanOutPositioning For3Cards;
        CardFanOutPositioning For6CardsSlim;
        CardFanOutPositioning For6CardsWide;
    };

    static void Describe(Fields<CardViewController>& fields);

    void ShowGameSetupSequence();
    /// The set-up has reached the point of dealing, or was never started.
    bool IsSetupComplete() const { return m_IsSetupComplete; }
    void StartDealingCardsToAllPlayers();
    /// The deal is over and the hand has closed again.
    bool AllCardsDealt() const { return m_IsAllCardsDealt; }

    void ShowHand();
    /// While the hand may not be closed, it pulses instead.
    void HideHand();
    void ToggleHand();
    bool IsHandShown() const { return m_HandShown; }
    void CanLocalHandBeClosed(bool canBeClosed) { m_CanLocalHandBeDismissed = canBeClosed; }
    /// Lets the player play one of these cards, and keeps the hand open until the reset.
    void SetClickableCards(std::span<const int> cardIds);
    void ResetClickableCards();
    void UpdateLocators();

    /// A card of 360 by 520 units at a quarter of its scale. Disable its `CardAnimationNotify` to scale it yourself.
    Ref<CardView> CreateCard(Vec3 position, Ref<Object> parent, int cardId, bool faceUp) const;

    void ShowLocalHandCardToSecondaryPlayer(int cardId, int playerId);
    /// The card travels face down, so any of the giver's will do.
    void ShowCardSecondaryToSecondaryPlayer(Ref<SecondaryPlayerView> from, Ref<SecondaryPlayerView> to, int cardId,
                                            bool faceUp);
    /// A card is being shown and has not yet set off for home.
    bool IsBusy() const { return m_IsBusy; }

    void PlayCardSpecificSound(int cardId);
    void PlayRandomShuffleSound();
    void PlayShuffleSound(int index) const;
    void PlayEnvelopeSound() const { Play(m_EnvelopeAudioClip); }

private:
    using Clip = std::shared_ptr<AudioClip>;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // The deal and the sounds (CardViewController.cpp).
    void OnGameContinued();
    void StartDealing(CardDealingType type, FanOutLocationType fan, int numberOfCards);
    void UpdateDealing();
    bool DealNextLocalHandCard();
    bool DealNextSecondaryPlayerHandCard(int playerId);
    void OnAllCardsDealt();
    void FinishDealing();
    void Play(const Clip& clip) const;

    // The hand and the flights (CardViewControllerHand.cpp).
    void AddCardToHand(int cardId);
    /// Where the card of a slot belongs now: in the fan or on the closed hand.
    Ref<CardLocator> HomeOf(std::size_t slot) const;
    void SendCardsHome();
    void NotifyHand();
    void PostponeNotifyHand();
    Routine FlyLocalCard(int cardId, Ref<SecondaryPlayerView> to);
    Routine FlyOpponentCard(Ref<SecondaryPlayerView> from, Ref<SecondaryPlayerView> to);

    Ref<CardView> m_CardTemplate;
    float m_TimeBetweenCardsDealtInSec = 0.1f;
    /// Of each leg of a flight.
    float m_DurationRevealSuggestionCardInSec = 0.5f;
    CardDealingType m_TypeOfCardDealing = CardDealingType::ToLocalOnly;
    CardFanOutSet m_OpenHand;
    CardFanOutSet m_DealingHand;
    FanOutLocationType m_FanOutLocationType = FanOutLocationType::Dealing;
    Ref<MainPlayerCardLocator> m_HandStartPoint;

    Clip m_ShowHandAudioClip;
    Clip m_HideHandAudioClip;
    Clip m_EnvelopeAudioClip;
    std::vector<Clip> m_ShuffleAudioClips;
    Clip m_DefaultCardSpecificSound;

    Ref<CardController> m_CardController;
    std::vector<Ref<CardView>> m_CardsInHand;
    /// The same cards, but a slot is empty while its card is away.
    std::vector<Ref<CardView>> m_CardsToPosition;
    std::vector<Ref<CardLocator>> m_LocalPlayerFanOutCardLocators;
    std::vector<Ref<CardLocator>> m_LocalPlayerStartLocators;
    /// Opened by `ShowHand`, whereas the fan is also visible during the deal.
    bool m_HandShown = false;
    Ref<AudioSource> m_AudioSource;

    std::vector<int> m_LocalPlayerHand;
    std::vector<int> m_PlayerSequence;
    std::size_t m_PlayerIndexToDealCardTo = 0;
    std::size_t m_NumOfLocalPlayerCardsAdded = 0;
    bool m_DealingCardsToPlayers = false;
    /// The dealt hand is being held up for a moment.
    bool m_HideLocalPlayersDealtCards = false;
    double m_NextTimeToDealCard = 0;
    float m_DelayToDisplayCardInitally = 0;
    bool m_LocalPlayerHandVisible = false;
    int m_NumOfTotalCardsToDeal = 0;
    int m_NumOfTotalDealtCards = 0;
    bool m_CanLocalHandBeDismissed = true;
    Ref<SecondaryPlayerHUDController> m_SecondaryPlayerHUD;

    float m_MinTimeToNotifyHandInSec = 20;
    float m_MaxTimeToNotifyHandInSec = 40;
    double m_NextTimeToNotifyHand = 0;
    Ref<CardSetupViewController> m_CardSetupViewController;
    bool m_IsBusy = false;
    bool m_IsAllCardsDealt = false;
    bool m_IsSetupComplete = true;
    /// A stream of its own, so that how often the player looks at the hand never changes a match.
    RandomSource m_Chance;
};

} // namespace KVB::Dravik
