#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

/// One playing of a sound file. The game's thread turns the knobs; the mixer reads them.
struct Voice {
    std::filesystem::path file;
    bool ignoresMasterVolume = false;
    std::atomic<float> volume = 1;
    std::atomic<bool> loop = false;
    std::atomic<bool> stopped = false;
    /// Set by the mixer once it has let go of the voice.
    std::atomic<bool> finished = false;
};

/// The sound output. Every voice is streamed from its file, off the game's thread, so neither long music
/// costs memory nor a slow frame makes a gap. While no mixer exists, the game plays in silence.
class Mixer {
public:
    enum class Output {
        /// The system's sound device; silence when it has none.
        Device,
        /// Nothing is heard; `Render` mixes on demand.
        Loopback,
    };

    static constexpr int kLoopbackRate = 44100;

    explicit Mixer(Output output = Output::Device);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// The mixer that exists, or null.
    static Mixer* Current();

    /// Scales every voice that does not ignore it; 0 to 1.
    static void SetMasterVolume(float volume);

    void Start(std::shared_ptr<Voice> voice);
    /// Holds every voice where it is.
    void SetPaused(bool paused);
    /// The next `seconds` of a loopback mixer, as interleaved stereo.
    std::vector<float> Render(float seconds);

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Engine
