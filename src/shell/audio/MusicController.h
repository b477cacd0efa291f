#pragma once

#include "kit/EventManager.h"
#include "kit/Mathfx.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace KVB::Dravik {

enum class Music { FrontEnd, InGame, Accusation, Accusation_Reveal };

/// The music, on the audio source of its object. The volume of the other sounds has no effect on it.
class MusicController final : public Component {
public:
    static void Describe(Fields<MusicController>& fields);

    /// An audible track fades out first. A change of track also ends ducking.
    void PlayMusic(Music musicType);
    /// Fades the track out and stops.
    void FadeOut();
    void SetMusicVolume(float value);

    void DuckMusic(bool isDucked, bool instant);
    bool IsMusicDucked() const { return m_IsDucked; }

    /// Takes the in-game track from the theme in the payload, a `std::shared_ptr<DravikBoardThemeMetaData>`.
    void ApplyMusicForSelectedBoard(const Payload& evt);

private:
    enum class FadeState { None, Out };

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    float AdvanceDuck();
    float AdvanceFade();
    void StartNextClip();

    std::shared_ptr<AudioClip> m_FrontEndMusic;
    std::shared_ptr<AudioClip> m_InGameMusic;
    std::shared_ptr<AudioClip> m_AccusationMusic;
    std::shared_ptr<AudioClip> m_AccusationRevealMusic;
    float m_FadeTime = 3;
    Ref<AudioSource> m_AudioSource;
    std::shared_ptr<AudioClip> m_NextAudioClip;
    float m_MusicVolume = 0;
    float m_DuckByPercent = 0.65f;
    float m_DuckFadeTime = 5;
    /// The first shapes ducking and fading out, the second restoring and fading in.
    Transition m_DuckInCurve = Transition::EaseOut;
    Transition m_DuckOutCurve = Transition::SCurve;
    float m_CurrentFadeTime = 0;
    float m_CurrentDuckFadeTime = 0;
    bool m_IsDucked = false;
    FadeState m_FadeState = FadeState::None;
};

} // namespace KVB::Dravik
