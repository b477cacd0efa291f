/*
 * Runs the push permission popup and keeps the answer in the preferences: empty until answered,
 * then "Y" or "N". Either button stores the answer, hides the popup and reports to analytics, and
 * yes also registers for push. The console commands reach registration without the popup.
 */
#include "online/push/PushRequestController.h"

#include "engine/debug/Console.h"
#include "online/DravikAnalytics.h"
#include "online/push/PushNotificationController.h"
#include "shell/MainController.h"
#include "shell/PreferencesController.h"

namespace KVB::Dravik {

REGISTER_TYPE(PushRequestController);

void PushRequestController::Describe(Fields<PushRequestController>& fields) {
    fields.Operation("OnYesButtonPressed", &PushRequestController::OnYesButtonPressed);
    fields.Operation("OnNoButtonPressed", &PushRequestController::OnNoButtonPressed);
}

void PushRequestController::OnCreated() {
    Console::AddCommand(Life(), "SetPushAllowed", SetPushAllowed);
    Console::AddCommand(Life(), "CheckPushToken", CheckPushToken);
    m_Popup = Self().Find("PopUp");
    // The lookup must succeed before this, since the popup methods all dereference m_Popup.
    m_Popup->SetActive(false);
}

// With RTAShown at 1 and no answer yet, the question is due at 4 wins, held back at 5 and due
// again at 6.
bool PushRequestController::CheckPushRequestConditions() const {
    // After the first request for a rating, but not on top of the second, which comes with the fifth win.
    return Prefs().GetInt("RTAShown") == 1 && Prefs().GetInt("WinCount") != 5 &&
           MainController::Preferences().PushAllowed().empty();
}

// An unanswered question counts as a no.
bool PushRequestController::IsPushRegistrationAllowed() const {
    return MainController::Preferences().PushAllowed() == "Y";
}

void PushRequestController::Answer(bool isAllowed) {
    if (isAllowed)
        SetPushAllowed();
    else
        MainController::Preferences().SetPushAllowed("N");
    m_Popup->SetActive(false);
    DravikAnalytics::SendPushNotificationResponse(isAllowed);
}

void PushRequestController::SetPushAllowed() {
    // Stored first, so that registration already finds the consent.
    MainController::Preferences().SetPushAllowed("Y");
    MainController::RegisterForPush();
}

void PushRequestController::CheckPushToken() {
    PushNotificationController::Instance()->OnProviderInitialised("GS");
}

} // namespace KVB::Dravik
