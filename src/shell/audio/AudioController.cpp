/*
 * Plays sound effects by name on the audio sources found below its object. No voice remembers its
 * effect: StopSFX and FadeSFX find it by comparing the clip that a source plays with the clips of
 * the entry. A fade is a routine kept with its voice, so that PlaySFX can end it before using the
 * voice again. PlaySoundEffect passes the same three operations on, and does nothing while there
 * is no controller.
 */
#include "shell/audio/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"

namespace KVB::Dravik {
namespace {

// From full volume a fade takes twenty steps, so its length follows the frame rate.
constexpr float kFadePerFrame = 0.05f;

Routine FadeAndStop(Ref<AudioSource> source) {
    while (source->Volume() > 0) {
        const float lowered = source->Volume() - kFadePerFrame;
        source->SetVolume(lowered > 1e-4f ? lowered : 0); // rounding must not add a frame
        co_await NextFrame();
    }
    source->Stop();
}

} // namespace

REGISTER_TYPE(AudioController);
REGISTER_TYPE(PlaySoundEffect);

void SFXEntry::Describe(Fields<SFXEntry>& fields) {
    fields.Add("m_Id", &SFXEntry::m_Id).Required();
    fields.Add("m_AudioClips", &SFXEntry::m_AudioClips);
}

void AudioController::Describe(Fields<AudioController>& fields) {
    fields.Add("m_SFX", &AudioController::m_SFX);
}

void AudioController::OnCreated() {
    for (const Ref<AudioSource>& source : Self().FindAllInChildren<AudioSource>())
        m_AudioSources.push_back({source});
    // If two entries share an id, the later one wins. The index holds positions, so m_SFX must
    // keep its order from here on.
    for (std::size_t index = 0; index < m_SFX.size(); ++index)
        m_SFXIndex[m_SFX[index].m_Id] = index;
}

const SFXEntry* AudioController::FindEntry(std::string_view effectName) const {
    if (const auto found = m_SFXIndex.find(effectName); found != m_SFXIndex.end())
        return &m_SFX[found->second];
    Log::Info("WARNING: Missing sound effect: {}", effectName);
    return nullptr;
}

void AudioController::PlaySFX(std::string_view effectName, bool looped) {
    const SFXEntry* entry = FindEntry(effectName);
    if (!entry || entry->m_AudioClips.empty())
        return;
    const auto idle = std::ranges::find_if(m_AudioSources, [](const Voice& each) { return !each.source->IsPlaying(); });
    // When all sources are busy, the first one gives up its sound.
    Voice& voice = idle != m_AudioSources.end() ? *idle : m_AudioSources.at(0);
    voice.fade.Stop(); // a fade that outlived its sound would silence this one
    voice.source->SetClip(m_Chance.Pick(entry->m_AudioClips));
    // A finished fade leaves the source at volume 0.
    voice.source->SetVolume(1);
    voice.source->SetLoop(looped);
    voice.source->Play();
}

// Gives the first source that plays one of the effect's clips, or -1 if the effect is unknown or
// silent. Effects that share a clip cannot be told apart here.
int AudioController::FindSFX(std::string_view effectName) const {
    const SFXEntry* entry = FindEntry(effectName);
    for (int index = 0; entry && index < std::ssize(m_AudioSources); ++index) {
        const AudioSource& source = *m_AudioSources[index].source;
        if (source.IsPlaying() && Utils::Contains(entry->m_AudioClips, source.Clip()))
            return index;
    }
    return -1;
}

void AudioController::StopSFX(std::string_view effectName) {
    if (const int index = FindSFX(effectName); index >= 0)
        m_AudioSources[index].source->Stop();
}

void AudioController::FadeSFX(std::string_view effectName) {
    // A second routine on the same source would lower the volume twice a frame, so a running fade
    // is left to finish.
    if (const int index = FindSFX(effectName); index >= 0 && !m_AudioSources[index].fade.IsRunning())
        m_AudioSources[index].fade = StartRoutine(FadeAndStop(m_AudioSources[index].source));
}

void PlaySoundEffect::Describe(Fields<PlaySoundEffect>& fields) {
    fields.Operation("PlaySFX", &PlaySoundEffect::PlaySFX);
    fields.Operation("StopSFX", &PlaySoundEffect::StopSFX);
    fields.Operation("FadeSFX", &PlaySoundEffect::FadeSFX);
}

void PlaySoundEffect::PlaySFX(std::string_view sfxName) {
    if (const Ref<AudioController> effects = MainController::SFX())
        effects->PlaySFX(sfxName);
}

void PlaySoundEffect::StopSFX(std::string_view effectName) {
    if (const Ref<AudioController> effects = MainController::SFX())
        effects->StopSFX(effectName);
}

void PlaySoundEffect::FadeSFX(std::string_view effectName) {
    if (const Ref<AudioController> effects = MainController::SFX())
        effects->FadeSFX(effectName);
}

} // namespace KVB::Dravik
