/*
 * Wraps an stb_vorbis decoder, which is closed along with the object, for reading a sound in
 * blocks and starting it over.
 */
#include "engine/audio/OggFile.h"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine {

OggFile::OggFile(const std::filesystem::path& file)
    : m_Decoder(stb_vorbis_open_filename(file.c_str(), nullptr, nullptr), stb_vorbis_close) {
    if (!m_Decoder)
        return;
    const stb_vorbis_info info = stb_vorbis_get_info(m_Decoder.get());
    // Files with more channels are requested as stereo, so callers deal with one or two.
    m_Channels = std::min(info.channels, 2);
    m_SampleRate = static_cast<int>(info.sample_rate);
}

float OggFile::Duration() const {
    return stb_vorbis_stream_length_in_seconds(m_Decoder.get());
}

size_t OggFile::Read(std::span<short> samples) {
    const int frames = stb_vorbis_get_samples_short_interleaved(m_Decoder.get(), m_Channels, samples.data(),
                                                                static_cast<int>(samples.size()));
    // The decoder counts frames, callers count samples: 1000 stereo frames return 2000.
    return static_cast<size_t>(frames * m_Channels);
}

void OggFile::Rewind() {
    stb_vorbis_seek_start(m_Decoder.get());
}

} // namespace Engine
