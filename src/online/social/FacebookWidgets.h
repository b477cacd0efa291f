#pragma once

#include "online/social/FacebookController.h"

#include <any>

namespace Engine {
class RawImage;
class Text;
} // namespace Engine

namespace KVB::Dravik {

/// Tells the player how a login from the connect button has ended, and of the hint cards that it brought.
class FacebookPopupController final : public Component {
public:
    enum class EFacebookPopupStates { Inactive, Closed, Success, Rewarded };

    static void Describe(Fields<FacebookPopupController>& fields);

    void ShowPopup(bool bShow);
    void OnOkPressed();

private:
    void OnFirstFrame() override;
    void OnFacebookConnecting();
    void OnFacebookConnected(const std::any& evt);
    void Enter(EFacebookPopupStates state);

    Ref<Object> m_SuccessPopup;
    Ref<Object> m_FreeBoosterPopup;
    Ref<Text> m_Title;
    EFacebookPopupStates m_PopupState = EFacebookPopupStates::Inactive;
    FacebookController::Rewards m_ConnectRewards;
};

/// The connect button, which is there only while nobody is logged in.
class FacebookButton final : public Component {
public:
    static void Describe(Fields<FacebookButton>& fields);

    void Refresh();
    void OnPressed();

private:
    void OnFirstFrame() override;
    void OnLoggedIn() { Refresh(); }

    Ref<Object> m_ButtonShadow;
    bool m_ShowShadow = true;
};

/// Shows the profile picture in the raw image on its object, once there is one.
class FacebookPicture final : public Component {
private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFacebookPictureChanged() { SetPicture(); }
    void SetPicture();

    Ref<RawImage> m_Image;
};

} // namespace KVB::Dravik
