/*
 * Finds the font file for a family, weight and slant, opens it through HarfBuzz and answers glyph
 * and width questions about it. Get opens a face once and keeps it in a static map, so references
 * to it stay good while the program runs. The constructor reads the units per em before the height
 * of capitals, which is divided by them.
 */
#include "engine/text/Font.h"

#include "engine/core/Paths.h"

#include <fmt/format.h>
#include <hb.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace Engine {
namespace {

std::string FileName(FontFamily family, FontWeight weight, bool italic) {
    constexpr const char* kWeights[] = {"Regular", "Medium", "SemiBold", "Bold"};
    const char* name = kWeights[static_cast<int>(weight)];
    if (family == FontFamily::Title)
        return fmt::format("LeagueSpartan-{}.otf", name);
    if (!italic)
        return fmt::format("Vollkorn-{}.ttf", name);
    // Regular italics are "Vollkorn-Italic.ttf", with no weight in the name; bold ones are
    // "Vollkorn-BoldItalic.ttf".
    return fmt::format("Vollkorn-{}Italic.ttf", weight == FontWeight::Regular ? "" : name);
}

} // namespace

const Font& Font::Get(FontFamily family, FontWeight weight, bool italic) {
    static std::map<std::tuple<FontFamily, FontWeight, bool>, Font> s_Fonts;
    // Italic titles share the key of upright ones, so the same file is not opened twice.
    const std::tuple key(family, weight, italic && family == FontFamily::Body);
    if (const auto found = s_Fonts.find(key); found != s_Fonts.end())
        return found->second;
    return s_Fonts.try_emplace(key, Paths::Baked() / "fonts" / FileName(family, weight, italic)).first->second;
}

Font::Font(std::filesystem::path file) : m_File(std::move(file)), m_Shaper(nullptr, hb_font_destroy) {
    hb_blob_t* blob = hb_blob_create_from_file(m_File.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    m_Shaper.reset(hb_font_create(face));
    m_UnitsPerEm = static_cast<float>(hb_face_get_upem(face));
    // The font holds its own reference to the face, and the face to the blob, so both can be let
    // go here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);

    hb_glyph_extents_t capital{};
    // HarfBuzz gives an empty face rather than an error for a missing or broken file, so a missing
    // H is how failure shows.
    if (!hb_font_get_glyph_extents(Shaper(), GlyphOf(U'H'), &capital))
        throw std::runtime_error(fmt::format("{}: not a readable font", m_File.string()));
    m_CapHeight = static_cast<float>(capital.y_bearing) / m_UnitsPerEm;
}

uint32_t Font::GlyphOf(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(Shaper(), character, &glyph) ? glyph : 0;
}

float Font::AdvanceOf(uint32_t glyph) const {
    return static_cast<float>(hb_font_get_glyph_h_advance(Shaper(), glyph)) / m_UnitsPerEm;
}

} // namespace Engine
