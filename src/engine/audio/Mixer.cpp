/*
 * Streams voices through OpenAL. Start puts a voice on a waiting list under the mutex;
 * State::Service turns waiting voices into Streams, which decode their files into a short queue of
 * buffers, and drops those that have ended. For a device, a thread of the mixer's own opens it and
 * calls Service; a loopback mixer has no thread, and Render calls Service between the pieces it
 * mixes.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/OggFile.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace Engine {
namespace {

constexpr int kBuffersPerVoice = 4;
// Counted over all channels: a stereo buffer holds 4096 frames, about 93 ms at 44100 Hz, so four
// of them outlast many service intervals.
constexpr size_t kSamplesPerBuffer = 8192;
constexpr auto kServiceInterval = std::chrono::milliseconds(10);

Mixer* s_Current = nullptr;
// Atomic because the service thread reads it while the game may set it.
std::atomic<float> s_MasterVolume = 1;

void IgnoreComplaint(const char*, int, const char*, int, const char*, ...) {}

/// A machine without sound is no error worth a page of complaints from the libraries.
void HushDrivers() {
    // The last 0 leaves a level that is already set in the environment alone.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using SetHandler = int (*)(decltype(&IgnoreComplaint));
    // Looked up at run time, so ALSA need not be linked; where its symbol is absent, this is
    // skipped.
    if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
        reinterpret_cast<SetHandler>(setHandler)(IgnoreComplaint);
}

/// Keeps one voice's queue of buffers full.
class Stream {
public:
    explicit Stream(std::shared_ptr<Voice> voice) : m_Voice(std::move(voice)), m_File(m_Voice->file) {
        alGenSources(1, &m_Source);
        alGenBuffers(kBuffersPerVoice, m_Buffers.data());
        m_Free.assign(m_Buffers.begin(), m_Buffers.end());
        // Stereo is already mixed; it must not be placed in a virtual room again.
        alSourcei(m_Source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }

    // The source goes first, since OpenAL refuses to delete buffers that are still queued on one.
    ~Stream() {
        alDeleteSources(1, &m_Source);
        alDeleteBuffers(kBuffersPerVoice, m_Buffers.data());
        m_Voice->finished = true;
    }

    // A copy would delete the same source and buffers a second time.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    /// False once there is nothing more to play.
    bool Service(bool paused) {
        // The last test catches a source that could not be created, as when the device has no more
        // to give.
        if (m_Voice->stopped || !m_File.IsOpen() || !alIsSource(m_Source))
            return false;
        const float master = m_Voice->ignoresMasterVolume ? 1.0f : s_MasterVolume.load();
        alSourcef(m_Source, AL_GAIN, m_Voice->volume * master);

        // The state is read first: a source that stops later must not replay what it has played.
        const bool playing = Query(AL_SOURCE_STATE) == AL_PLAYING;
        for (int played = Query(AL_BUFFERS_PROCESSED); played > 0; --played)
            alSourceUnqueueBuffers(m_Source, 1, &m_Free.emplace_back());
        // At the end of the file Queue fails and the buffer stays free, while those queued earlier
        // play on.
        while (!m_Free.empty() && Queue(m_Free.back()))
            m_Free.pop_back();
        // With every buffer free, nothing is left to hear and nothing could be queued.
        if (m_Free.size() == m_Buffers.size())
            return false;

        // A source that is not playing may be new, paused or out of data; playing it starts or
        // resumes it with what is queued.
        if (playing && paused)
            alSourcePause(m_Source);
        else if (!playing && !paused)
            alSourcePlay(m_Source);
        return true;
    }

private:
    int Query(ALenum what) const {
        ALint value = 0;
        alGetSourcei(m_Source, what, &value);
        return value;
    }

    bool Queue(ALuint buffer) {
        std::array<short, kSamplesPerBuffer> samples;
        size_t count = m_File.Read(samples);
        // A loop is joined inside the buffer, so there is no gap. A file of 3000 samples is read
        // three times to fill 8192. One that yields nothing after rewinding ends the loop, which
        // would otherwise never finish.
        while (count < samples.size() && m_Voice->loop) {
            m_File.Rewind();
            const size_t more = m_File.Read(std::span(samples).subspan(count));
            if (more == 0)
                break;
            count += more;
        }
        if (count == 0)
            return false;
        alBufferData(buffer, m_File.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(count * sizeof(short)), m_File.SampleRate());
        alSourceQueueBuffers(m_Source, 1, &buffer);
        return true;
    }

    // Must stay declared before `m_File`, whose initialiser takes the path from it.
    std::shared_ptr<Voice> m_Voice;
    OggFile m_File;
    ALuint m_Source = 0;
    std::array<ALuint, kBuffersPerVoice> m_Buffers{};
    std::vector<ALuint> m_Free;
};

} // namespace

struct Mixer::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // A list, because a Stream can be neither copied nor moved.
    std::list<Stream> streams;
    // Changed under the mutex but also read outside it by Service, hence atomic.
    std::atomic<bool> paused = false;

    // Guards `starting` and the waits on `wake`. The streams need no lock: one thread at a time
    // services them.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::vector<std::shared_ptr<Voice>> starting;
    // Declared last, so that it would be stopped and joined before the members it uses are
    // destroyed.
    std::jthread thread;

    // When either step fails, `context` stays null and Service marks new voices as finished.
    void Open(ALCdevice* opened, const ALCint* attributes) {
        device = opened;
        context = device ? alcCreateContext(device, attributes) : nullptr;
        if (context)
            alcMakeContextCurrent(context);
    }

    void Service() {
        // The lock covers just the exchange, so Start does not wait while files are opened and
        // decoded.
        std::unique_lock lock(mutex);
        const auto voices = std::exchange(starting, {});
        lock.unlock();
        for (const auto& voice : voices) {
            if (context)
                streams.emplace_back(voice);
            else
                voice->finished = true;
        }
        streams.remove_if([this](Stream& stream) { return !stream.Service(paused); });
    }

    /// Opening a device can take longer than the first frame may, so it happens here too.
    void Run(const std::stop_token& stop) {
        Open(alcOpenDevice(nullptr), nullptr);
        // The wait depends on the state: paused, until resumed; nothing playing, until a voice
        // starts or a pause comes; otherwise, for one service interval at most. A stop request
        // ends any of them.
        while (!stop.stop_requested()) {
            Service();
            std::unique_lock lock(mutex);
            if (paused)
                Sleep(lock, stop);
            else if (streams.empty())
                wake.wait(lock, stop, [this] { return !starting.empty() || paused; });
            else
                wake.wait_for(lock, stop, kServiceInterval, [this] { return !starting.empty(); });
        }
    }

    /// A device that stayed awake would go on mixing silence.
    void Sleep(std::unique_lock<std::mutex>& lock, const std::stop_token& stop) {
        if (context)
            alcDevicePauseSOFT(device);
        // Voices started during a pause stay on the waiting list until it ends.
        wake.wait(lock, stop, [this] { return !paused; });
        if (context)
            alcDeviceResumeSOFT(device);
    }
};

Mixer::Mixer(Output output) : m_State(std::make_unique<State>()) {
    s_Current = this;
    HushDrivers();
    if (output == Output::Device) {
        m_State->thread = std::jthread([this](const std::stop_token& stop) { m_State->Run(stop); });
        return;
    }
    // Pairs of name and value, closed by 0. Render relies on this format: two floats per frame at
    // `kLoopbackRate`.
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             kLoopbackRate,
                             0};
    m_State->Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

Mixer::~Mixer() {
    s_Current = nullptr;
    // Assigning an empty thread stops and joins the old one, after which the streams may be
    // touched here. They must go while the context is still current, because their destructors
    // call OpenAL; then come the context and finally the device.
    m_State->thread = {};
    m_State->streams.clear();
    if (m_State->context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_State->context);
    }
    if (m_State->device)
        alcCloseDevice(m_State->device);
}

Mixer* Mixer::Current() {
    return s_Current;
}

void Mixer::SetMasterVolume(float volume) {
    s_MasterVolume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

void Mixer::Start(std::shared_ptr<Voice> voice) {
    const std::scoped_lock lock(m_State->mutex);
    m_State->starting.push_back(std::move(voice));
    m_State->wake.notify_one();
}

void Mixer::SetPaused(bool paused) {
    // Taken although the flag is atomic: without it, the change could fall between the thread's
    // test and its wait, and the wake-up would be lost.
    const std::scoped_lock lock(m_State->mutex);
    m_State->paused = paused;
    m_State->wake.notify_one();
}

// Steps of 512 frames let Service refill buffers and apply volumes along the way. Half a second is
// 22050 frames, or 44 steps, the last of 34 frames. For a loopback mixer only, since it services
// the streams on the caller's thread.
std::vector<float> Mixer::Render(float seconds) {
    constexpr size_t kFramesPerStep = 512;
    const auto frames = static_cast<size_t>(seconds * kLoopbackRate);
    std::vector<float> samples(frames * 2);
    for (size_t done = 0; done < frames; done += kFramesPerStep) {
        m_State->Service();
        alcRenderSamplesSOFT(m_State->device, &samples[done * 2],
                             static_cast<ALCsizei>(std::min(kFramesPerStep, frames - done)));
    }
    return samples;
}

} // namespace Engine
