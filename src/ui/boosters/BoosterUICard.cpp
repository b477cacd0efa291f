/*
 * Runs the large hint card from the moment it leaves its button until it is destroyed. OnFrame
 * steps m_BoosterUIState: the card flies to the centre, is confirmed, waits to be consumed, is
 * presented and then removed, or it is cancelled and flies back. Events and clicks mostly just
 * change the state, and the next OnFrame acts on it. SendCardOut halts the rules, and FlyBack or
 * Finish lets them go on, so a path that ends a card has to pass through one of these.
 */
#include "ui/boosters/BoosterUI.h"

#include "board/cameras/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/boosters/BoosterController.h"
#include "game/boosters/BoosterKinds.h"
#include "online/DravikAnalytics.h"
#include "ui/Backstage.h"
#include "ui/boosters/BoosterCardMotion.h"
#include "ui/boosters/BoosterHUDController.h"
#include "ui/cards/CardLocator.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerView.h"

namespace KVB::Dravik::UI {
namespace {

using namespace Backstage;
using enum BoosterUI::EBoosterButtonStates;

// Seconds.
constexpr float kFlightOut = 0.9f;
constexpr float kFlightToTop = 0.6f;
constexpr float kFlightToPresent = 0.48f;
constexpr float kFlightBack = 0.28f;
constexpr float kFlightToOpponent = 0.9f;
constexpr float kFlightFromOpponent = 1.5f;
// Longer than kFlightToOpponent, so a peeked card arrives after 0.9 seconds and is removed after
// 1.
constexpr double kPeekFarewell = 1;

constexpr float kFaceFontSize = 400;

/// Tells the other screens to make way for a card, and holds the rules.
void SetCardOnScreen(bool isOnScreen) {
    Bus().SendEvent("BoosterActive", isOnScreen);
    TheMatch().PauseEngine(isOnScreen);
}

} // namespace

void BoosterUI::ListenForCardEvents() {
    // These events reach the buttons of other cards too, so the id in the payload picks the one
    // that reacts. The payload must hold exactly an int, or the cast throws.
    const auto onOwnId = [this](const char* event, std::function<void()> react) {
        Bus().RegisterListener(event, {this, [this, react](const Payload& boosterId) {
                                           if (std::any_cast<int>(boosterId) == m_BoosterId)
                                               react();
                                       }});
    };
    onOwnId("OnBoosterCancelled", [this] { Cancel(); });
    // May arrive with no card out. That does no harm, as UpdateState sets the state afresh before
    // it sends the next card.
    onOwnId("OnBoosterConsumed", [this] { m_BoosterUIState = Consumed; });
    // The two clicks carry no id. Confirm checks for a card and Cancel checks IsUndecided, so
    // buttons with nothing on the screen ignore them.
    Bus().RegisterListener("BoosterCardCentreClicked", {this, &BoosterUI::Confirm});
    Bus().RegisterListener("BoosterCardShieldClicked", {this, &BoosterUI::Cancel});
    if (m_BoosterId == kPeekBoosterId)
        Bus().RegisterListener("BoosterCardPeekTargetLoc", {this, &BoosterUI::OnPeekTarget});
    if (m_BoosterId == kRevealBoosterId)
        Bus().RegisterListener("UseRevealBooster", {this, &BoosterUI::OnUseRevealBooster});
}

std::optional<BoosterUI::EBoosterButtonStates> BoosterUI::CardState() const {
    return m_Card ? std::optional(m_BoosterUIState) : std::nullopt;
}

bool BoosterUI::IsUndecided() const {
    // Relies on the order of the enum: the four Armed states stand together, and a state added
    // between them would count as undecided too.
    return m_Card && ((m_BoosterUIState >= Armed_MovingToCentre && m_BoosterUIState <= Armed_WaitingToConsume) ||
                      m_BoosterUIState == ShowingRevealResult);
}

void BoosterUI::SendCardOut() {
    const Ref<Object> card = Scenes::Template(m_BoosterMetadata->m_BoosterCardPath)->Clone(m_Menu->m_CardLayer);
    m_BoosterFrameAnimator = card->Get<Animator>();
    m_Card = card->Get<BoosterCardLocatorFollower>();
    m_Card->SetStartLocator(*m_BoosterMenuLocator);
    m_Card->SetTargetLocator(m_Menu->m_BoosterCentreLocator);
    m_Card->SetFollowRotation(true);
    m_Card->SetFollowTime(kFlightOut);
    // Forgets the face of the previous card, or a change of language would draw it on this one.
    m_PeekCardId = kNoCard;
    SetCardOnScreen(true);
}

void BoosterUI::OnFrame() {
    if (!m_Card)
        return;
    // Only a card that is played at the centre is disarmed before it is paid for; any other has been taken back.
    const bool isBeingPaid = m_BoosterUIState == Armed_WaitingToConsume && !m_BoosterMetadata->m_ShowInfoBar;
    // Does nothing once the card is Consumed or on its way back, because Cancel acts on undecided
    // cards alone. Where it does act, the switch below starts the flight back in the same frame.
    if (!m_Booster->IsArmed() && !isBeingPaid)
        Cancel();

    switch (m_BoosterUIState) {
    case Armed_MovingToCentre:
        if (m_Card->IsOnTarget()) {
            // A card that lands at second 50 confirms itself in the first frame after 52, provided
            // its metadata asks for the info bar.
            m_AutoConfirmTime = Time::Now() + m_CentreConfirmTimeDelay;
            m_BoosterUIState = Armed_WaitingForConfirmation;
        }
        break;
    case Armed_WaitingForConfirmation:
        m_Menu->m_ClickConfirmationArea->SetActive(true);
        // Cards without the info bar wait at the centre for a click, however long that takes.
        if (!m_BoosterMetadata->m_ShowInfoBar)
            Boosters().ShowBoosterBanner(m_BoosterId, true);
        else if (Time::Now() > m_AutoConfirmTime)
            Confirm();
        break;
    case Armed_MovingToTop:
        if (m_Card->IsOnTarget())
            WaitAtTop();
        break;
    case Consumed: Present(); break;
    case Consuming:
        if (Time::Now() > m_ConsumeTime)
            Finish();
        break;
    case ShowingPeekResult:
        // Clicks count only while the animator is in its idle state, so the result cannot be
        // dismissed before the animation gets there.
        m_Menu->m_ClickConfirmationArea->SetActive(m_BoosterFrameAnimator->CurrentState().Is("BoosterCardPeekIdle"));
        break;
    case ShowingRevealResult: m_Menu->m_ClickConfirmationArea->SetActive(true); break;
    case Cancelled: FlyBack(); break;
    case Cancelling:
        if (m_Card->IsOnTarget())
            RemoveCard();
        break;
    default: break;
    }
}

void BoosterUI::Confirm() {
    if (!m_Card)
        return;
    // Switched off before the state is looked at; OnFrame switches it on again if the card still
    // waits for a click.
    m_Menu->m_ClickConfirmationArea->SetActive(false);
    if (m_BoosterUIState == ShowingPeekResult) {
        m_BoosterUIState = Consuming;
        // From here OnFrame treats the card like any other in Consuming. Confirmed at second 120,
        // it is removed just after 121.
        m_ConsumeTime = Time::Now() + kPeekFarewell;
        m_BoosterFrameAnimator->SetBool("isPeekConfirmed", true);
        m_Card->FlyTo(m_PeekCardTargetCharIconGO, kFlightToOpponent);
    } else if (m_BoosterUIState == Armed_WaitingForConfirmation && m_BoosterMetadata->m_ShowInfoBar) {
        m_BoosterUIState = Armed_MovingToTop;
        m_BoosterFrameAnimator->SetBool("isMoveToTop", true);
        m_Card->FlyTo(m_Menu->m_TopPanelLocator, kFlightToTop);
    } else if (m_BoosterUIState == Armed_WaitingForConfirmation) {
        // It plays as used only once it has been paid for.
        m_BoosterUIState = Armed_WaitingToConsume;
        Boosters().HideBoosterBanner(m_BoosterId);
        Bus().SendEvent("OnCentreBoosterConfirmed", m_BoosterId);
    }
}

void BoosterUI::WaitAtTop() {
    m_BoosterUIState = Armed_WaitingToConsume;
    Boosters().ShowBoosterBanner(m_BoosterId, true);
    // Null for the other kinds of booster, which just show their banner. A peek also announces
    // whose cards may be looked at and raises the shield.
    if (const auto peek = m_Booster.As<PeekBooster>()) {
        Bus().SendEvent("PeekBoosterArmed", peek->GetCharacterIdsForPeek());
        ShowPeekShield(true);
    }
}

void BoosterUI::Cancel() {
    if (!IsUndecided())
        return;
    // Changed before the booster is disarmed, so that if disarming leads back here, IsUndecided
    // already says no and the second call stops.
    m_BoosterUIState = Cancelled;
    m_Menu->m_ClickConfirmationArea->SetActive(false);
    // A toggle on a booster that is already disarmed would arm it again.
    if (m_Booster->IsArmed())
        Boosters().ToggleArmBooster(m_BoosterId);
}

void BoosterUI::FlyBack() {
    // Makes this run once for each cancelled card; otherwise the flight and the analytics event
    // would start again in every frame.
    m_BoosterUIState = Cancelling;
    Boosters().HideBoosterBanner(m_BoosterId);
    ShowPeekShield(false);
    m_BoosterFrameAnimator->SetBool("isCancelled", true);
    m_Card->FlyTo(m_BoosterMenuLocator, kFlightBack);
    // The rules go on while the card is still in the air. If the button is pressed again
    // meanwhile, the new card waits until RemoveCard.
    SetCardOnScreen(false);
    DravikAnalytics::SendHintCardCancelled(m_BoosterMetadata->m_Title);
}

void BoosterUI::Present() {
    Boosters().HideBoosterBanner(m_BoosterId);
    m_Menu->m_ClickConfirmationArea->SetActive(false);
    ShowPeekShield(false);
    // Used by cards that go straight to Consuming: presented at second 100, they leave just after
    // 106. A peek waits for a click instead, and Confirm then sets a new time.
    m_ConsumeTime = Time::Now() + m_ConsumeTimeDelay;
    m_BoosterFrameAnimator->SetBool("isConsumed", true);

    const auto peek = m_Booster.As<PeekBooster>();
    // The peeked card is not known yet. The state stays Consumed, so OnFrame calls this again in
    // the next frame until the id is there.
    if (peek && peek->PeekCardId() == kNoCard)
        return;
    m_BoosterUIState = peek ? ShowingPeekResult : Consuming;
    if (peek)
        SetPeekCard(peek->PeekCardId());
    if (peek || m_BoosterId == kMoveRoomBoosterId) {
        m_BoosterFrameAnimator->SetBool(peek ? "isPeekConsumed" : "isMoveConsumed", true);
        m_Card->FlyTo(m_Menu->m_BoosterCentreLocator, kFlightToPresent);
    }
}

void BoosterUI::Finish() {
    // Has to come before RemoveCard, which may send the next card out and halt the rules again.
    // The other way round, they would run beneath that card.
    SetCardOnScreen(false);
    DravikAnalytics::SendHintCardUsed(m_BoosterMetadata->m_Title);
    RemoveCard();
}

void BoosterUI::RemoveCard() {
    // m_Card is emptied first, because UpdateState sends a card out only when there is none.
    std::exchange(m_Card, nullptr)->Self().Destroy();
    // The button may have been pressed again while the card was flying back.
    UpdateState();
}

void BoosterUI::OnPeekTarget(const Payload& locator) {
    m_PeekCardTargetCharIconGO = std::any_cast<Ref<CardLocator>>(locator);
    const Camera& camera = *Scenes::FindByTag("Camera_Controller")->Get<Cameras::CameraController>()->m_CardCamera;
    Object& target = m_PeekCardTargetCharIconGO->Self();
    const Vec3 onScreen = target.Position();
    // The locator comes with a position on the screen and gets the matching point in the card
    // camera's world, at the same depth, so that the card can fly to it.
    target.SetPosition(camera.ScreenToWorld(Vec2(onScreen), onScreen.z));
}

void BoosterUI::OnUseRevealBooster() {
    Boosters().ToggleArmBooster(m_BoosterId);
    if (!IsUndecided())
        return;
    m_BoosterUIState = ShowingRevealResult;
    ShowPeekShield(true);
    m_BoosterFrameAnimator->SetBool("isRevealConsumed", true);

    const int cardId = GameData().GetAsInt("SuggestionResponseCardId");
    SetPeekCard(cardId);
    const Ref<CardLocator> origin = Scenes::FindByTag("Peek_Card_Dummy_Location")->Get<CardLocator>();
    // If no opponent's view is found for the holder, the flight starts from wherever the dummy
    // location already is.
    if (const auto holder = Opponents().GetPlayerViewByPlayerId(GameData().GetPlayerIdHoldingCard(cardId)))
        origin->Self().SetPosition(holder->Self().Position());
    // Only the start and the flight time change; the card keeps the target it had.
    m_Card->SetStartLocator(*origin);
    m_Card->SetFollowTime(kFlightFromOpponent);
}

void BoosterUI::SetPeekCard(int cardId) {
    m_PeekCardId = cardId;
    ShowFace();
}

void BoosterUI::ShowFace() {
    // Also called when the language changes, when there may be no card or no face to show.
    if (m_PeekCardId <= 0 || !m_Card)
        return;
    const CardPtr face = TheCards().GetMetaDataForId(m_PeekCardId);
    if (!face)
        return;
    const Object& card = m_Card->Self();
    card.Find("booster_card_frame/RevealedPeekCard")
        ->Get<Image>()
        ->SetSprite(Resources::Load<Sprite>(face->m_LargeViewPath));

    const Ref<Text> name =
        card.Find("booster_card_frame/RevealedPeekCardTextMeshContainer")->FindInChildren<Text>(Search::All);
    SetTerm(*name, face->m_CardDisplayName);
    // The default size goes first, so that ApplyFontSize has the last word.
    name->SetFontSize(kFaceFontSize);
    ApplyFontSize(*name, face->m_CardDisplayName + "/3DFontSize");
    name->color = face->m_LabelColour.WithAlpha(1);
}

void BoosterUI::ShowPeekShield(bool show) {
    if (m_PeekClickShield)
        m_PeekClickShield->SetActive(show);
}

} // namespace KVB::Dravik::UI
