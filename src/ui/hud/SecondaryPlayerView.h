#pragma once

#include "kit/EventManager.h"
#include "ui/cards/CardLocator.h"

namespace Engine {
class Animator;
class Image;
} // namespace Engine

namespace KVB::Dravik {

class CharacterMetaData;
class FollowCardLocator;
class SecondaryPlayerBoosterEffects;

/// One opponent's portrait and face-down hand. A tap fans the hand, or picks the opponent while a peek is armed.
class SecondaryPlayerView final : public Component {
public:
    /// A card that has left the hand, and the slot that it will return to.
    struct TakenCard {
        Ref<FollowCardLocator> card;
        int index = -1;
    };

    static void Describe(Fields<SecondaryPlayerView>& fields);

    int PlayerNumber() const { return m_PlayerNumber; }
    void SetPlayerNumber(int playerId);
    void SetCharacterMetaData(std::shared_ptr<CharacterMetaData> character);
    void onSetCharacter(int /*characterId*/, int /*playerNumber*/) { Refresh(); }

    /// From 0 to 1, for the portrait and the cards alike.
    float PlayerBrightness() const;
    void SetPlayerBrightness(float brightness);
    void PlayTurnAnim(bool isPlayerTurn);
    void Highlight(bool isHighlighted);
    void DisplayRespondImage(bool bShow, bool bResponse);
    void ShowWarning(bool hasSolution);
    void HideWarning();
    void ShowAccusationBlockedImage(bool isBlocked);

    int CurrentNumberOfHandCards() const { return static_cast<int>(m_Cards.size()); }
    int TotalNumberOfHandCards() const { return m_TotalNumberOfHandCards; }
    /// The cards that then arrive are fanned.
    void SetTotalNumberOfHandCards(int total);
    /// Without a drop location the card is in its place at once.
    void AddCardToHand(Ref<Object> dropLocation, Ref<Object> foregroundCardRoot);
    void AddInstantAllCardsToHand(Ref<Object> foregroundCardRoot);
    bool IsHandShown() const { return m_IsHandShown; }
    void ShowHand(bool isShown);

    /// Where this opponent is shown another opponent's card, and one of the local player's.
    Ref<CardLocator> ShowCardLocator() const { return m_ShowCardLocator; }
    Ref<CardLocator> ShowLocalCardLocator() const { return m_ShowLocalCardLocator; }
    TakenCard RemoveRandomCard();
    void ReturnCard(Ref<FollowCardLocator> card, int fromIndex, CardLocator::SplineConnection connectionDescription,
                    float durationInSec);

    void OnPlayerClicked();

private:
    void OnFirstFrame() override;

    void Refresh();
    Ref<CardLocator> HomeOf(int index) const;
    void LayOutLocators();
    void TintLocators();
    void PickForPeek() const;
    void OnPeekBoosterArmed(const Payload& characterIds);
    void OnPeekBoosterDisarmed();

    float m_CardFanAngleDifference = 15;
    float m_CardDistanceFromCentre = 150;
    std::shared_ptr<CharacterMetaData> m_CharacterMetaData;
    Ref<Object> m_RespondImageNo;
    Ref<Object> m_RespondImageYes;
    /// The turn marker.
    Ref<Object> m_QuestionMarkImage;
    Ref<FollowCardLocator> m_CardTemplate;
    Ref<Image> m_MainImage;
    Ref<Image> m_Emblem;
    Ref<Object> m_AccusationBlockedImage;
    Ref<Animator> m_Animator;
    Ref<Object> m_HandLocator;
    Ref<Object> m_ClosedHandLocator;
    float m_ClosedHandCardSize = 1;
    float m_OpenHandCardSize = 1;
    Ref<CardLocator> m_ShowCardLocator;
    Ref<CardLocator> m_ShowLocalCardLocator;
    Ref<SecondaryPlayerBoosterEffects> m_BoosterEffects;

    /// A slot is empty while its card is away.
    std::vector<Ref<FollowCardLocator>> m_Cards;
    std::vector<Ref<CardLocator>> m_FanOutCardLocators;
    std::vector<Ref<CardLocator>> m_ClosedCardLocators;
    int m_TotalNumberOfHandCards = 0;
    float m_BrightnessBeforeHighlight = 1;
    bool m_PeekBoosterArmed = false;
    int m_PlayerNumber = 0;
    bool m_IsHandShown = false;
};

} // namespace KVB::Dravik
