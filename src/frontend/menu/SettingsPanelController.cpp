/*
 * Runs the panel with the two volume sliders and the outside links. Enabling it remembers whether
 * the music was ducked, lifts the ducking and loads both sliders from the preferences; disabling
 * it puts the ducking back and saves. In between, the slider operations write each change to the
 * preferences, while the on and off icons are worked out from the slider values every frame.
 */
#include "frontend/menu/SettingsPanelController.h"

#include "engine/platform/Desktop.h"
#include "engine/platform/Localisation.h"
#include "engine/widgets/Slider.h"
#include "frontend/MenuSounds.h"
#include "shell/PreferencesController.h"
#include "shell/WebAddresses.h"
#include "shell/audio/MusicController.h"

namespace KVB::Dravik::UI {

REGISTER_TYPE(SettingsPanelController);

void SettingsPanelController::Describe(Fields<SettingsPanelController>& fields) {
    using Panel = SettingsPanelController;
    fields.Add("m_MusicVolumeSlider", &Panel::m_MusicVolumeSlider).Required();
    fields.Add("m_SFXVolumeSlider", &Panel::m_SFXVolumeSlider).Required();
    fields.Add("m_MusicOn", &Panel::m_MusicOn).Required();
    fields.Add("m_MusicOff", &Panel::m_MusicOff).Required();
    fields.Add("m_SFXOn", &Panel::m_SFXOn).Required();
    fields.Add("m_SFXOff", &Panel::m_SFXOff).Required();
    fields.Add("m_EULALink", &Panel::m_EULALink);
    fields.Add("m_PrivacyPolicyLink", &Panel::m_PrivacyPolicyLink);
    fields.Add("m_EULAButton", &Panel::m_EULAButton).Required();
    fields.Add("m_PrivacyPolicyButton", &Panel::m_PrivacyPolicyButton).Required();
    fields.Add("m_FacebookButton", &Panel::m_FacebookButton).Required();
    fields.Add("m_ClickShield", &Panel::m_ClickShield);
    fields.Operation("OnMusicVolumeSliderValueChanged", &Panel::OnMusicVolumeSliderValueChanged);
    fields.Operation("OnSoundVolumeSliderValueChanged", &Panel::OnSoundVolumeSliderValueChanged);
    fields.Operation("OnInteracting", &Panel::OnInteracting);
    fields.Operation("OnOpenEULA", &Panel::OnOpenEULA);
    fields.Operation("OnOpenPrivacyPolicy", &Panel::OnOpenPrivacyPolicy);
    fields.Operation("OnOpenFacebookPage", &Panel::OnOpenFacebookPage);
    fields.Operation("OnClosePressed", &Panel::OnClosePressed);
}

void SettingsPanelController::OnEnabled() {
    const Ref<MusicController> music = MainController::Music();
    // Read before the next call lifts the ducking; afterwards it would record the state this panel
    // set itself, and OnDisabled would have nothing to restore.
    m_SavedMusicDuckSetting = music->IsMusicDucked();
    music->DuckMusic(false, true);
    // Silently, because loading a stored volume is no change by the player: the change handlers
    // write to the preferences and send the swipe event, and the one for sound may play a sample.
    m_MusicVolumeSlider->SetValueSilently(MainController::Preferences().MusicVolume());
    m_SFXVolumeSlider->SetValueSilently(MainController::Preferences().GlobalVolume());
    ShowLinks();
}

void SettingsPanelController::OnDisabled() {
    // Restoring and saving both depend on the music controller still being there; without one this
    // does nothing.
    if (const Ref<MusicController> music = MainController::Music()) {
        music->DuckMusic(m_SavedMusicDuckSetting, false);
        MainController::Preferences().Save();
    }
}

void SettingsPanelController::OnFrame() {
    // Exactly 0 counts as off, so 0.01 still shows the on icon. Polling also catches the values
    // that OnEnabled sets silently.
    const bool hasMusic = m_MusicVolumeSlider->Value() > 0, hasSound = m_SFXVolumeSlider->Value() > 0;
    m_MusicOn->SetActive(hasMusic);
    m_MusicOff->SetActive(!hasMusic);
    m_SFXOn->SetActive(hasSound);
    m_SFXOff->SetActive(!hasSound);
}

void SettingsPanelController::SetShown(bool isShown) {
    Self().SetActive(isShown);
    // The shield is not among the required fields, hence the check.
    if (m_ClickShield)
        m_ClickShield->SetActive(isShown);
}

void SettingsPanelController::ShowLinks() {
    // The test is on the translation, not the term, so a language with an empty address gets no
    // button.
    m_EULAButton->SetActive(!Localisation::Translate(m_EULALink).empty());
    m_PrivacyPolicyButton->SetActive(!Localisation::Translate(m_PrivacyPolicyLink).empty());
    m_FacebookButton->SetActive(!WebAddresses::Instance().m_FacebookPageUrl.empty());
}

void SettingsPanelController::OnMusicVolumeSliderValueChanged() {
    // Stored during the drag, but saved only when the panel is disabled.
    MainController::Preferences().SetMusicVolume(m_MusicVolumeSlider->Value());
    MainController::Preferences().UpdatePreferences();
    OnInteracting();
}

// The sample plays only when the clock in whole milliseconds divides by 10: 12.5 gives 12500 and
// is heard, 12.503 is not.
void SettingsPanelController::OnSoundVolumeSliderValueChanged() {
    MainController::Preferences().SetGlobalVolume(m_SFXVolumeSlider->Value());
    MainController::Preferences().UpdatePreferences();
    // A drag gives a sample of the new volume now and then, not a rattle.
    if (static_cast<std::int64_t>(Time::RealNow() * 1000) % 10 == 0)
        MenuSounds::Neutral();
    OnInteracting();
}

void SettingsPanelController::OnInteracting() {
    Bus().SendEvent("MenuSettingsSwipe", true);
}

void SettingsPanelController::OnOpenEULA() {
    Follow(Localisation::Translate(m_EULALink));
}

void SettingsPanelController::OnOpenPrivacyPolicy() {
    Follow(Localisation::Translate(m_PrivacyPolicyLink));
}

void SettingsPanelController::OnOpenFacebookPage() {
    Follow(WebAddresses::Instance().m_FacebookPageUrl);
}

void SettingsPanelController::Follow(const std::string& address) {
    OnInteracting();
    OpenUrl(address);
}

void SettingsPanelController::OnClosePressed() {
    // Both events are sent while the panel is still shown; Hide comes last and leads to
    // OnDisabled, which saves.
    Bus().SendEvent("SettingsClosed");
    OnInteracting();
    Hide();
}

} // namespace KVB::Dravik::UI
