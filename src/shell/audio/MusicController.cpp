/*
 * Plays one music clip at a time on the audio source beside it and sets the volume anew each
 * frame. PlayMusic and FadeOut choose the next clip and start a fade, OnFrame advances the timers,
 * and StartNextClip swaps the clip once the fade has run its time. The volume is the product of
 * duck factor, fade factor and m_MusicVolume, so ducking and fading can overlap.
 */
#include "shell/audio/MusicController.h"

#include "board/themes/DravikBoardThemeMetaData.h"
#include "engine/audio/AudioSource.h"
#include "kit/CustomTools.h"

namespace KVB::Dravik {

REGISTER_TYPE(MusicController);

void MusicController::Describe(Fields<MusicController>& fields) {
    fields.Add("m_FrontEndMusic", &MusicController::m_FrontEndMusic);
    fields.Add("m_InGameMusic", &MusicController::m_InGameMusic);
    fields.Add("m_AccusationMusic", &MusicController::m_AccusationMusic);
    fields.Add("m_AccusationRevealMusic", &MusicController::m_AccusationRevealMusic);
    fields.Add("m_FadeTime", &MusicController::m_FadeTime);
    fields.Add("m_DuckByPercent", &MusicController::m_DuckByPercent);
    fields.Add("m_DuckFadeTime", &MusicController::m_DuckFadeTime);
    fields.Add("m_DuckInCurve", &MusicController::m_DuckInCurve);
    fields.Add("m_DuckOutCurve", &MusicController::m_DuckOutCurve);
}

void MusicController::OnCreated() {
    m_AudioSource = Self().Get<AudioSource>();
    m_AudioSource->ignoreMasterVolume = true;
}

void MusicController::OnFirstFrame() {
    Bus().RegisterListener("BoardSelected", {this, &MusicController::ApplyMusicForSelectedBoard});
}

// An empty payload or a null theme clears the in-game track. A payload of another type makes
// std::any_cast throw std::bad_any_cast.
void MusicController::ApplyMusicForSelectedBoard(const Payload& evt) {
    using Theme = std::shared_ptr<DravikBoardThemeMetaData>;
    const Theme theme = evt.has_value() ? std::any_cast<Theme>(evt) : nullptr;
    m_InGameMusic =
        theme ? Resources::Load<AudioClip>(CustomTools::ModifyPathForResourcesLoading(theme->m_BoardMusic)) : nullptr;
}

void MusicController::PlayMusic(Music musicType) {
    switch (musicType) {
    case Music::FrontEnd: m_NextAudioClip = m_FrontEndMusic; break;
    case Music::InGame: m_NextAudioClip = m_InGameMusic; break;
    case Music::Accusation: m_NextAudioClip = m_AccusationMusic; break;
    case Music::Accusation_Reveal: m_NextAudioClip = m_AccusationRevealMusic; break;
    }
    // The clip already set is not restarted, and ducking stays as it is.
    if (m_NextAudioClip == m_AudioSource->Clip())
        return;
    // At volume 0 there is nothing to fade, so the clip changes at once.
    if (m_MusicVolume != 0 && m_AudioSource->IsPlaying()) {
        m_FadeState = FadeState::Out;
        m_CurrentFadeTime = 0;
    } else {
        StartNextClip();
    }
    m_IsDucked = false;
}

void MusicController::FadeOut() {
    m_FadeState = FadeState::Out;
    m_CurrentFadeTime = 0;
    m_NextAudioClip = nullptr;
}

void MusicController::SetMusicVolume(float value) {
    m_MusicVolume = value;
    // The source is unset until OnCreated; a volume given earlier is kept and applied by OnFrame.
    if (m_AudioSource)
        m_AudioSource->SetVolume(value);
}

void MusicController::DuckMusic(bool isDucked, bool instant) {
    // Only a change of state restarts the ramp. An instant change puts the timer at its end.
    if (std::exchange(m_IsDucked, isDucked) != isDucked)
        m_CurrentDuckFadeTime = instant ? m_DuckFadeTime : 0;
}

void MusicController::OnFrame() {
    // This must come before the test below, which reads the timer that AdvanceFade moves.
    m_AudioSource->SetVolume(AdvanceDuck() * AdvanceFade() * m_MusicVolume);
    if (m_FadeState != FadeState::Out || m_CurrentFadeTime < m_FadeTime)
        return;
    StartNextClip();
    // The in-game clip is unloaded once another clip, or none, has replaced it.
    if (m_InGameMusic && m_InGameMusic != m_NextAudioClip)
        CustomTools::UnloadAsset(*m_InGameMusic);
}

float MusicController::AdvanceDuck() {
    const float ducked = 1 - m_DuckByPercent;
    // This return also avoids dividing by zero when the duck time is 0. With the default of 0.65
    // the ducked factor is 0.35.
    if (m_CurrentDuckFadeTime >= m_DuckFadeTime)
        return m_IsDucked ? ducked : 1;
    m_CurrentDuckFadeTime += Time::Delta();
    const float progress = m_CurrentDuckFadeTime / m_DuckFadeTime;
    return m_IsDucked ? Mathfx::Ease(m_DuckInCurve, 1, ducked, progress)
                      : Mathfx::Ease(m_DuckOutCurve, ducked, 1, progress);
}

float MusicController::AdvanceFade() {
    const bool isOut = m_FadeState == FadeState::Out;
    if (m_CurrentFadeTime >= m_FadeTime)
        return isOut ? 0 : 1;
    m_CurrentFadeTime += Time::Delta();
    const float progress = m_CurrentFadeTime / m_FadeTime;
    return isOut ? Mathfx::Ease(m_DuckInCurve, 1, 0, progress) : Mathfx::Ease(m_DuckOutCurve, 0, 1, progress);
}

/// Without a next clip the source falls silent.
void MusicController::StartNextClip() {
    m_FadeState = FadeState::None;
    m_AudioSource->SetClip(m_NextAudioClip);
    m_AudioSource->SetVolume(m_MusicVolume);
    m_AudioSource->Play();
}

} // namespace KVB::Dravik
