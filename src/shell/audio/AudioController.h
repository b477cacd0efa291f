#pragma once

#include "kit/Kit.h"

#include <map>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik {

/// An effect and the clips of which one is picked each time.
struct SFXEntry {
    static void Describe(Fields<SFXEntry>& fields);

    std::string m_Id;
    std::vector<std::shared_ptr<AudioClip>> m_AudioClips;
};

/// Plays every short sound by its id, on the audio sources on and below its object. An unknown id is logged and
/// ignored.
class AudioController final : public Component {
public:
    static void Describe(Fields<AudioController>& fields);

    /// With no source to spare it takes over the first.
    void PlaySFX(std::string_view effectName, bool looped = false);
    /// These act on the first source that plays the effect.
    void StopSFX(std::string_view effectName);
    void FadeSFX(std::string_view effectName);
    /// The index of that source, or -1.
    int FindSFX(std::string_view effectName) const;

private:
    struct Voice {
        Ref<AudioSource> source;
        RoutineHandle fade;
    };

    void OnCreated() override;
    const SFXEntry* FindEntry(std::string_view effectName) const;

    std::vector<SFXEntry> m_SFX;
    std::vector<Voice> m_AudioSources;
    std::map<std::string, std::size_t, std::less<>> m_SFXIndex;
    /// A stream of its own, so that which sounds are played never changes a match.
    RandomSource m_Chance;
};

/// Lets buttons and animation events reach the `AudioController`.
class PlaySoundEffect final : public Component {
public:
    static void Describe(Fields<PlaySoundEffect>& fields);

    void PlaySFX(std::string_view sfxName);
    void StopSFX(std::string_view effectName);
    void FadeSFX(std::string_view effectName);
};

} // namespace KVB::Dravik
