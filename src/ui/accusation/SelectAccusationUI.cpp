/*
 * Runs one accusation from the banner on the staircase to the room that is named. Show resets the
 * screen and starts a sequence of states, which OnFrame drives: once the banner has closed, the
 * local player picks cards, or a move passed in by SetMove is replayed card by card on a timer.
 * OnCardChosen turns a choice of suspect or room into a change of scenery. The local player's
 * decision leaves through Submit, and the cancel flag set there decides what Hide clears away.
 */
#include "ui/accusation/SelectAccusationUI.h"

#include "engine/animation/Animator.h"
#include "game/PhaseTimer.h"
#include "online/analytics/PlatformAnalytics.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/MusicController.h"
#include "ui/Backstage.h"
#include "ui/accusation/Banners.h"
#include "ui/hud/InfoPopUpOneLiner.h"
#include "ui/hud/MainPlayerHUDController.h"
#include "ui/room/SuggestionBackgroundScript.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/SelectSuggestionCardsUI.h"

namespace KVB::Dravik {
namespace {

using namespace Backstage;
using enum DravikCardCategory;

constexpr const char* kWhispers = "WhisperLoop";

} // namespace

REGISTER_TYPE(SelectAccusationUI);

void SelectAccusationUI::Describe(Fields<SelectAccusationUI>& fields) {
    fields.Inherit<CardChoiceUI>();
    fields.Add("m_SuggestionBackground", &SelectAccusationUI::m_SuggestionBackground);
    fields.Add("m_AccusationBannerController", &SelectAccusationUI::m_AccusationBannerController);
    fields.Add("m_timeInSuspectState", &SelectAccusationUI::m_timeInSuspectState);
    fields.Add("m_timeInWeaponState", &SelectAccusationUI::m_timeInWeaponState);
    fields.Add("m_timeInRoomState", &SelectAccusationUI::m_timeInRoomState);
    fields.Operation("OnAccuseButtonPressed", &SelectAccusationUI::OnAccuseButtonPressed);
}

void SelectAccusationUI::OnCreated() {
    CardChoiceUI::OnCreated();
    // Whatever the event's name suggests, it loads the staircase clip and not that of a room.
    Bus().RegisterListener("ShowAccusationRoom", {this, &SelectAccusationUI::LoadAccusationRoomIdleAnimation});
}

void SelectAccusationUI::Show(const Rules::SelectAccusationCardsInstruction& /*instructions*/, bool isLocalPlayer) {
    m_IsCancelAccusation = false;
    // Without a suspect, OnFrame goes idle after the banner and plays nothing out, so SetMove has
    // to come after this reset and before the banner closes. The weapon and room ids need no
    // reset, as the replay reads them only once a suspect has been set.
    m_AISuspectId = m_PreviousSuspectId = kNoCard;
    // The menu may have opened in the very frame in which the accusation began, and would outlast the banner.
    LocalPanel().CloseBoosterMenu();
    LocalPanel().HideAnswer();
    m_AccusationBannerController->ShowBanner(GameData().GetCharacterOfPlayer(CurrentPlayerId()));
    Enter(choreographState::eShowAccusationBanner);

    m_SuggestionBackground->Self().SetActive(false);
    // The card row stays away until OnBannerClosed brings it back.
    m_CardButtonsPanel->Self().SetActive(false);
    BeginChoice(isLocalPlayer);
    SetUpStaircase();
    MainController::Music()->PlayMusic(Music::Accusation);
    MainController::SFX()->PlaySFX(kWhispers, true);
}

void SelectAccusationUI::SetUpStaircase() {
    m_BackgroundScript->ShowStaircaseSuspects();
    m_BackgroundScript->AllowDeadBody(false);
    m_BackgroundScript->SetRoomAsStairs();
    m_BackgroundScript->RewindCamera();
    m_BackgroundScript->SceneAnimator().Advance(0);
}

void SelectAccusationUI::LoadAccusationRoomIdleAnimation() {
    m_BackgroundScript->LoadStaircaseClip();
}

void SelectAccusationUI::Hide() {
    EndChoice();
    m_BackgroundScript->AllowDeadBody(false);
    // A cancelled accusation gives the screen back to the match, so the room, the cards and the
    // pop-up go and the in-game music returns.
    if (m_IsCancelAccusation) {
        m_BackgroundScript->Self().SetActive(false);
        m_CardButtonsPanel->Self().SetActive(false);
        InfoPopUp().Hide();
        MainController::Music()->PlayMusic(Music::InGame);
    }
    MainController::SFX()->FadeSFX(kWhispers);
    Self().SetActive(false);

    LocalPanel().ShowCancelAccusationButton(false);
    if (!m_IsCancelAccusation)
        LocalPanel().ShowOpenCloseButton(false);
    Bus().UnregisterListener("AccusationCancelled", {this, &SelectAccusationUI::OnAccusationCancelled});
}

void SelectAccusationUI::SetMove(const Rules::SelectAccusationMove& move) {
    m_AISuspectId = move.suspectId;
    m_AIWeaponId = move.weaponId;
    m_AIRoomId = move.roomId;
    UpdateBanner();
}

void SelectAccusationUI::Enter(choreographState state, float time) {
    m_choreographState = state;
    m_choreographTime = time;
}

void SelectAccusationUI::OnFrame() {
    constexpr float kExtraTimeForLightning = 0.5f;

    using enum choreographState;
    m_choreographTime += Time::Delta();
    // At most one step is taken per frame, and time left over is dropped. With the default times,
    // the suspect is replayed about 1.5 s after the banner has closed, the weapon after 3 s, the
    // room after 4.5 s, and the blur follows after 6.5 s.
    if (m_choreographState == eShowAccusationBanner && !m_AccusationBannerController->IsOpen()) {
        // Without a computer player's move the state is idle from here on, so IsBusy is false
        // while the local player is still choosing.
        Enter(m_AISuspectId != kNoCard ? eShowSuspect : eIdle);
        OnBannerClosed();
    } else if (m_choreographState == eShowSuspect && m_choreographTime > m_timeInSuspectState) {
        Enter(eShowWeapon);
        ReplayCard(m_AISuspectId);
    } else if (m_choreographState == eShowWeapon && m_choreographTime > m_timeInWeaponState) {
        Enter(eShowRoom);
        ReplayCard(m_AIWeaponId);
    } else if (m_choreographState == eShowRoom && m_choreographTime > m_timeInRoomState) {
        // Starting the clock at -0.5 stretches this last wait from 1.5 s to 2 s.
        Enter(eShowReveal, -kExtraTimeForLightning);
        ReplayCard(m_AIRoomId);
        // For the local player OnAccuseButtonPressed does this at once; here it waits until the
        // last card is replayed.
        MainController::SaveManager()->SetGameInProgress(false);
    } else if (m_choreographState == eShowReveal && m_choreographTime > m_timeInRoomState) {
        Enter(eIdle);
        m_BackgroundScript->SetBlurredBackground(true);
    }
}

void SelectAccusationUI::OnBannerClosed() {
    // Cancelling is heard only from now on, so an event sent while the banner is up does nothing
    // here. Hide takes the listener off again.
    Bus().RegisterListener("AccusationCancelled", {this, &SelectAccusationUI::OnAccusationCancelled});
    MainPlayerHUDController& panel = LocalPanel();
    panel.ShrinkMainPlayerHud();
    panel.ShowCancelAccusationButton(m_IsLocalPlayer);
    panel.ShowOpenCloseButton(false);
    m_CardButtonsPanel->Self().SetActive(true);
    if (m_IsLocalPlayer)
        OfferNextChoice();
}

void SelectAccusationUI::OnCardChosen(const DravikCardMetaData& card) {
    if (card.m_Type == Room)
        EnterRoom(card.m_Id);
    // Only a change of suspect moves the line-up. After 2, choosing 5 fades 2 back in and 5 out,
    // and choosing 5 again does nothing.
    if (card.m_Type == Character && card.m_Id != m_PreviousSuspectId) {
        m_BackgroundScript->FadeInStaircaseCharacter(std::exchange(m_PreviousSuspectId, card.m_Id));
        m_BackgroundScript->FadeOutStaircaseCharacter(card.m_Id);
    }
}

void SelectAccusationUI::EnterRoom(int roomId) {
    m_BackgroundScript->LoadRoomClips(roomId);
    m_BackgroundScript->SceneAnimator().SetBool("Accusation", true);
    m_BackgroundScript->AllowDeadBody(true);
    m_BackgroundScript->SetCurrentRoom(roomId);
    m_BackgroundScript->HideStaircase();

    // The new clips have cleared the scene, and these bring the suspect back.
    GameData().SetInt(SuggestionBackgroundScript::kSuspectKey, ChosenId(Character));
    GameData().SetInt(SuggestionBackgroundScript::kWeaponKey, ChosenId(Weapon));
    MainController::SFX()->FadeSFX(kWhispers);
}

void SelectAccusationUI::OnAccuseButtonPressed() {
    if (!m_IsSelectionActive)
        return;
    // The ids go in by position, as room, suspect and weapon, and are read before Submit ends the
    // choice.
    Submit({ChosenId(Room), ChosenId(Character), ChosenId(Weapon), false});
    Notebook().OnZareSheetClosePressed();
    MainController::Music()->DuckMusic(false, true);
    MainController::Music()->PlayMusic(Music::Accusation_Reveal);
    PlaySound("Accusation_Reveal");
    m_BackgroundScript->SetBlurredBackground(true);
    MainController::SaveManager()->SetGameInProgress(false);
}

void SelectAccusationUI::OnAccusationCancelled() {
    // The listener is also there during a computer player's accusation, and the second check keeps
    // the event from cancelling that one.
    if (!m_IsSelectionActive || !m_IsLocalPlayer)
        return;
    PlaySound("UI_Back");
    Submit({kNoCard, kNoCard, kNoCard, true});
}

void SelectAccusationUI::Submit(const Rules::SelectAccusationMove& move) {
    EndChoice();
    // Set before the move goes out, so that a Hide that follows from it finds the right flag.
    m_IsCancelAccusation = move.isCancleAccusation;
    Bus().SendEvent(PhaseTimer::kEvent, PlatformAnalytics::Parameter::ActionPhaseMakeAnAccusation);
    Bus().SendEvent("OnSubmitAccusationMove", move);
}

} // namespace KVB::Dravik
