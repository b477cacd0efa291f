/*
 * Runs the end of an accusation, from the opening envelope to the return to the menu. Show resets
 * the state and registers listeners; bus events then bring out the cards, turn them and mark them.
 * When all are turned, AnnounceResult leads into OnOKButton, which moves m_RevealState on to the
 * culprit or the failed accusation. A local winner passes through the rank dialog, which OnFrame
 * polls, before BackToMenu. The same card index is used for locators, views, accused keys and
 * envelope cards.
 */
#include "ui/accusation/RevealAccusationUI.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "frontend/online/LeaderboardButtonScript.h"
#include "frontend/rank/DetectiveRankController.h"
#include "game/GameController.h"
#include "kit/Exceptions.h"
#include "online/GameSparksManager.h"
#include "shell/MainController.h"
#include "shell/UIController.h"
#include "shell/audio/MusicController.h"
#include "ui/Backstage.h"
#include "ui/accusation/Banners.h"
#include "ui/accusation/MurderCardLocator.h"
#include "ui/cards/CardView.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/room/SuggestionBackgroundScript.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/tutorial/FTUEHandController.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;
using WINSTATE = EndGameBannerController::WINSTATE;

/// In the order in which the cards lie.
constexpr std::array kAccusedKeys{"Accuse-Suspect", "Accuse-Weapon", "Accuse-Room"};

// The locator's object must carry an Animator, as the result is dereferenced untested.
Animator& AnimatorOf(const Ref<MurderCardLocator>& locator) {
    return *locator->Self().Get<Animator>();
}

} // namespace

REGISTER_TYPE(RevealAccusationUI);

void RevealAccusationUI::Describe(Fields<RevealAccusationUI>& fields) {
    using Screen = RevealAccusationUI;
    fields.Add("m_RoomPanel", &Screen::m_RoomPanel);
    fields.Add("m_SuspectPanel", &Screen::m_SuspectPanel);
    fields.Add("m_WeaponPanel", &Screen::m_WeaponPanel);
    fields.Add("m_EnvelopeReveal", &Screen::m_EnvelopeReveal).Required();
    fields.Add("m_EnvelopeAnimator", &Screen::m_EnvelopeAnimator).Required();
    fields.Add("m_MurderCardLocators", &Screen::m_MurderCardLocators).Required();
    fields.Add("m_SuggestionBackground", &Screen::m_SuggestionBackground);
    fields.Add("m_AccusationBackground", &Screen::m_AccusationBackground);
    fields.Add("m_AccusedCards", &Screen::m_AccusedCards);
    fields.Add("m_EndGameBanner", &Screen::m_EndGameBanner).Required();
    fields.Add("m_OKButton", &Screen::m_OKButton).Required();
    fields.Add("m_TapPrompt", &Screen::m_TapPrompt).Required();
    fields.Add("m_Result", &Screen::m_Result).Required();
    fields.Add("m_PlayerWinAudioClip", &Screen::m_PlayerWinAudioClip);
    fields.Add("m_PlayerLoseAudioClip", &Screen::m_PlayerLoseAudioClip);
    fields.Add("m_AIWinAudioClip", &Screen::m_AIWinAudioClip);
    fields.Add("m_CardRevealPositiveAudioClip", &Screen::m_CardRevealPositiveAudioClip);
    fields.Add("m_CardRevealNegativeAudioClip", &Screen::m_CardRevealNegativeAudioClip);
    fields.Add("m_UIStateInitialState", &Screen::m_UIStateInitialState);
    fields.Add("m_UIStateIfPlayerWon", &Screen::m_UIStateIfPlayerWon);
    fields.Add("m_UIStateIfPlayerLost", &Screen::m_UIStateIfPlayerLost);
    fields.Add("m_AITimeToWait", &Screen::m_AITimeToWait);
    fields.Add("m_ContinueDelay", &Screen::m_ContinueDelay);
    fields.Add("m_GuiltyTimeToWait", &Screen::m_GuiltyTimeToWait);
    fields.Operation("OnOKButton", &Screen::OnOKButton);
    fields.Operation("OnBackToMenuButtonPressed", &Screen::OnBackToMenuButtonPressed);
}

void RevealAccusationUI::OnFirstFrame() {
    // These panels are not marked Required above, so a missing one is reported here by name.
    for (const auto& [panel, name] :
         {std::pair{m_RoomPanel, "Room"}, {m_SuspectPanel, "Suspect"}, {m_WeaponPanel, "Weapon"}})
        if (!panel)
            throw InvalidScriptException(
                fmt::format("[RevealAccusationUI] {} Panel must be defined in the editor!", name));
}

void RevealAccusationUI::Show(const CardPtr& /*room*/, const CardPtr& /*character*/, const CardPtr& /*weapon*/,
                              std::array<bool, 3> correct, bool isLocal) {
    // One wrong card loses: true, true, false gives false. This decides the outcome, while the
    // marks on the cards come from IsRight.
    m_IsPlayerWon = std::ranges::all_of(correct, std::identity());
    m_IsLocalPlayer = isLocal;
    m_EnvelopeCardIds = GameData().GetMurderEnvelope();
    m_RevealState = RevealState::eReveal;
    // Cleared for each showing; otherwise TurnCard would take the cards for already turned and
    // ignore them.
    m_CardShown = {};
    m_AllCardFlipsComplete = false;

    InfoPopUp().Hide();
    Self().SetActive(true);
    SetState(m_UIStateInitialState);
    for (const Ref<Object>& later : {m_Result, m_OKButton, m_TapPrompt})
        later->SetActive(false);
    m_EnvelopeReveal->SetActive(true);
    m_EnvelopeAnimator->SetBool("RevealEnvelope", true);
    Listen();

    KeepBooks();
    Notebook().ShowZaresheetButton(false);
    m_SuggestionBackground->SetBlurredBackground(true);
}

void RevealAccusationUI::Hide() {
    // Ends the lifetime to which the listeners are bound, so later card events no longer reach
    // this screen.
    m_Showing.reset();
    Self().SetActive(false);
}

void RevealAccusationUI::Listen() {
    // A new lifetime replaces that of an earlier showing, so its listeners do not react a second
    // time.
    const Lifetime showing = m_Showing.emplace().Life();
    const auto on = [&](const std::string& event, auto reaction) {
        Bus().RegisterListener(event, {showing, reaction});
    };

    on("OnEnvelopeRevealComplete", [this] { OnEnvelopeRevealComplete(); });
    on("OnCardsExitEnvelopeComplete", [this] { OnCardsExitEnvelopeComplete(); });
    // The event name carries the locator's own number, the reaction its index here. With number 1
    // at index 0, "OnCard1Clicked" calls OnCardClicked(0). The numbers must differ, or one event
    // would turn two cards.
    for (std::size_t card = 0; card < kOrder.size(); ++card) {
        const MurderCardLocator& locator = *m_MurderCardLocators[card];
        on(locator.EventName("Clicked"), [this, card] { OnCardClicked(card); });
        on(locator.EventName("Flipped"), [this, card] { OnCardFlipped(card); });
        on(locator.EventName("FlipComplete"), [this, card] { OnCardFlipComplete(card); });
    }
}

void RevealAccusationUI::KeepBooks() {
    // Scoring first: it fetches the figures to which the rank dialog adds this match.
    if (m_IsLocalPlayer)
        m_PlayerScore = TheMatch().CalculateScore(m_IsPlayerWon);
    // Sent for each finished accusation, whoever made it, while score and win count concern the
    // local player alone.
    GameSparksManager::SendGameCompletedEvent(1);
    if (m_IsLocalPlayer && m_IsPlayerWon) {
        Prefs().SetInt("WinCount", Prefs().GetInt("WinCount") + 1);
        Prefs().Save();
    }
}

// Compares the card id stored for the accusation with the envelope's card at the same index; index
// 1, for example, reads "Accuse-Weapon".
bool RevealAccusationUI::IsRight(std::size_t card) const {
    return GameData().GetAsInt(kAccusedKeys[card]) == EnvelopeCard(card);
}

void RevealAccusationUI::OnFrame() {
    // Finds the first card not yet turned. With true, false, false the card at index 1 wiggles;
    // with all turned the search gives the end and none does. It is only a hint, as the local
    // player may tap the cards in any order.
    const auto next = std::ranges::find(m_CardShown, false);
    for (std::size_t card = 0; card < kOrder.size(); ++card)
        AnimatorOf(m_MurderCardLocators[card]).SetBool("isWiggling", next == m_CardShown.begin() + card);
    if (m_RevealState == RevealState::eDetectiveRankScreen)
        FollowRankDialog();
}

void RevealAccusationUI::OnEnvelopeRevealComplete() {
    CardTable().PlayEnvelopeSound();
    for (std::size_t card = 0; card < kOrder.size(); ++card) {
        const Ref<MurderCardLocator>& locator = m_MurderCardLocators[card];
        const Ref<CardView> view =
            CardTable().CreateCard(locator->Self().Position(), &locator->Self(), EnvelopeCard(card), false);
        // A tap on the view sends the same event that Listen has tied to OnCardClicked.
        view->SetClickEventName(locator->EventName("Clicked"));
        view->SetClickable(true);

        // From here on the locator alone moves the card.
        Object& object = view->Self();
        object.Get<CardAnimationNotify>()->SetEnabled(false);
        object.Get<Animator>()->SetEnabled(false);
        object.SetLocalScale(Vec3(1));
        // Kept for OnCardFlipped, which turns the face up, and for DestroyCards.
        m_MurderCards[card] = &object;
        AnimatorOf(locator).SetBool("ExitEnvelope", true);
    }
}

void RevealAccusationUI::OnCardsExitEnvelopeComplete() {
    m_EnvelopeAnimator->SetBool("RevealEnvelope", false);
    // For another player the cards turn by timer, beginning with the first. The local player is
    // asked to tap, unless a card was already turned on the way out of the envelope, where it can
    // be tapped as soon as it is created.
    if (!m_IsLocalPlayer) {
        StartRoutine(TurnCardSoon(0));
    } else if (std::ranges::none_of(m_CardShown, std::identity())) {
        m_TapPrompt->SetActive(true);
        PointingHands().ShowFTUEHand("FH_Accuse");
    }
}

void RevealAccusationUI::OnCardClicked(std::size_t card) {
    // Taps count only when the local player made the accusation; otherwise they would disturb the
    // timed order.
    if (m_IsLocalPlayer)
        TurnCard(card);
}

// One link of a chain: the turned card's OnCardFlipped starts the wait for the next, so
// m_AITimeToWait passes before each card.
Routine RevealAccusationUI::TurnCardSoon(std::size_t card) {
    co_await Seconds(m_AITimeToWait);
    TurnCard(card);
}

void RevealAccusationUI::TurnCard(std::size_t card) {
    // The flag is set as the turn begins, so a second tap during the flip neither repeats the
    // sound nor restarts anything.
    if (std::exchange(m_CardShown[card], true))
        return;
    AnimatorOf(m_MurderCardLocators[card]).SetBool("Flip", true);
    Play(IsRight(card) ? m_CardRevealPositiveAudioClip : m_CardRevealNegativeAudioClip);
    if (std::ranges::all_of(m_CardShown, std::identity()))
        m_TapPrompt->SetActive(false);
}

void RevealAccusationUI::OnCardFlipped(std::size_t card) {
    m_MurderCards[card]->Get<CardView>()->SetFaceUp(true);
    if (card == 0)
        PointingHands().HideFTUEHand();
    // The chain ends with the last card, which has no successor.
    if (!m_IsLocalPlayer && card + 1 < kOrder.size())
        StartRoutine(TurnCardSoon(card + 1));
}

void RevealAccusationUI::OnCardFlipComplete(std::size_t card) {
    m_MurderCardLocators[card]->ShowMark(IsRight(card));
    // The shown flags are set when a flip starts, not when it ends. If three cards are tapped
    // quickly, the first to finish already finds all of them shown and starts the announcement.
    // The exchange keeps the other two from starting it again; they just get their marks.
    if (std::ranges::all_of(m_CardShown, std::identity()) && !std::exchange(m_AllCardFlipsComplete, true))
        StartRoutine(AnnounceResult());
}

// A win brings only its sound here, as ShowCulprit shows that banner later. A loss gets state,
// outcry and banner at once.
Routine RevealAccusationUI::AnnounceResult() {
    co_await Seconds(0.75);
    if (m_IsPlayerWon) {
        Play(m_IsLocalPlayer ? m_PlayerWinAudioClip : m_AIWinAudioClip);
    } else {
        SetState(m_UIStateIfPlayerLost);
        PlaySound("Outcry");
        LocalPanel().MakePlayerSad();
        m_EndGameBanner->ShowBanner(WINSTATE::eLOST);
        Play(m_PlayerLoseAudioClip);
    }
    MainController::Music()->FadeOut();
    co_await Seconds(m_ContinueDelay);
    // Takes the step without a tap. The state is normally still eReveal, so the staircase follows;
    // the button itself was hidden in Show.
    OnOKButton();
}

void RevealAccusationUI::OnOKButton() {
    PlaySound("UI_Confirm");
    // What the button does depends on the state. eReveal leads to the staircase, and eGuilty leads
    // a local winner to the rank dialog. In eDetectiveRankScreen nothing more happens, because
    // FollowRankDialog watches for the exit. The remaining cases, such as a failed accusation or
    // another player's win, go back to the menu.
    if (m_RevealState == RevealState::eReveal) {
        ShowStaircase();
        m_IsPlayerWon ? ShowCulprit() : ShowLineUp();
    } else if (m_RevealState == RevealState::eGuilty && m_IsLocalPlayer) {
        m_RevealState = RevealState::eDetectiveRankScreen;
        m_OKButton->SetActive(false);
        m_DRC = MainController::UI()->FindUI<DetectiveRankController>();
        m_DRC->ShowRankDialog(true, m_PlayerScore);
    } else if (m_RevealState != RevealState::eDetectiveRankScreen) {
        BackToMenu();
    }
}

void RevealAccusationUI::ShowStaircase() {
    InfoPopUp().Hide();
    // The marks belong to the reveal; the cards themselves stay until ShowCulprit destroys them or
    // ShowLineUp lowers them.
    for (const Ref<MurderCardLocator>& locator : m_MurderCardLocators)
        locator->HideMarks();
    m_SuggestionBackground->Self().SetActive(false);
    m_AccusationBackground->Self().SetActive(true);
    m_AccusationBackground->SetRoomAsStairs();
    m_AccusationBackground->ShowStaircaseSuspects();
    // AnnounceResult has begun to fade the music out. If that track is still audible, this starts
    // its fade anew with the new clip to follow; otherwise the clip starts at once.
    MainController::Music()->PlayMusic(Music::FrontEnd);
}

void RevealAccusationUI::ShowCulprit() {
    m_RevealState = RevealState::eGuilty;
    SetState(m_UIStateIfPlayerWon);
    // Index 0 is the suspect, as in kAccusedKeys.
    const int culprit = EnvelopeCard(0);
    m_AccusationBackground->ShowGuilty(culprit);
    // The culprit is shown on their own, so their figure leaves the group on the stairs.
    m_AccusationBackground->FadeOutStaircaseCharacter(culprit);
    DestroyCards();

    m_IsLocalPlayer ? LocalPanel().MakePlayerHappy() : LocalPanel().MakePlayerSad();
    // This branch is reached only on a win, so an accuser who is not the local player gives
    // eAI_WIN.
    m_EndGameBanner->ShowBanner(m_IsLocalPlayer ? WINSTATE::eWON : WINSTATE::eAI_WIN);
    m_Result->SetActive(m_IsLocalPlayer);
    StartRoutine(OfferOKSoon());
}

Routine RevealAccusationUI::OfferOKSoon() {
    // The button waits so that the culprit can be seen first; after a failed accusation ShowLineUp
    // offers it at once.
    co_await Seconds(m_GuiltyTimeToWait);
    m_OKButton->SetActive(true);
}

void RevealAccusationUI::ShowLineUp() {
    m_RevealState = RevealState::eFailedAccusation;
    m_AccusationBackground->HideSuspect();
    m_OKButton->SetActive(true);

    // The true cards take the place of the accused ones, and leave the staircase in view.
    m_AccusedCards->SetActive(false);
    m_EnvelopeReveal->Get<Animator>()->SetTrigger("Lower");
}

void RevealAccusationUI::FollowRankDialog() {
    using enum DetectiveRankController::ExitStatusType;
    // Called each frame while the rank dialog is up. Leaving needs both the dialog closed and the
    // menu chosen.
    if (!m_DRC->IsOpen() && m_DRC->ExitStatus() == ExitToMainMenu)
        BackToMenu();
    // The leaderboard is opened while the dialog is still open. This branch runs again on each
    // frame for which both conditions hold.
    if (m_DRC->IsOpen() && m_DRC->ExitStatus() == ExitToLeaderboard) {
        const auto leaderboards = MainController::UI()->FindUI<LeaderboardButtonScript>();
        leaderboards->OnPressed();
        leaderboards->SubscribeOnCloseEvent({this, &RevealAccusationUI::OnCloseLeaderboard});
        m_DRC->OpenLeaderboard();
    }
}

void RevealAccusationUI::DestroyCards() {
    for (const Ref<Object>& card : m_MurderCards)
        if (card)
            card->Destroy();
}

void RevealAccusationUI::Play(const std::shared_ptr<AudioClip>& clip) const {
    // The clips are optional; a missing one is simply silent.
    if (clip)
        Self().Get<AudioSource>()->PlayOneShot(clip);
}

void RevealAccusationUI::SetState(const std::string& state) const {
    // Needs a UICanvasStateMachine on the same object; the state names come from the described
    // fields.
    Self().Get<KVB::UI::UICanvasStateMachine>()->SetState(state);
}

void RevealAccusationUI::EnableButton(Button& button, bool enabled) {
    button.SetInteractable(enabled);
}

void RevealAccusationUI::BackToMenu() {
    // OnOKButton and FollowRankDialog can both lead here. The first call marks the screen
    // finished, and later ones return, so the scene is switched once.
    if (std::exchange(m_RevealState, RevealState::eFinished) == RevealState::eFinished)
        return;
    OnEventBackToMenu();
    MainController::SwitchScene(MainController::kFrontEndScene);
}

} // namespace KVB::Dravik
