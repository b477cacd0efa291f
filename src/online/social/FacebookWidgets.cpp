/*
 * Shows the player how a Facebook login went, offers the button that starts one, and displays the
 * profile picture. The three components don't call one another: each reads the shared controller
 * from MainController and reacts to events on the bus. A press on the button calls Login, and the
 * popup then follows FBConnecting and FBConnected through its states.
 */
#include "online/social/FacebookWidgets.h"

#include "engine/platform/Localisation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/ui/MessageBox.h"
#include "online/DravikAnalytics.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

using enum FacebookPopupController::EFacebookPopupStates;

REGISTER_TYPE(FacebookPopupController);
REGISTER_TYPE(FacebookButton);
REGISTER_TYPE(FacebookPicture);

void FacebookPopupController::Describe(Fields<FacebookPopupController>& fields) {
    fields.Add("m_SuccessPopup", &FacebookPopupController::m_SuccessPopup).Required();
    fields.Add("m_FreeBoosterPopup", &FacebookPopupController::m_FreeBoosterPopup).Required();
    fields.Add("m_Title", &FacebookPopupController::m_Title).Required();
    fields.Operation("OnOkPressed", &FacebookPopupController::OnOkPressed);
}

void FacebookPopupController::OnFirstFrame() {
    Enter(Inactive);
    Bus().RegisterListener("FBConnecting", {this, &FacebookPopupController::OnFacebookConnecting});
}

void FacebookPopupController::OnFacebookConnecting() {
    Log::Info("OnFacebookConnecting");
    Enter(Closed);
    // From here a result is awaited instead of a start, so an FBConnected that comes before the
    // first FBConnecting opens no popup.
    Bus().UnregisterListener("FBConnecting", {this, &FacebookPopupController::OnFacebookConnecting});
    Bus().RegisterListener("FBConnected", {this, &FacebookPopupController::OnFacebookConnected});
}

void FacebookPopupController::OnFacebookConnected(const Payload& evt) {
    Log::Info("OnFacebookConnected");
    // The cast throws std::bad_any_cast if the event carries anything but Rewards. They are kept
    // because OnOkPressed needs them later.
    m_ConnectRewards = std::any_cast<FacebookController::Rewards>(evt);
    if (MainController::Facebook()->HasLinkFailed())
        KVB::UI::MessageBoxController::Instance()->ShowMessageBox("Generic",
                                                                  Localisation::Translate("Facebook/FailedFBConnect"));
    else
        ShowPopup(true);
}

void FacebookPopupController::ShowPopup(bool bShow) {
    if (bShow)
        m_Title->SetText(Localisation::Translate("Facebook/SuccessfulFBConnect"));
    Enter(bShow ? Success : Closed);
}

void FacebookPopupController::OnOkPressed() {
    // With rewards, the first press leads from Success to Rewarded and the second from Rewarded to
    // Closed; without them, the first press closes.
    Enter(m_PopupState == Success && !m_ConnectRewards.empty() ? Rewarded : Closed);
}

// Both popups follow from the one state, so they are never switched on together; Inactive and
// Closed hide both.
void FacebookPopupController::Enter(EFacebookPopupStates state) {
    m_PopupState = state;
    m_SuccessPopup->SetActive(state == Success);
    m_FreeBoosterPopup->SetActive(state == Rewarded);
}

void FacebookButton::Describe(Fields<FacebookButton>& fields) {
    fields.Add("m_ButtonShadow", &FacebookButton::m_ButtonShadow);
    fields.Add("m_ShowShadow", &FacebookButton::m_ShowShadow);
    fields.Operation("OnPressed", &FacebookButton::OnPressed);
}

void FacebookButton::OnFirstFrame() {
    Bus().RegisterListener("FBUserDataFetched", {this, &FacebookButton::OnLoggedIn});
    // A link that fails can end the login again.
    Bus().RegisterListener("FBConnected", {this, &FacebookButton::Refresh});
    Refresh();
}

void FacebookButton::Refresh() {
    Self().SetActive(!MainController::Facebook()->IsLoggedIn());
    // The shadow is not a required field, so it may be unset.
    if (m_ButtonShadow)
        m_ButtonShadow->SetActive(m_ShowShadow);
}

void FacebookButton::OnPressed() {
    // Sent before the login begins, so it counts presses, whatever their outcome.
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::ConnentToFacebookPressed);
    MainController::Facebook()->Login();
}

void FacebookPicture::OnCreated() {
    m_Image = Self().Get<RawImage>();
}

void FacebookPicture::OnFirstFrame() {
    // The picture may have been there before this component began to listen.
    SetPicture();
    Bus().RegisterListener("FBPictureFetched", {this, &FacebookPicture::OnFacebookPictureChanged});
}

void FacebookPicture::SetPicture() {
    if (const std::shared_ptr<Texture>& picture = MainController::Facebook()->GetTexture())
        m_Image->texture = picture;
    // Judged by the image's own texture: with no fetched picture, one that it already has stays
    // visible, and an empty image is hidden.
    m_Image->SetEnabled(m_Image->texture != nullptr);
}

} // namespace KVB::Dravik
