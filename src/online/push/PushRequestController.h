#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Asks the player, once, whether push messages are welcome. The question is the child "PopUp".
class PushRequestController final : public Component {
public:
    static void Describe(Fields<PushRequestController>& fields);

    /// Whether the question is due; it stays so until it is answered.
    bool CheckPushRequestConditions() const;
    void ShowPushPermissionRequest() { m_Popup->SetActive(true); }
    bool IsPushRequestShowing() const { return m_Popup->IsActiveSelf(); }
    bool IsPushRegistrationAllowed() const;

    void OnYesButtonPressed() { Answer(true); }
    void OnNoButtonPressed() { Answer(false); }

private:
    void OnCreated() override;
    void Answer(bool isAllowed);
    static void SetPushAllowed();
    static void CheckPushToken();

    Ref<Object> m_Popup;
};

} // namespace KVB::Dravik
