#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// The pause dialog. While it is open for a pause, time stands still whatever speed the match asks for.
class PauseDialogController final : public Component {
public:
    enum class PauseMode { Settings, Pause };

    static void Describe(Fields<PauseDialogController>& fields);

    void Show(PauseMode mode);
    void Hide();

    void OnContinuePressed();
    void OnQuitPressed();
    void OnClosePressed();
    void OnExtraClosePressed();
    void OnOpenEULA() const;
    void OnOpenPrivacyPolicy() const;
    void OnOpenFacebookPage() const;

private:
    /// However the dialog goes, time must not stay stopped.
    void OnDisabled() override { Time::SetPaused(false); }

    Ref<Object> m_ClickShield;
    Ref<Object> m_InGameButtons;
    Ref<Object> m_MainMenuButtons;
    /// Terms whose translations are web addresses.
    std::string m_EULALink;
    std::string m_PrivacyPolicyLink;
    Ref<Object> m_FacebookLikeButton;
    PauseMode m_PauseMode = PauseMode::Settings;
};

} // namespace KVB::Dravik
