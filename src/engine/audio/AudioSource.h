#pragma once

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The sound `baked/sound/<path>.ogg`. It is streamed while it plays and takes no memory otherwise.
class AudioClip final : public Asset {
public:
    static std::shared_ptr<AudioClip> LoadResource(const std::string& path);
    /// None where there is no such file.
    static std::shared_ptr<AudioClip> FromFile(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_File; }
    /// In seconds; 0 for a damaged file.
    float Length() const;

private:
    std::filesystem::path m_File;
    mutable std::optional<float> m_Length;
};

/// Plays one clip at a time, and any number of one-shots over it. It falls silent when it is disabled. The master
/// volume is `Mixer::SetMasterVolume`.
class AudioSource final : public Component {
public:
    static void Describe(Fields<AudioSource>& fields);

    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    /// Another clip stops the one that plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return m_Volume; }
    /// Held within 0..1.
    void SetVolume(float volume);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);

    /// From the start. Does nothing without a clip or while the source is not active and enabled.
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// Stops the one-shots too.
    void Stop();
    /// Follows the engine's real time, so it answers alike with and without a sound device.
    bool IsPlaying() const;

    /// Applies to what is started from now on.
    bool ignoreMasterVolume = false;
    bool playOnEnable = false;

private:
    struct Playing {
        std::shared_ptr<Voice> voice;
        double start = 0;
        double end = 0;
        float volumeScale = 1;
    };

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }
    bool CanPlay() const;
    Playing Start(const AudioClip& clip, bool loop, float volumeScale) const;
    void StopClip();

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    bool m_Loop = false;
    std::optional<Playing> m_Playing;
    std::vector<Playing> m_OneShots;
};

} // namespace Engine
