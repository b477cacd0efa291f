#include "shell/PreferencesController.h"

#include "engine/audio/Mixer.h"
#include "kit/audio/MusicController.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

float PreferencesController::GlobalVolume() const {
    return Clamp01(Prefs().GetFloat(GlobalVolumePrefString, DefaultGlobalVolume));
}

void PreferencesController::SetGlobalVolume(float volume) {
    Prefs().SetFloat(GlobalVolumePrefString, volume);
}

float PreferencesController::MusicVolume() const {
    return Clamp01(Prefs().GetFloat(MusicVolumePrefString, DefaultMusicVolume));
}

void PreferencesController::SetMusicVolume(float volume) {
    Prefs().SetFloat(MusicVolumePrefString, volume);
}

std::string PreferencesController::PlayerName() {
    return Prefs().GetString(PlayerNamePrefString);
}

void PreferencesController::SetPushAllowed(std::string answer) {
    Prefs().SetString(PushAllowedPrefString, std::move(answer));
    Save();
}

void PreferencesController::UpdatePreferences() const {
    Mixer::SetMasterVolume(GlobalVolume());
    if (const Ref<MusicController> music = MainController::Music())
        music->SetMusicVolume(MusicVolume());
}

} // namespace KVB::Dravik
