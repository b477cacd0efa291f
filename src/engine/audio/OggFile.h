#pragma once

#include <filesystem>
#include <memory>
#include <span>

struct stb_vorbis;

namespace Engine {

/// Decodes an Ogg Vorbis file piece by piece, as mono or interleaved stereo.
class OggFile {
public:
    explicit OggFile(const std::filesystem::path& file);

    /// False for a file that is missing or damaged; nothing else may be called then.
    bool IsOpen() const { return m_Decoder != nullptr; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    float Duration() const;

    /// Returns how many samples it wrote; 0 at the end.
    size_t Read(std::span<short> samples);
    void Rewind();

private:
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> m_Decoder;
    int m_Channels = 0;
    int m_SampleRate = 0;
};

} // namespace Engine
