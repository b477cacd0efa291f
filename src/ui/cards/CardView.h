#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/Kit.h"

namespace Engine {
class Animator;
class AudioClip;
class Button;
class Image;
class Localize;
class Sprite;
class Text;
} // namespace Engine

namespace KVB::Dravik {

/// One card on the screen, face up or down. A tap sends a bus event with the card's id.
class CardView final : public Component {
public:
    static void Describe(Fields<CardView>& fields);

    int CardId() const { return m_CardMetaData ? m_CardMetaData->m_Id : kNoCard; }
    void SetCardMetaData(CardPtr card);
    void SetFaceUp(bool faceUp);
    void SetCardBack(std::shared_ptr<Sprite> sprite);
    /// Moves the name from the foot of the card to its edge, where it can be read in a fan.
    void SetNameOnEdge(bool isOnEdge);

    bool IsClickable() const;
    void SetClickable(bool clickable);
    /// On, a tap plays the card as an answer: it sends "OnCardClicked" in place of "OnUnplayableCardClicked".
    void EnablePlaymode(bool canPlay) { m_CanPlayCard = canPlay; }
    /// Unless it is empty, a tap sends this event and neither of those.
    const std::string& ClickEventName() const { return m_ClickEventName; }
    void SetClickEventName(std::string name) { m_ClickEventName = std::move(name); }

    void OnCardClicked() const;
    void PlayCardClickedSound() const;

private:
    void OnCreated() override { OnLocalize(); }
    void OnEnabled() override;
    void OnDisabled() override;

    void OnLocalize();
    void UpdateCardTexture();
    void UpdateTextColour();

    CardPtr m_CardMetaData;
    std::string m_CardBackLocTerm;
    std::string m_CardBackSmallLocTerm;
    std::shared_ptr<Sprite> m_CardBack;
    Ref<Text> m_CardName;
    Ref<Text> m_EdgeName;
    Ref<Image> m_CardImage;
    /// What a card shows over its picture while it is face up, for each place of the name.
    Ref<Object> m_FootFrame;
    Ref<Object> m_EdgeFrame;
    Ref<Button> m_CardButton;
    std::shared_ptr<AudioClip> m_DefaultCardSFX;
    bool m_FaceUp = true;
    bool m_IsNameOnEdge = false;
    bool m_CanPlayCard = false;
    std::string m_ClickEventName;
};

/// Lets a card that can be tapped swell for a moment. While it is enabled it owns the card's scale.
class CardAnimationNotify final : public Component {
public:
    static void Describe(Fields<CardAnimationNotify>& fields);

    void Notify();

    /// The card's scale without the pulse.
    Vec3 BaseScale{1};
    float NotificationScale = 0.1f;
    float Progress = 0;

private:
    void OnCreated() override;
    void OnLateFrame() override;

    Ref<CardView> m_CardView;
    Ref<Animator> m_Animator;
};

/// Swaps a card's back for a simpler picture while the card is small.
class HUDCardMipMap final : public Component {
public:
    static void Describe(Fields<HUDCardMipMap>& fields);

private:
    void OnCreated() override;
    void OnFrame() override;

    std::string m_CardBackLocTerm;
    std::string m_CardBackSmallLocTerm;
    float m_MaxScaleForSmallBack = 0.5f;
    Ref<Localize> m_LocalizeComponentForSprite;
    bool m_IsSmall = false;
};

/// Shows a list of cards: on the views below its object, and on new ones when those run out.
class DisplayAllCards final : public Component {
public:
    static void Describe(Fields<DisplayAllCards>& fields);

private:
    void OnFirstFrame() override;

    std::vector<CardPtr> m_Cards;
    Ref<CardView> m_CardViewTemplate;
};

} // namespace KVB::Dravik
