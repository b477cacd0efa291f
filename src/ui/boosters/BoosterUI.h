#pragma once

#include "game/DravikCardCategory.h"
#include "kit/EventManager.h"

namespace Engine {
class Animator;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace KVB::Dravik {
class Booster;
class BoosterCardLocatorFollower;
class BoosterHUDController;
class BoosterMetadata;
class CardLocator;
} // namespace KVB::Dravik

namespace KVB::Dravik::UI {

class BoosterTooltipUI;

/// The button of one hint card, and the large card that flies out of it when it is played. The rules stand still from
/// then until the card has been spent or taken back.
class BoosterUI final : public Component {
public:
    enum class EBoosterButtonStates {
        Locked,
        Unavailable,
        Available,
        Armed_MovingToCentre,
        Armed_WaitingForConfirmation,
        Armed_MovingToTop,
        Armed_WaitingToConsume,
        Cancelled,
        Cancelling,
        Consumed,
        Consuming,
        ShowingPeekResult,
        ShowingRevealResult,
        Active,
    };

    static void Describe(Fields<BoosterUI>& fields);

    int GetBoosterId() const { return m_BoosterId; }
    /// The player owns enough hint cards to pay for it.
    bool IsAffordable() const;
    /// The match allows it now, and it has not been played in this turn.
    bool IsPlayable() const;
    EBoosterButtonStates IconState() const { return m_BoosterIconState; }
    /// None while no card is on the screen.
    std::optional<EBoosterButtonStates> CardState() const;

    /// Brings the button up to date, and sends the card out if its booster has been armed.
    void Refresh();
    /// Says why the button does nothing.
    void ShowTooltip();
    /// Puts the face of a suspect, weapon or room on the card.
    void SetPeekCard(int cardId);

private:
    static constexpr double m_CentreConfirmTimeDelay = 2;
    static constexpr double m_ConsumeTimeDelay = 6;

    // The button (BoosterUI.cpp).
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void JoinMenu();
    void UpdateState();

    // The card (BoosterUICard.cpp).
    void OnFrame() override;
    void ListenForCardEvents();
    void SendCardOut();
    void Confirm();
    void WaitAtTop();
    void Cancel();
    void FlyBack();
    void Present();
    void Finish();
    void RemoveCard();
    void OnPeekTarget(const Payload& locator);
    void OnUseRevealBooster();
    void ShowFace();
    void ShowPeekShield(bool show);
    bool IsUndecided() const;

    int m_BoosterId = 0;
    Ref<Text> m_Cost;
    Ref<CardLocator> m_BoosterMenuLocator;
    Ref<Image> m_BoosterImage;
    /// What the tooltip says while the match does not allow the card, or always for one that is never played.
    std::string m_UnavailableLocKey;
    std::shared_ptr<BoosterMetadata> m_BoosterMetadata;

    Ref<BoosterHUDController> m_Menu;
    Ref<Booster> m_Booster;
    Ref<BoosterTooltipUI> m_TooltipUI;
    Ref<Object> m_TooltipPoint;
    Ref<Object> m_PeekClickShield;
    std::shared_ptr<Sprite> m_BoosterSprite;
    std::shared_ptr<Sprite> m_BoosterSpriteGray;
    EBoosterButtonStates m_BoosterIconState = EBoosterButtonStates::Locked;
    bool m_Unlocked = false;

    Ref<BoosterCardLocatorFollower> m_Card;
    Ref<Animator> m_BoosterFrameAnimator;
    EBoosterButtonStates m_BoosterUIState = EBoosterButtonStates::Locked;
    double m_AutoConfirmTime = 0;
    double m_ConsumeTime = 0;
    int m_PeekCardId = kNoCard;
    Ref<CardLocator> m_PeekCardTargetCharIconGO;
};

} // namespace KVB::Dravik::UI
