#pragma once

#include "kit/Kit.h"

namespace Engine {
class Slider;
}

namespace KVB::Dravik::UI {

/// The two volumes and the links. While it is open the music plays at its real volume.
class SettingsPanelController final : public Component {
public:
    static void Describe(Fields<SettingsPanelController>& fields);

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    void OnMusicVolumeSliderValueChanged();
    void OnSoundVolumeSliderValueChanged();
    /// Tells the rules pages that the gesture under way is not meant for them.
    void OnInteracting();
    void OnOpenEULA();
    void OnOpenPrivacyPolicy();
    void OnOpenFacebookPage();
    void OnClosePressed();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void SetShown(bool isShown);
    void ShowLinks();
    void Follow(const std::string& address);

    Ref<Slider> m_MusicVolumeSlider, m_SFXVolumeSlider;
    Ref<Object> m_MusicOn, m_MusicOff, m_SFXOn, m_SFXOff;
    /// Terms whose translations are addresses.
    std::string m_EULALink, m_PrivacyPolicyLink;
    Ref<Object> m_EULAButton, m_PrivacyPolicyButton, m_FacebookButton;
    Ref<Object> m_ClickShield;
    bool m_SavedMusicDuckSetting = false;
};

} // namespace KVB::Dravik::UI
