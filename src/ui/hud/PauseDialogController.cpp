/*
 * Runs the dialog that serves as both the pause screen and the settings screen. Show records the
 * mode, raises the dialog and picks the matching set of buttons; the button handlers close it
 * through OnClosePressed and then do their own work. Time is stopped in Show but released in
 * OnDisabled, so Hide has no pause code of its own.
 */
#include "ui/hud/PauseDialogController.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/Localisation.h"
#include "online/DravikAnalytics.h"
#include "shell/MainController.h"
#include "shell/WebAddresses.h"

namespace KVB::Dravik {

REGISTER_TYPE(PauseDialogController);

void PauseDialogController::Describe(Fields<PauseDialogController>& fields) {
    using Dialog = PauseDialogController;
    fields.Add("m_ClickShield", &Dialog::m_ClickShield);
    fields.Add("m_InGameButtons", &Dialog::m_InGameButtons).Required();
    fields.Add("m_MainMenuButtons", &Dialog::m_MainMenuButtons).Required();
    fields.Add("m_EULALink", &Dialog::m_EULALink);
    fields.Add("m_PrivacyPolicyLink", &Dialog::m_PrivacyPolicyLink);
    fields.Add("m_FacebookLikeButton", &Dialog::m_FacebookLikeButton);
    fields.Operation("OnContinuePressed", &Dialog::OnContinuePressed);
    fields.Operation("OnQuitPressed", &Dialog::OnQuitPressed);
    fields.Operation("OnClosePressed", &Dialog::OnClosePressed);
    fields.Operation("OnExtraClosePressed", &Dialog::OnExtraClosePressed);
    fields.Operation("OnOpenEULA", &Dialog::OnOpenEULA);
    fields.Operation("OnOpenPrivacyPolicy", &Dialog::OnOpenPrivacyPolicy);
    fields.Operation("OnOpenFacebookPage", &Dialog::OnOpenFacebookPage);
}

void PauseDialogController::Show(PauseMode mode) {
    m_PauseMode = mode;
    // The shield is an optional field, hence the null checks here and in Hide. It is raised before
    // the dialog, so that where the two are siblings the dialog ends up after it and stays
    // clickable.
    if (m_ClickShield) {
        m_ClickShield->SetActive(true);
        m_ClickShield->SetAsLastSibling();
    }
    Self().SetActive(true);
    Self().SetAsLastSibling();

    const bool isPause = mode == PauseMode::Pause;
    m_InGameButtons->SetActive(isPause);
    m_MainMenuButtons->SetActive(!isPause);
    // Opening for settings passes false, so that mode also lets time run if it was stopped before.
    Time::SetPaused(isPause);
    DravikAnalytics::SendUIInteractionEvent(isPause ? PlatformAnalytics::Value::GamePaused
                                                    : PlatformAnalytics::Value::OpenedSettings);
}

void PauseDialogController::Hide() {
    Self().SetActive(false);
    if (m_ClickShield)
        m_ClickShield->SetActive(false);
}

void PauseDialogController::OnContinuePressed() {
    OnClosePressed();
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::GameResumed);
}

void PauseDialogController::OnQuitPressed() {
    OnClosePressed();
    // A computer player's move may have been running fast.
    Time::SetScale(1);
    MainController::SwitchScene(MainController::kFrontEndScene);
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::QuitOutOfGame);
}

// Announces the closing and then hides. Calling Hide directly closes the dialog without the event,
// so listeners to SettingsClosed would not hear of it.
void PauseDialogController::OnClosePressed() {
    Bus().SendEvent("SettingsClosed");
    Hide();
}

void PauseDialogController::OnExtraClosePressed() {
    // In settings mode this way of closing does nothing, and the dialog stays open.
    if (m_PauseMode == PauseMode::Pause)
        OnClosePressed();
}

// The field holds a term, not an address; translating it first lets a language have its own page.
void PauseDialogController::OnOpenEULA() const {
    OpenUrl(Localisation::Translate(m_EULALink));
}

void PauseDialogController::OnOpenPrivacyPolicy() const {
    OpenUrl(Localisation::Translate(m_PrivacyPolicyLink));
}

void PauseDialogController::OnOpenFacebookPage() const {
    OpenUrl(WebAddresses::Instance().m_FacebookPageUrl);
}

} // namespace KVB::Dravik
