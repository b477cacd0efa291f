/*
 * Shows one opponent: portrait, turn and answer marks, and a hand of face-down cards. Every card
 * has two locators, one in the fan and one in the closed stack, and follows whichever
 * m_IsHandShown selects through HomeOf. The card list and both locator lists share one index, so
 * they grow together in AddCardToHand, and a card that leaves keeps its slot empty. Brightness is
 * stored in the portrait's colour and copied from there to the locators. Bus events arm a peek,
 * which changes what a tap does.
 */
#include "ui/hud/SecondaryPlayerView.h"

#include "board/cameras/CameraController.h"
#include "board/characters/CharacterMetaData.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/Extensions.h"
#include "online/DravikAnalytics.h"
#include "ui/Backstage.h"
#include "ui/cards/FollowCardLocator.h"
#include "ui/hud/SecondaryPlayerBoosterEffects.h"

namespace KVB::Dravik {

using namespace Backstage;

REGISTER_TYPE(SecondaryPlayerView);

void SecondaryPlayerView::Describe(Fields<SecondaryPlayerView>& fields) {
    using View = SecondaryPlayerView;
    fields.Add("m_CardFanAngleDifference", &View::m_CardFanAngleDifference);
    fields.Add("m_CardDistanceFromCentre", &View::m_CardDistanceFromCentre);
    fields.Add("m_RespondImageNo", &View::m_RespondImageNo).Required();
    fields.Add("m_RespondImageYes", &View::m_RespondImageYes).Required();
    fields.Add("m_QuestionMarkImage", &View::m_QuestionMarkImage).Required();
    fields.Add("m_CardTemplate", &View::m_CardTemplate).Required();
    fields.Add("m_MainImage", &View::m_MainImage).Required();
    fields.Add("m_Emblem", &View::m_Emblem).Required();
    fields.Add("m_AccusationBlockedImage", &View::m_AccusationBlockedImage);
    fields.Add("m_Animator", &View::m_Animator).Required();
    fields.Add("m_HandLocator", &View::m_HandLocator).Required();
    fields.Add("m_ClosedHandLocator", &View::m_ClosedHandLocator).Required();
    fields.Add("m_ClosedHandCardSize", &View::m_ClosedHandCardSize);
    fields.Add("m_OpenHandCardSize", &View::m_OpenHandCardSize);
    fields.Add("m_ShowCardLocator", &View::m_ShowCardLocator).Required();
    fields.Add("m_ShowLocalCardLocator", &View::m_ShowLocalCardLocator).Required();
    fields.Add("m_BoosterEffects", &View::m_BoosterEffects).Required();
    fields.Operation("OnPlayerClicked", &View::OnPlayerClicked);
}

void SecondaryPlayerView::OnFirstFrame() {
    if (m_AccusationBlockedImage)
        m_AccusationBlockedImage->SetActive(false);
    Bus().RegisterListener("PeekBoosterArmed", {this, &SecondaryPlayerView::OnPeekBoosterArmed});
    Bus().RegisterListener("PeekBoosterDisarmed", {this, &SecondaryPlayerView::OnPeekBoosterDisarmed});
}

void SecondaryPlayerView::SetPlayerNumber(int playerId) {
    m_PlayerNumber = playerId;
    Refresh();
}

void SecondaryPlayerView::SetCharacterMetaData(std::shared_ptr<CharacterMetaData> character) {
    m_CharacterMetaData = std::move(character);
    Refresh();
}

void SecondaryPlayerView::Refresh() {
    // The number may be set before the character, in which case there is nothing to draw yet.
    if (!m_CharacterMetaData)
        return;
    m_MainImage->SetSprite(PicturesOf(m_CharacterMetaData->m_Id).m_MainHUDImage);
    m_Emblem->SetSprite(EmblemOf(*m_CharacterMetaData));
    const Ref<Text> label = m_MainImage->Self().FindInChildren<Text>();
    SetTerm(*label, m_CharacterMetaData->m_ShortName);
    label->color = kBlack;
    // Every refresh also clears the turn marker, so a refresh during this player's turn needs
    // PlayTurnAnim(true) afterwards.
    PlayTurnAnim(false);
}

float SecondaryPlayerView::PlayerBrightness() const {
    // SetPlayerBrightness writes the same value to red, green and blue, so one channel is enough
    // to read it back.
    return m_MainImage->color.r;
}

void SecondaryPlayerView::SetPlayerBrightness(float brightness) {
    for (const Ref<Image>& image : m_MainImage->Self().FindAllInChildren<Image>())
        image->color = {brightness, brightness, brightness, 1};
    // Must come after the images are coloured, because the tint is taken from the portrait.
    TintLocators();
}

void SecondaryPlayerView::TintLocators() {
    for (const auto* locators : {&m_FanOutCardLocators, &m_ClosedCardLocators}) {
        for (const Ref<CardLocator>& locator : *locators) {
            locator->SetIsTintColor(true);
            locator->SetTintColor(m_MainImage->color);
        }
    }
}

void SecondaryPlayerView::PlayTurnAnim(bool isPlayerTurn) {
    m_Animator->SetBool("isPlayerTurn", isPlayerTurn);
    m_QuestionMarkImage->SetActive(isPlayerTurn);
}

void SecondaryPlayerView::Highlight(bool isHighlighted) {
    // The old brightness has to be saved before it is overwritten. Calling this with true twice in
    // a row would save 1 and lose the dimmed value, which the armed flag prevents for peeks.
    if (isHighlighted)
        m_BrightnessBeforeHighlight = PlayerBrightness();
    SetPlayerBrightness(isHighlighted ? 1 : m_BrightnessBeforeHighlight);
    m_Animator->SetBool("isHighlighted", isHighlighted);
}

void SecondaryPlayerView::DisplayRespondImage(bool bShow, bool bResponse) {
    m_RespondImageYes->SetActive(bShow && bResponse);
    m_RespondImageNo->SetActive(bShow && !bResponse);
}

void SecondaryPlayerView::ShowWarning(bool hasSolution) {
    m_BoosterEffects->ShowWarning(hasSolution);
}

void SecondaryPlayerView::HideWarning() {
    m_BoosterEffects->HideWarning();
}

void SecondaryPlayerView::ShowAccusationBlockedImage(bool isBlocked) {
    m_BoosterEffects->ShowBlock(isBlocked);
}

void SecondaryPlayerView::SetTotalNumberOfHandCards(int total) {
    // Sets no card in motion: cards already in the hand keep their place until the next ShowHand
    // or layout.
    m_TotalNumberOfHandCards = total;
    m_IsHandShown = true;
}

void SecondaryPlayerView::AddCardToHand(Ref<Object> dropLocation, Ref<Object> foregroundCardRoot) {
    // Taken before the card is added, so the old count is the index of the new card.
    const int index = CurrentNumberOfHandCards();
    m_ClosedCardLocators.push_back(
        CardLocator::Create(fmt::format("ClosedCardLocator[{}]", index), m_ClosedHandLocator));
    m_FanOutCardLocators.push_back(CardLocator::Create(fmt::format("HiddenLocator[{}]", index), m_HandLocator));
    // New locators must take on the present brightness, or a card dealt to a dimmed player would
    // not match the portrait.
    TintLocators();

    const Ref<FollowCardLocator> card = m_Cards.emplace_back(Clone(m_CardTemplate, foregroundCardRoot));
    // Both locators have to be in their lists by now, since the layout indexes them up to the card
    // count without a bounds check. It also makes the new card follow its home.
    LayOutLocators();
    if (!dropLocation)
        return card->TeleportAndFollow(HomeOf(index));
    // The card already follows its locator, so moving it to the drop location only sets where its
    // flight begins.
    card->Self().SetPosition(dropLocation->Position());
    card->Self().SetRotation(dropLocation->Rotation());
    card->Self().SetLocalScale(dropLocation->WorldScale());
}

void SecondaryPlayerView::AddInstantAllCardsToHand(Ref<Object> foregroundCardRoot) {
    while (CurrentNumberOfHandCards() < m_TotalNumberOfHandCards)
        AddCardToHand(nullptr, foregroundCardRoot);
}

// Places all locators anew, because angles and depths depend on the number of cards and shift with
// each one added.
void SecondaryPlayerView::LayOutLocators() {
    constexpr float kDepthBetweenCards = 10;
    const int count = CurrentNumberOfHandCards();
    for (int i = 0; i < count; ++i) {
        Object& fanned = m_FanOutCardLocators[i]->Self();
        // Spreads the cards evenly about the middle. At 15 degrees, three cards get 15, 0 and -15,
        // and four get 22.5, 7.5, -7.5 and -22.5.
        fanned.SetLocalRotation(AngleAxis(m_CardFanAngleDifference * ((count - 1) / 2.0f - i), kForward));
        // Up() depends on the rotation just set, so the order of these two lines matters. Depth
        // falls with the index: three cards lie at 30, 20 and 10.
        fanned.SetLocalPosition({Vec2(fanned.Up()) * -m_CardDistanceFromCentre, kDepthBetweenCards * (count - i)});
        fanned.SetLocalScale(Vec3(m_OpenHandCardSize));

        Object& closed = m_ClosedCardLocators[i]->Self();
        // From the third card on the depth no longer changes: five cards lie at 50, 40, 30, 30 and
        // 30.
        closed.SetLocalPosition({0, 0, kDepthBetweenCards * (count - std::min(i, 2))});
        closed.SetLocalScale(Vec3(m_ClosedHandCardSize));
    }
    ShowHand(m_IsHandShown);
}

Ref<CardLocator> SecondaryPlayerView::HomeOf(int index) const {
    return (m_IsHandShown ? m_FanOutCardLocators : m_ClosedCardLocators).at(index);
}

void SecondaryPlayerView::ShowHand(bool isShown) {
    m_IsHandShown = isShown;
    for (int i = 0; i < CurrentNumberOfHandCards(); ++i)
        if (m_Cards[i])
            m_Cards[i]->Follow(HomeOf(i));
}

SecondaryPlayerView::TakenCard SecondaryPlayerView::RemoveRandomCard() {
    if (m_Cards.empty())
        return {};
    const int index = Random().Range(0, CurrentNumberOfHandCards());
    // The slot is emptied but not erased, so the other cards keep their indices and locators, and
    // the count still includes the missing card. The pick may fall on a slot that is already
    // empty, which gives a null card with a valid index.
    return {std::exchange(m_Cards[index], nullptr), index};
}

void SecondaryPlayerView::ReturnCard(Ref<FollowCardLocator> card, int fromIndex,
                                     CardLocator::SplineConnection connectionDescription, float durationInSec) {
    // An occupied slot is left as it is, and the card passed in is neither stored nor moved. An
    // index outside the hand, such as the -1 of an empty TakenCard, makes at() throw.
    if (m_Cards.at(fromIndex))
        return;
    m_Cards[fromIndex] = card;
    // Replaces any target set by the caller. The home is looked up now because the hand may have
    // been fanned or closed while the card was away.
    connectionDescription.Target = HomeOf(fromIndex);
    card->FollowSpline(connectionDescription, durationInSec);
}

void SecondaryPlayerView::OnPlayerClicked() {
    // A pick does not disarm the peek; the flag stays set until the PeekBoosterDisarmed event
    // arrives.
    if (m_PeekBoosterArmed)
        return PickForPeek();
    ShowHand(!m_IsHandShown);
    // Reported when the hand opens, not when it closes.
    if (m_IsHandShown)
        DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::OthersCardsExpanded);
}

void SecondaryPlayerView::PickForPeek() const {
    Bus().SendEvent("UsePeekBooster", m_CharacterMetaData->m_Id);

    // Hint cards have a camera of their own, so their target is given as a point on the screen.
    const Ref<CardLocator> target = Scenes::FindByTag("Peek_Card_Dummy_Location")->Get<CardLocator>();
    const Camera& camera = *Scenes::FindByTag("Camera_Controller")->Get<Cameras::CameraController>()->m_UICamera;
    // The middle of the stack stands for the whole hand: with five cards it is index 2. The hand
    // needs at least one card, as at(0) throws on an empty list.
    const Object& hand = m_ClosedCardLocators.at(m_ClosedCardLocators.size() / 2)->Self();
    target->Self().SetPosition(camera.WorldToScreen(hand.Position()));
    Bus().SendEvent("BoosterCardPeekTargetLoc", target);
}

void SecondaryPlayerView::OnPeekBoosterArmed(const Payload& characterIds) {
    // The flag is set only if this character is on the list, because && stops before the exchange
    // otherwise. A second event while armed finds it set and does not highlight again, so a saved
    // brightness of 0.5 is not replaced by 1.
    if (Utils::Contains(std::any_cast<const std::vector<int>&>(characterIds), m_CharacterMetaData->m_Id) &&
        !std::exchange(m_PeekBoosterArmed, true))
        Highlight(true);
}

void SecondaryPlayerView::OnPeekBoosterDisarmed() {
    // The event reaches every panel, so those that were never armed must keep their brightness.
    if (std::exchange(m_PeekBoosterArmed, false))
        Highlight(false);
}

} // namespace KVB::Dravik
