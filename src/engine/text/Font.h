#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

struct hb_font_t;

namespace Engine {

enum class FontFamily { Body, Title };
enum class FontWeight { Regular, Medium, SemiBold, Bold };

/// One face of the two families. Faces are opened on first use and kept. Measures are in ems.
class Font {
public:
    /// The title family has no italics and answers with its upright face.
    static const Font& Get(FontFamily family, FontWeight weight, bool italic = false);

    explicit Font(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_File; }
    hb_font_t* Shaper() const { return m_Shaper.get(); }
    float UnitsPerEm() const { return m_UnitsPerEm; }
    float CapHeight() const { return m_CapHeight; }

    /// 0 when the face has no glyph for the character.
    uint32_t GlyphOf(char32_t character) const;
    float AdvanceOf(uint32_t glyph) const;

private:
    std::filesystem::path m_File;
    std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> m_Shaper;
    float m_UnitsPerEm = 1;
    float m_CapHeight = 0;
};

} // namespace Engine
