#pragma once

#include "engine/text/Font.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// Everything that decides which glyphs a text has and how they follow each other.
struct Typeface {
    FontFamily family = FontFamily::Body;
    FontWeight weight = FontWeight::Regular;
    bool italic = false;
    bool capitals = false;
    /// Whether <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> colours the text or is shown as it stands.
    bool richText = true;
    /// Extra room between letters, in ems.
    float spacing = 0;

    bool operator==(const Typeface&) const = default;
};

struct ShapedGlyph {
    enum class Kind : uint8_t {
        Letter,
        /// A letter after which a line may end, such as a hyphen.
        Joint,
        Space,
        /// A hyphen that shows only when a line ends on it.
        SoftHyphen,
        NewLine,
    };

    const Font* font = nullptr;
    uint32_t id = 0;
    Kind kind = Kind::Letter;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
    /// 0xRRGGBBAA, inside a colour tag.
    std::optional<uint32_t> colour;
};

/// A text as one endless line of glyphs, measured in ems so that it serves every size and width.
struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    float spacing = 0;
    float capHeight = 0;
};

/// Bytes that are not UTF-8 come out as replacement marks.
ShapedText Shape(std::string_view text, const Typeface& typeface);

} // namespace Engine
