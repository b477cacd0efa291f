/*
 * Opens and closes the leaderboard pop-up together with its click shield. Opening needs GameSparks
 * to be available; if it is, the rows of all three tabs are requested and then the pop-up is made
 * active. SetOpen keeps the flag behind IsOpen in step with both objects, and the first frame uses
 * it to bring them to that same state.
 */
#include "frontend/online/LeaderboardButtonScript.h"

#include "engine/platform/Localisation.h"
#include "frontend/online/LeaderboardDisplayScript.h"
#include "kit/ui/MessageBox.h"
#include "online/DravikAnalytics.h"
#include "shell/MainController.h"
#include "shell/audio/AudioController.h"

namespace KVB::Dravik {

REGISTER_TYPE(LeaderboardButtonScript);

void LeaderboardButtonScript::Describe(Fields<LeaderboardButtonScript>& fields) {
    fields.Add("m_PopUp", &LeaderboardButtonScript::m_PopUp).Required();
    fields.Add("m_ClickShield", &LeaderboardButtonScript::m_ClickShield).Required();
    fields.Operation("OnPressed", &LeaderboardButtonScript::OnPressed);
    fields.Operation("OnClose", &LeaderboardButtonScript::OnClose);
    fields.Operation("OnBackToMainMenu", &LeaderboardButtonScript::OnBackToMainMenu);
}

void LeaderboardButtonScript::OnPressed() {
    // Sent before the availability check, so presses that only lead to the message box are counted
    // too.
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::LeaderboardOpenPressed);
    if (!GameSparksManager::IsAvailable()) {
        KVB::UI::MessageBoxController::Instance()->ShowMessageBox(
            "Generic", Localisation::Translate("InfoPopUp/NoWifiLeaderboards"));
        return;
    }
    Bus().SendEvent("OnLeaderboardsOpened", true);
    MainController::SFX()->PlaySFX("UI_Neutral");
    for (const std::string_view tab : {"Global", "Country", "Friends"})
        m_PopUp->Request(tab);
    SetOpen(true);
}

void LeaderboardButtonScript::OnClose() {
    Bus().SendEvent("OnLeaderboardsOpened", false);
    MainController::SFX()->PlaySFX("UI_Back");
    SetOpen(false);
}

void LeaderboardButtonScript::SetOpen(bool open) {
    // Kept here and not read from the objects, so IsOpen answers without touching them.
    m_bActive = open;
    m_ClickShield->SetActive(open);
    m_PopUp->Self().SetActive(open);
}

} // namespace KVB::Dravik
