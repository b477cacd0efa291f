/*
 * Starts sounds for a component and keeps track of them. Each start hands the mixer a Voice and
 * notes when the sound should end by the real clock. Volume, looping and stopping reach the voice
 * through its atomic fields, while IsPlaying asks the clock alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/OggFile.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"

#include <limits>

namespace Engine {
namespace {

// The end of a looping sound; no clock reading reaches it.
constexpr double kNever = std::numeric_limits<double>::infinity();

} // namespace

REGISTER_TYPE(AudioSource);

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
    return FromFile(Paths::Baked() / "sound" / (path + ".ogg"));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::filesystem::path file) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    if (std::error_code error; !std::filesystem::is_regular_file(file, error))
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->m_File = std::move(file);
    return clip;
}

// The first call opens the file and later ones use the stored result. A damaged file stores 0, so
// its error is logged once per clip.
float AudioClip::Length() const {
    if (!m_Length) {
        const OggFile ogg(m_File);
        if (!ogg.IsOpen())
            Log::Error("{}: the sound is damaged", m_File.string());
        m_Length = ogg.IsOpen() ? ogg.Duration() : 0;
    }
    return *m_Length;
}

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::Clip, &AudioSource::SetClip);
    fields.Add("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    fields.Add("loop", &AudioSource::Loop, &AudioSource::SetLoop);
    fields.Add("ignoreMasterVolume", &AudioSource::ignoreMasterVolume);
    fields.Add("playOnEnable", &AudioSource::playOnEnable);
    fields.Operation("Play", &AudioSource::Play);
    fields.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on.
    if (std::exchange(m_Clip, clip) != clip)
        StopClip();
}

void AudioSource::SetVolume(float volume) {
    // Written so that a NaN becomes 0 as well.
    m_Volume = volume > 0 ? std::min(volume, 1.0f) : 0;
    if (m_Playing)
        m_Playing->voice->volume = m_Volume;
    for (const Playing& shot : m_OneShots)
        shot.voice->volume = m_Volume * shot.volumeScale;
}

void AudioSource::SetLoop(bool loop) {
    if (std::exchange(m_Loop, loop) == loop || !m_Playing || Time::RealNow() >= m_Playing->end)
        return;
    m_Playing->voice->loop = loop;
    // Counts the rounds begun, so that the current one may run out: a 4 second clip started at 10
    // is in its third round at 19 and ends at 22. A clip of length 0 has already ended and returns
    // above, so there is no division by zero.
    const double rounds = std::floor((Time::RealNow() - m_Playing->start) / m_Clip->Length()) + 1;
    m_Playing->end = loop ? kNever : m_Playing->start + rounds * m_Clip->Length();
}

bool AudioSource::CanPlay() const {
    return IsEnabled() && Self().IsActive();
}

AudioSource::Playing AudioSource::Start(const AudioClip& clip, bool loop, float volumeScale) const {
    auto voice = std::make_shared<Voice>(clip.File(), ignoreMasterVolume, m_Volume * volumeScale, loop);
    // Without a mixer the voice is finished at once, yet the times below are still kept, so the
    // game sees the same durations.
    if (Mixer* mixer = Mixer::Current())
        mixer->Start(voice);
    else
        voice->finished = true;
    const double now = Time::RealNow();
    return {voice, now, loop && clip.Length() > 0 ? kNever : now + clip.Length(), volumeScale};
}

void AudioSource::Play() {
    StopClip();
    if (m_Clip && CanPlay())
        m_Playing = Start(*m_Clip, m_Loop, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    // A shot is dropped once its time is over and the mixer has let go of it; until then,
    // SetVolume and Stop must still reach it.
    std::erase_if(m_OneShots, [](const Playing& shot) { return Time::RealNow() >= shot.end && shot.voice->finished; });
    if (clip && CanPlay())
        m_OneShots.push_back(Start(*clip, false, Clamp01(volumeScale)));
}

// The mixer shares ownership of the voice, so it still sees the flag after the record here is
// gone.
void AudioSource::StopClip() {
    if (m_Playing)
        m_Playing->voice->stopped = true;
    m_Playing.reset();
}

void AudioSource::Stop() {
    StopClip();
    for (const Playing& shot : std::exchange(m_OneShots, {}))
        shot.voice->stopped = true;
}

bool AudioSource::IsPlaying() const {
    const auto lasts = [](const Playing& playing) { return Time::RealNow() < playing.end; };
    return (m_Playing && lasts(*m_Playing)) || std::ranges::any_of(m_OneShots, lasts);
}

void AudioSource::OnEnabled() {
    if (playOnEnable)
        Play();
}

} // namespace Engine
