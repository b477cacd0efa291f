/*
 * Draws a card from its data, its side and the place of its name, and adds a pulse, a back for
 * small sizes and a list display around that. The CardView setters that affect the picture store
 * one value and redraw through UpdateCardTexture, so they can be called in any order. A tap leaves
 * as a bus event and changes nothing in the view itself. The pulse asks the view whether it is
 * clickable, so SetClickable governs both the button and the swelling.
 */
#include "ui/cards/CardView.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Localize.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/CustomTools.h"
#include "kit/EventManager.h"
#include "kit/Exceptions.h"
#include "ui/Backstage.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(CardView);

void CardView::Describe(Fields<CardView>& fields) {
    fields.Add("m_CardMetaData", &CardView::m_CardMetaData);
    fields.Add("m_CardBackLocTerm", &CardView::m_CardBackLocTerm).Required();
    fields.Add("m_CardBackSmallLocTerm", &CardView::m_CardBackSmallLocTerm);
    fields.Add("m_CardName", &CardView::m_CardName).Required();
    fields.Add("m_EdgeName", &CardView::m_EdgeName).Required();
    fields.Add("m_CardImage", &CardView::m_CardImage).Required();
    fields.Add("m_FootFrame", &CardView::m_FootFrame).Required();
    fields.Add("m_EdgeFrame", &CardView::m_EdgeFrame).Required();
    fields.Add("m_CardButton", &CardView::m_CardButton).Required();
    fields.Add("m_DefaultCardSFX", &CardView::m_DefaultCardSFX);
    fields.Operation("OnCardClicked", &CardView::OnCardClicked);
    fields.Operation("PlayCardClickedSound", &CardView::PlayCardClickedSound);
}

void CardView::OnEnabled() {
    Localisation::OnLocalize().Add({this, &CardView::OnLocalize});
}

void CardView::OnDisabled() {
    Localisation::OnLocalize().RemoveAll(this);
}

void CardView::OnLocalize() {
    // If no sprite loads for the translated term, the back set before stays in use.
    if (auto back = Resources::Load<Sprite>(Localisation::Translate(m_CardBackLocTerm)))
        m_CardBack = std::move(back);
    UpdateCardTexture();
}

void CardView::SetCardMetaData(CardPtr card) {
    m_CardMetaData = std::move(card);
    UpdateCardTexture();
}

void CardView::SetFaceUp(bool faceUp) {
    m_FaceUp = faceUp;
    UpdateCardTexture();
}

void CardView::SetCardBack(std::shared_ptr<Sprite> sprite) {
    m_CardBack = std::move(sprite);
    UpdateCardTexture();
}

void CardView::SetNameOnEdge(bool isOnEdge) {
    m_IsNameOnEdge = isOnEdge;
    UpdateCardTexture();
}

bool CardView::IsClickable() const {
    return m_CardButton->IsInteractable();
}

// The text colour is derived from the button's state, so the button has to change first.
void CardView::SetClickable(bool clickable) {
    m_CardButton->SetInteractable(clickable);
    UpdateTextColour();
}

void CardView::OnCardClicked() const {
    // A custom event name wins over both usual ones, whatever the play mode. Without card data the
    // event carries kNoCard.
    const char* const usualEvent = m_CanPlayCard ? "OnCardClicked" : "OnUnplayableCardClicked";
    Bus().SendEvent(m_ClickEventName.empty() ? usualEvent : m_ClickEventName, CardId());
}

void CardView::PlayCardClickedSound() const {
    if (const Ref<AudioSource> source = Self().Get<AudioSource>(); source && m_DefaultCardSFX)
        source->PlayOneShot(m_DefaultCardSFX);
}

void CardView::UpdateCardTexture() {
    // A face-up card without data has nothing to draw, so the view stays as it was until
    // SetCardMetaData calls here again. This lets a caller turn the card before giving it its
    // data.
    if (m_FaceUp && !m_CardMetaData)
        return;

    m_FootFrame->SetActive(m_FaceUp && !m_IsNameOnEdge);
    m_EdgeFrame->SetActive(m_FaceUp && m_IsNameOnEdge);
    // A picture lies inside the frame, which hides its corners; a back brings its own border.
    constexpr float kFrameWidth = 8;
    // Face up the delta is -16 on each axis, one frame width of 8 for each of two opposite sides.
    // Face down it is 0.
    m_CardImage->Self().SetSizeDelta(Vec2(m_FaceUp ? -2 * kFrameWidth : 0));

    if (m_FaceUp) {
        m_CardImage->SetSprite(CustomTools::LoadAsset<Sprite>(m_CardMetaData->m_LargeViewPath));
        for (const Ref<Text>& name : {m_CardName, m_EdgeName})
            SetTerm(*name, m_CardMetaData->m_CardDisplayName);
        UpdateTextColour();
    } else if (m_CardBack) {
        m_CardImage->SetSprite(m_CardBack);
    }
}

void CardView::UpdateTextColour() {
    if (m_CardMetaData)
        m_CardName->color = m_EdgeName->color =
            (m_CardMetaData->m_LabelColour * (IsClickable() ? 1.0f : 0.25f)).WithAlpha(1);
}

REGISTER_TYPE(CardAnimationNotify);

void CardAnimationNotify::Describe(Fields<CardAnimationNotify>& fields) {
    fields.Add("NotificationScale", &CardAnimationNotify::NotificationScale);
    fields.Add("Progress", &CardAnimationNotify::Progress);
}

// Both components must sit on the same object. Failing here is what lets Notify use the animator
// without a check.
void CardAnimationNotify::OnCreated() {
    Progress = 0;
    m_Animator = Self().Get<Animator>();
    if (!m_Animator)
        throw InvalidGameObjectException("Missing Animator component on Card!");
    m_CardView = Self().Get<CardView>();
    if (!m_CardView)
        throw InvalidGameObjectException("Missing CardView component on Card!");
}

void CardAnimationNotify::Notify() {
    m_Animator->SetTrigger("Notify");
}

void CardAnimationNotify::OnLateFrame() {
    // The scale is written anew on each late frame, so a lasting change has to go into BaseScale;
    // one made on the object alone is overwritten. The pulse is added, not multiplied: at a base
    // of 0.25, a NotificationScale of 0.1 and a Progress of 1, the card reaches 0.35.
    if (m_CardView)
        Self().SetLocalScale(BaseScale + (m_CardView->IsClickable() ? NotificationScale * Progress : 0));
}

REGISTER_TYPE(HUDCardMipMap);

void HUDCardMipMap::Describe(Fields<HUDCardMipMap>& fields) {
    fields.Add("m_CardBackLocTerm", &HUDCardMipMap::m_CardBackLocTerm).Required();
    fields.Add("m_CardBackSmallLocTerm", &HUDCardMipMap::m_CardBackSmallLocTerm).Required();
    fields.Add("m_MaxScaleForSmallBack", &HUDCardMipMap::m_MaxScaleForSmallBack);
}

void HUDCardMipMap::OnCreated() {
    m_LocalizeComponentForSprite = Self().Get<Localize>();
}

void HUDCardMipMap::OnFrame() {
    // The length covers all three axes, so a uniform scale s counts as about 1.73 * s. With the
    // default limit of 0.5 the small back appears at a uniform scale of about 0.29 and below.
    const bool isSmall = glm::length(Self().WorldScale()) <= m_MaxScaleForSmallBack;
    // The exchange stores the new size class and yields the old one, so the term is set only when
    // the card crosses the limit. A card that starts out large keeps the term it already has.
    if (isSmall != std::exchange(m_IsSmall, isSmall))
        m_LocalizeComponentForSprite->SetTerm(isSmall ? m_CardBackSmallLocTerm : m_CardBackLocTerm);
}

REGISTER_TYPE(DisplayAllCards);

void DisplayAllCards::Describe(Fields<DisplayAllCards>& fields) {
    fields.Add("m_Cards", &DisplayAllCards::m_Cards);
    fields.Add("m_CardViewTemplate", &DisplayAllCards::m_CardViewTemplate).Required();
}

void DisplayAllCards::OnFirstFrame() {
    // The views are gathered before any clone is made, so the index tells old from new. With five
    // cards and three views, cards 0 to 2 reuse views and cards 3 and 4 get clones. Surplus views
    // are left untouched.
    const std::vector<Ref<CardView>> views = Self().FindAllInChildren<CardView>();
    for (std::size_t i = 0; i < m_Cards.size(); ++i)
        (i < views.size() ? views[i] : Clone(m_CardViewTemplate, &Self()))->SetCardMetaData(m_Cards[i]);
}

} // namespace KVB::Dravik
