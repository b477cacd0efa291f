#pragma once

#include "engine/platform/PreferenceStore.h"
#include "kit/Kit.h"

namespace KVB::Dravik {

/// The player's settings and ids. It keeps nothing itself: every read goes to the preference store.
class PreferencesController {
public:
    static constexpr float DefaultGlobalVolume = 0.75f;
    static constexpr float DefaultMusicVolume = 0.75f;
    static constexpr std::string_view GlobalVolumePrefString = "GlobalVolume";
    static constexpr std::string_view MusicVolumePrefString = "MusicVolume";
    static constexpr std::string_view PlayerNamePrefString = "PlayerName";
    static constexpr std::string_view PlayerIDPrefString = "PlayerID";
    static constexpr std::string_view DeviceIDPrefString = "DeviceID";
    static constexpr std::string_view PushAllowedPrefString = "PushAllowed";

    /// From 0 to 1: the volume of all sound but the music.
    float GlobalVolume() const;
    void SetGlobalVolume(float volume);
    float MusicVolume() const;
    void SetMusicVolume(float volume);

    /// The first read makes up a name and keeps it.
    std::string PlayerName();
    void SetPlayerName(std::string name) { Prefs().SetString(PlayerNamePrefString, std::move(name)); }

    std::string PlayerID() const { return Prefs().GetString(PlayerIDPrefString); }
    void SetPlayerID(std::string id) { Prefs().SetString(PlayerIDPrefString, std::move(id)); }

    std::string DeviceID() const { return Prefs().GetString(DeviceIDPrefString); }
    void SetDeviceID(std::string id) { Prefs().SetString(DeviceIDPrefString, std::move(id)); }

    /// "Y", "N", or empty while the player has not been asked. The answer is saved at once.
    std::string PushAllowed() const { return Prefs().GetString(PushAllowedPrefString); }
    void SetPushAllowed(std::string answer);

    void Save() { Prefs().Save(); }
    /// Applies the volumes to what is heard.
    void UpdatePreferences() const;
};

} // namespace KVB::Dravik
