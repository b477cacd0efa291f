/*
 * Keeps the player's settings in the preference store and hands the volumes on to the mixer and
 * the music. A volume setter changes the stored number alone, so UpdatePreferences must run before
 * the new level is heard. Volumes are clamped when read, not when written.
 */
#include "shell/PreferencesController.h"

#include "engine/audio/Mixer.h"
#include "frontend/NameGenerator.h"
#include "online/DravikAnalytics.h"
#include "shell/MainController.h"
#include "shell/audio/MusicController.h"

namespace KVB::Dravik {
namespace {

void ReportIfMuting(float from, float to, PlatformAnalytics::Value muted) {
    constexpr float kSilent = 0.001f;
    if (from > kSilent && to <= kSilent)
        DravikAnalytics::SendUIInteractionEvent(muted);
}

} // namespace

float PreferencesController::GlobalVolume() const {
    return Clamp01(Prefs().GetFloat(GlobalVolumePrefString, DefaultGlobalVolume));
}

void PreferencesController::SetGlobalVolume(float volume) {
    // Must come before the write, because GlobalVolume() still reads the old level here.
    ReportIfMuting(GlobalVolume(), volume, PlatformAnalytics::Value::SoundMuted);
    Prefs().SetFloat(GlobalVolumePrefString, volume);
}

float PreferencesController::MusicVolume() const {
    return Clamp01(Prefs().GetFloat(MusicVolumePrefString, DefaultMusicVolume));
}

void PreferencesController::SetMusicVolume(float volume) {
    ReportIfMuting(MusicVolume(), volume, PlatformAnalytics::Value::MusikMuted);
    Prefs().SetFloat(MusicVolumePrefString, volume);
}

std::string PreferencesController::PlayerName() {
    if (!Prefs().HasKey(PlayerNamePrefString))
        SetPlayerName(NameGenerator::GenerateName());
    return Prefs().GetString(PlayerNamePrefString);
}

void PreferencesController::SetPushAllowed(std::string answer) {
    Prefs().SetString(PushAllowedPrefString, std::move(answer));
    Save();
}

void PreferencesController::UpdatePreferences() const {
    Mixer::SetMasterVolume(GlobalVolume());
    // Without a music controller the stored level just waits for a later call.
    if (const Ref<MusicController> music = MainController::Music())
        music->SetMusicVolume(MusicVolume());
}

} // namespace KVB::Dravik
