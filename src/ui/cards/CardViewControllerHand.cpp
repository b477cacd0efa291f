/*
 * Keeps the local hand on its locators and flies cards to other players and back. UpdateLocators
 * places two locators per card, one in the fan and one on the closed hand, and SendCardsHome makes
 * each card follow the one that HomeOf picks. The card and locator vectors grow together in
 * AddCardToHand and are indexed alike, so their sizes must stay in step. A flight is a coroutine
 * that empties the card's slot in m_CardsToPosition while it is out, and raises m_IsBusy until the
 * way back begins.
 */
#include "ui/cards/CardViewController.h"

#include "engine/scene/Screen.h"
#include "engine/widgets/Image.h"
#include "game/CardController.h"
#include "kit/Extensions.h"
#include "ui/cards/CardView.h"
#include "ui/cards/FollowCardLocator.h"
#include "ui/cards/MainPlayerCardLocator.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerView.h"

namespace KVB::Dravik {
namespace {

using Handle = CardLocator::SplineConnection::Direction;
using Positioning = CardViewController::CardFanOutPositioning;

constexpr int kFullHand = 6;
constexpr int kStandInCardId = 1001;
constexpr float kDepthBetweenCards = 10;

Positioning Blend(const Positioning& a, const Positioning& b, float t) {
    return {Lerp(a.FanAngle, b.FanAngle, t), Lerp(a.DistanceFromCentre, b.DistanceFromCentre, t),
            Lerp(a.ScaleAdjustment, b.ScaleAdjustment, t), Lerp(a.FanStartLocation, b.FanStartLocation, t)};
}

// The result is dereferenced unchecked, so the card must have a FollowCardLocator. AddCardToHand
// gives one to each card of the hand, but CreateCard alone does not.
FollowCardLocator& FollowerOf(const Ref<CardView>& card) {
    return *card->Self().Get<FollowCardLocator>();
}

void SetScale(const Ref<CardView>& card, float scale) {
    card->Self().SetLocalScale(Vec3(scale));
    // CardAnimationNotify rewrites the scale from BaseScale on late frames, so setting the
    // object's scale alone would not last.
    card->Self().Get<CardAnimationNotify>()->BaseScale = Vec3(scale);
}

} // namespace

void Positioning::Describe(Fields<CardFanOutPositioning>& fields) {
    fields.Add("FanAngle", &Positioning::FanAngle);
    fields.Add("DistanceFromCentre", &Positioning::DistanceFromCentre);
    fields.Add("ScaleAdjustment", &Positioning::ScaleAdjustment);
    fields.Add("FanStartLocation", &Positioning::FanStartLocation);
}

void CardViewController::CardFanOutSet::Describe(Fields<CardFanOutSet>& fields) {
    fields.Add("For3Cards", &CardFanOutSet::For3Cards);
    fields.Add("For6CardsSlim", &CardFanOutSet::For6CardsSlim);
    fields.Add("For6CardsWide", &CardFanOutSet::For6CardsWide);
}

Positioning CardViewController::CardFanOutSet::Interpolate(int totalNumberOfCards) const {
    // The screen's aspect blends the two layouts for a full hand: 0.56 gives 0, the slim one, and
    // 0.81 gives 1, the wide one.
    const Positioning forFullHand = Blend(For6CardsSlim, For6CardsWide, (Screen::Aspect() - 0.56f) * 4);
    // The number of cards then leads from the small layout towards that blend, which a hand of six
    // reaches exactly.
    return Blend(For3Cards, forFullHand, static_cast<float>(totalNumberOfCards) / kFullHand);
}

void CardViewController::AddCardToHand(int cardId) {
    const MainPlayerCardLocator& hand = *m_HandStartPoint;
    const Ref<CardView> card = CreateCard(hand.CardDropPoint->Position(), &hand.Self(), cardId, true);
    SetScale(card, 0);
    card->SetNameOnEdge(true);
    card->Self().Add<FollowCardLocator>();
    m_CardsInHand.push_back(card);
    m_CardsToPosition.push_back(card);

    m_LocalPlayerFanOutCardLocators.push_back(
        CardLocator::Create(fmt::format("FanOutCardLocator[{}]", cardId), hand.CardFanOutPoint));
    m_LocalPlayerStartLocators.push_back(
        CardLocator::Create(fmt::format("StartCardLocator[{}]", cardId), hand.CardStartPoint));
    // This must follow all the push_backs above, since it reads both locator lists for each card
    // in the hand. One more card shifts the angles of the whole fan, so the earlier cards are
    // placed anew as well.
    UpdateLocators();
    // Set before SendCardsHome, so that HomeOf picks the fan and the card flies there and not to
    // the closed hand.
    m_LocalPlayerHandVisible = true;
    SendCardsHome();
}

Ref<CardView> CardViewController::CreateCard(Vec3 position, Ref<Object> parent, int cardId, bool faceUp) const {
    const Ref<CardView> card = Clone(m_CardTemplate, parent);
    card->SetFaceUp(faceUp);
    // An id of 0 is looked up as kStandInCardId, so a caller without a particular card still gets
    // a view with data.
    card->SetCardMetaData(m_CardController->GetMetaDataForId(cardId == 0 ? kStandInCardId : cardId));
    card->Self().SetPosition(position);
    card->Self().SetRotation(kNoRotation);
    SetScale(card, 0.25f);
    return card;
}

void CardViewController::UpdateLocators() {
    if (m_LocalPlayerHand.empty())
        return;

    const MainPlayerCardLocator& hand = *m_HandStartPoint;
    const CardFanOutSet& set = m_FanOutLocationType == FanOutLocationType::OpenHand ? m_OpenHand : m_DealingHand;
    // The shape follows the size of the full hand, while the placing below counts the cards that
    // have arrived. During the deal the fan therefore keeps its spacing and height and only grows
    // outwards from its middle.
    const Positioning fan = set.Interpolate(static_cast<int>(m_LocalPlayerHand.size()));
    hand.CardFanOutPoint->SetAnchoredPosition({hand.CardFanOutPoint->AnchoredPosition().x, fan.FanStartLocation});

    constexpr float kCrowdedAngle = 3;
    const int count = static_cast<int>(m_CardsInHand.size());
    // Beyond six cards the angle from the layout gives way to a fixed step of 3 degrees.
    const float step = count > kFullHand ? kCrowdedAngle : fan.FanAngle;
    for (int i = 0; i < count; ++i) {
        Object& closed = m_LocalPlayerStartLocators[i]->Self();
        // Locators 0, 1 and 2 lie at depths 0, 10 and 20, and later ones at 0.
        closed.SetLocalPosition({0, 0, i < 3 ? kDepthBetweenCards * i : 0});
        closed.SetLocalScale(Vec3(hand.CardScaleStart));

        Object& fanned = m_LocalPlayerFanOutCardLocators[i]->Self();
        // Angles are centred on zero: five cards with a step of 10 stand at 20, 10, 0, -10 and -20
        // degrees. The position below is the rotated up vector times the distance, so the cards
        // lie on an arc round the pivot and each points away from it.
        fanned.SetLocalRotation(AngleAxis(step * ((count - 1) / 2.0f - i), kForward));
        fanned.SetLocalPosition({Vec2(fanned.LocalRotation() * kUp) * fan.DistanceFromCentre, kDepthBetweenCards * i});
        fanned.SetLocalScale(Vec3(fan.ScaleAdjustment * hand.CardScaleFanOpen));
    }
}

Ref<CardLocator> CardViewController::HomeOf(std::size_t slot) const {
    const auto& locators = m_LocalPlayerHandVisible ? m_LocalPlayerFanOutCardLocators : m_LocalPlayerStartLocators;
    // Slots and locators run in opposite directions: with five cards, slot 0 takes locator 4. A
    // new card thus moves every earlier one on by a locator, which is why AddCardToHand sends all
    // of them home and not just the new one.
    return locators.at(m_CardsInHand.size() - 1 - slot);
}

void CardViewController::SendCardsHome() {
    for (std::size_t slot = 0; slot < m_CardsToPosition.size(); ++slot)
        if (m_CardsToPosition[slot])
            FollowerOf(m_CardsToPosition[slot]).Follow(HomeOf(slot));
}

void CardViewController::ShowHand() {
    if (m_LocalPlayerHandVisible)
        return;
    PostponeNotifyHand();
    if (m_CardsInHand.empty() || m_DealingCardsToPlayers)
        return;

    m_LocalPlayerHandVisible = true;
    m_HandStartPoint->Background->Self().SetActive(true);
    SendCardsHome();
    if (!std::exchange(m_HandShown, true))
        Play(m_ShowHandAudioClip);
}

void CardViewController::HideHand() {
    if (!m_LocalPlayerHandVisible)
        return;
    PostponeNotifyHand();
    // A hand that must stay open answers the attempt with a pulse, and keeps its cards and
    // background as they are.
    if (!m_CanLocalHandBeDismissed)
        return NotifyHand();

    m_LocalPlayerHandVisible = false;
    m_HandStartPoint->Background->Self().SetActive(false);
    SendCardsHome();
    if (std::exchange(m_HandShown, false))
        Play(m_HideHandAudioClip);
}

void CardViewController::ToggleHand() {
    m_LocalPlayerHandVisible ? HideHand() : ShowHand();
}

void CardViewController::NotifyHand() {
    // An open hand that may be closed needs no reminder. One that is closed, or is waiting for an
    // answer, gets it.
    if (!m_HandShown || !m_CanLocalHandBeDismissed)
        for (const Ref<CardView>& card : m_CardsToPosition)
            if (card)
                card->Self().Get<CardAnimationNotify>()->Notify();
    // Runs even when nothing pulsed; otherwise the time would stay in the past and OnFrame would
    // call here on each frame.
    PostponeNotifyHand();
}

void CardViewController::PostponeNotifyHand() {
    m_NextTimeToNotifyHand = Time::Now() + m_Chance.Range(m_MinTimeToNotifyHandInSec, m_MaxTimeToNotifyHandInSec);
}

void CardViewController::SetClickableCards(std::span<const int> cardIds) {
    m_CanLocalHandBeDismissed = false;
    // Goes through m_CardsInHand, not m_CardsToPosition, so a card that is away in a flight is
    // updated too.
    for (const Ref<CardView>& card : m_CardsInHand) {
        card->EnablePlaymode(true);
        card->SetClickable(Utils::Contains(cardIds, card->CardId()));
    }
}

void CardViewController::ResetClickableCards() {
    m_CanLocalHandBeDismissed = true;
    for (const Ref<CardView>& card : m_CardsInHand) {
        card->EnablePlaymode(false);
        // All cards become tappable again, but with play mode off. Unless a card has an event name
        // of its own, a tap then sends "OnUnplayableCardClicked", which this controller answers by
        // opening the hand.
        card->SetClickable(true);
    }
}

void CardViewController::ShowLocalHandCardToSecondaryPlayer(int cardId, int playerId) {
    if (const Ref<SecondaryPlayerView> to = m_SecondaryPlayerHUD->GetPlayerViewByPlayerId(playerId))
        StartRoutine(FlyLocalCard(cardId, to));
}

void CardViewController::ShowCardSecondaryToSecondaryPlayer(Ref<SecondaryPlayerView> from, Ref<SecondaryPlayerView> to,
                                                            int /*cardId*/, bool /*faceUp*/) {
    StartRoutine(FlyOpponentCard(from, to));
}

// Parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first co_await.
Routine CardViewController::FlyLocalCard(int cardId, Ref<SecondaryPlayerView> to) {
    const auto found = std::ranges::find_if(
        m_CardsToPosition, [cardId](const Ref<CardView>& card) { return card && card->CardId() == cardId; });
    // Nothing is found if the card isn't in the hand or is already away, since its slot is then
    // empty. The flight ends at once and the table is not busy.
    m_IsBusy = found != m_CardsToPosition.end();
    if (!m_IsBusy)
        co_return;

    // The slot is kept as an index because the vector may change during the waits below, which
    // could invalidate the iterator.
    const std::size_t slot = found - m_CardsToPosition.begin();
    const Ref<CardView> card = std::exchange(*found, nullptr);
    FollowerOf(card).FollowSpline({Handle::Down, 200, Handle::Up, 300, to->ShowLocalCardLocator()},
                                  m_DurationRevealSuggestionCardInSec);
    card->SetFaceUp(false);
    PlayRandomShuffleSound();
    while (!FollowerOf(card).IsAtTarget())
        co_await NextFrame();
    co_await Seconds(1);

    // Refilling the slot before the way back puts the card under SendCardsHome again, so a hand
    // opened or closed from now on redirects it. HomeOf is asked only here, after the waits, so
    // the card heads for the hand as it is now.
    m_CardsToPosition[slot] = card;
    card->SetFaceUp(true);
    FollowerOf(card).FollowSpline({Handle::Up, 150, Handle::Up, 200, HomeOf(slot)},
                                  m_DurationRevealSuggestionCardInSec);
    PlayRandomShuffleSound();
    m_IsBusy = false;
}

Routine CardViewController::FlyOpponentCard(Ref<SecondaryPlayerView> from, Ref<SecondaryPlayerView> to) {
    PlayRandomShuffleSound();
    const SecondaryPlayerView::TakenCard taken = from->RemoveRandomCard();
    // If no card came back from the other player, the routine stops here without marking the table
    // busy.
    m_IsBusy = static_cast<bool>(taken.card);
    if (!m_IsBusy)
        co_return;

    taken.card->FollowSpline({Handle::Up, 600, Handle::Down, 300, to->ShowCardLocator()},
                             m_DurationRevealSuggestionCardInSec);
    while (!taken.card->IsAtTarget())
        co_await NextFrame();
    co_await Seconds(2);

    PlayRandomShuffleSound();
    // The index noted at the removal goes back along with the card, as the giver's view needs
    // both.
    from->ReturnCard(taken.card, taken.index, {Handle::Down, 300, Handle::Up, 600},
                     m_DurationRevealSuggestionCardInSec);
    m_IsBusy = false;
}

} // namespace KVB::Dravik
