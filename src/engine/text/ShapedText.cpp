/*
 * Turns a string with colour tags into positioned glyphs measured in ems. ReadCharacters strips
 * the tags and yields code points, each with the colour and font it will use; Shape then cuts that
 * list wherever the font changes and passes each piece to ShapeRun, which appends to the result.
 * Line breaks are not decided here, but each glyph carries the kind that a layout needs to choose
 * them.
 */
#include "engine/text/ShapedText.h"

#include <hb.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cwctype>
#include <memory>
#include <span>

namespace Engine {
namespace {

using Buffer = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;

constexpr char32_t kSoftHyphen = 0xAD;

// One code point after tags, capitals and the choice of font are settled.
struct Character {
    char32_t code;
    const Font* font;
    std::optional<uint32_t> colour;
};

// The span points into the buffer and holds only until the buffer changes or goes away.
std::span<const hb_glyph_info_t> Contents(const Buffer& buffer) {
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    return {infos, count};
}

/// Takes an opening colour tag off the front of `text`.
std::optional<uint32_t> TakeColourTag(std::string_view& text) {
    constexpr std::string_view kOpening = "<color=#";
    if (!text.starts_with(kOpening))
        return std::nullopt;
    const char* digits = text.data() + kOpening.size();
    const char* end = text.data() + text.size();
    uint32_t value = 0;
    const char* after = std::from_chars(digits, end, value, 16).ptr;
    // Parsing stops at the first character that is no hex digit, and the end is checked before
    // that character is read. On failure `text` is left untouched, so the tag can be shown as it
    // stands.
    if (after == end || *after != '>' || (after - digits != 6 && after - digits != 8))
        return std::nullopt;
    text = {after + 1, end};
    // Six digits become opaque: FF8000 turns into FF8000FF.
    return after - digits == 6 ? value << 8 | 0xFF : value;
}

char32_t Capital(char32_t code) {
    // Made once, so that capitals do not hang on the program's locale; the current locale serves
    // only if this one cannot be had.
    static const locale_t s_Unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return s_Unicode ? towupper_l(code, s_Unicode) : towupper(code);
}

void AppendCharacters(std::vector<Character>& characters, std::string_view text, const Typeface& typeface,
                      std::optional<uint32_t> colour) {
    const Font& font = Font::Get(typeface.family, typeface.weight, typeface.italic);
    // This buffer only decodes UTF-8; nothing is shaped in it.
    const Buffer decoded(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf8(decoded.get(), text.data(), static_cast<int>(text.size()), 0, -1);
    for (const hb_glyph_info_t& info : Contents(decoded)) {
        char32_t code = info.codepoint == U'\t' ? U' ' : info.codepoint;
        // Other control characters, such as a carriage return, are dropped.
        if (code < U' ' && code != U'\n')
            continue;
        if (typeface.capitals && code == U'ß')
            characters.push_back({code = U'S', &font, colour});
        else if (typeface.capitals)
            code = Capital(code);
        // The reading face covers far more of Unicode than the title face.
        const bool covered = code == U'\n' || code == kSoftHyphen || font.GlyphOf(code) != 0;
        // The fallback keeps the weight but is upright, even for italic text.
        characters.push_back({code, covered ? &font : &Font::Get(FontFamily::Body, typeface.weight), colour});
    }
}

std::vector<Character> ReadCharacters(std::string_view text, const Typeface& typeface) {
    constexpr std::string_view kClosing = "</color>";
    std::vector<Character> characters;
    // Open colours form a stack, so a closing tag brings back the colour around it.
    std::vector<uint32_t> colours;
    while (!text.empty()) {
        if (const auto colour = typeface.richText ? TakeColourTag(text) : std::nullopt) {
            colours.push_back(*colour);
        } else if (!colours.empty() && text.starts_with(kClosing)) {
            colours.pop_back();
            text.remove_prefix(kClosing.size());
        } else {
            // The search starts at 1 so that a "<" that opens no tag is taken as text. From 0 the
            // piece would be empty and the loop would never end. "a<b" is read as "a" and then
            // "<b".
            const std::string_view plain = text.substr(0, text.find('<', 1));
            AppendCharacters(characters, plain, typeface,
                             colours.empty() ? std::nullopt : std::optional(colours.back()));
            text.remove_prefix(plain.size());
        }
    }
    return characters;
}

// Whatever is not listed counts as a letter, a no-break space among them, so no line ends on it by
// choice.
ShapedGlyph::Kind KindOf(char32_t code) {
    switch (code) {
    case U'\n': return ShapedGlyph::Kind::NewLine;
    case U' ': return ShapedGlyph::Kind::Space;
    case kSoftHyphen: return ShapedGlyph::Kind::SoftHyphen;
    case U'-':
    case U'–':
    case U'—':
    case U'/': return ShapedGlyph::Kind::Joint;
    default: return ShapedGlyph::Kind::Letter;
    }
}

/// Shapes characters that share a font.
void ShapeRun(std::span<const Character> run, ShapedText& shaped) {
    // The run must not be empty.
    const Font& font = *run.front().font;
    const Buffer buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
    // The index goes in as the cluster, which survives shaping and leads from a glyph back to its
    // character.
    for (unsigned i = 0; i < run.size(); ++i)
        hb_buffer_add(buffer.get(), run[i].code, i);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1));
    // Fills in only what is still unset, here the script, so direction and language must be set
    // before.
    hb_buffer_guess_segment_properties(buffer.get());

    // Figures stand on the line; ligatures would clump in spaced text.
    const hb_feature_t features[] = {
        {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), shaped.spacing == 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
    // From here on `codepoint` holds glyph numbers of the font, no longer characters.
    hb_shape(font.Shaper(), buffer.get(), features, std::size(features));

    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const auto ems = [&](hb_position_t units) { return static_cast<float>(units) / font.UnitsPerEm(); };
    for (const hb_glyph_info_t& info : Contents(buffer)) {
        // A glyph made from several characters carries the lowest of their indices, so it takes
        // the kind and colour of the first.
        const Character& character = run[info.cluster];
        // Marks without an advance get no spacing, or a gap would open between a letter and its
        // accent.
        ShapedGlyph glyph{&font,
                          info.codepoint,
                          KindOf(character.code),
                          ems(position->x_advance) + (position->x_advance != 0 ? shaped.spacing : 0),
                          ems(position->x_offset),
                          ems(position->y_offset),
                          character.colour};
        // The shaper makes a soft hyphen invisible and without width. It gets the look and width
        // of a real hyphen here, and the layout decides whether it appears.
        if (glyph.kind == ShapedGlyph::Kind::SoftHyphen) {
            glyph.id = font.GlyphOf(U'-');
            glyph.advance = font.AdvanceOf(glyph.id) + shaped.spacing;
        }
        shaped.glyphs.push_back(glyph);
        ++position;
    }
}

} // namespace

ShapedText Shape(std::string_view text, const Typeface& typeface) {
    ShapedText shaped;
    // Must be set before the runs are shaped, since ShapeRun reads it.
    shaped.spacing = typeface.spacing;
    shaped.capHeight = Font::Get(typeface.family, typeface.weight, typeface.italic).CapHeight();
    const std::vector<Character> characters = ReadCharacters(text, typeface);
    for (auto first = characters.begin(); first != characters.end();) {
        // A change of colour does not end a run, so kerning works across tags. An empty text gives
        // no runs, though its cap height is still set.
        const auto last = std::find_if(first, characters.end(), [&](auto& next) { return next.font != first->font; });
        ShapeRun({first, last}, shaped);
        first = last;
    }
    return shaped;
}

} // namespace Engine
