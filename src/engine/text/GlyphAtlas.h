#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace Engine {

class Font;

/// Glyphs as distance fields in one square picture, so that text stays sharp however it is scaled or turned.
/// A glyph is kept at up to three sizes, each made when first asked for.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;
    /// How far a field reaches to either side of the outline, in ems; the outline itself has the value one half.
    static constexpr float kReach = 0.125f;

    struct Entry {
        /// Corners around the glyph's origin, in ems; the same for a glyph without ink.
        Vec2 min{0};
        Vec2 max{0};
        /// Texture coordinates of those corners.
        Vec2 uvMin{0};
        Vec2 uvMax{0};
    };

    GlyphAtlas();
    ~GlyphAtlas();

    /// The glyph at a resolution good for `pixelsPerEm`. Without ink when the atlas is full.
    const Entry& Find(const Font& font, uint32_t glyph, float pixelsPerEm);

    bool IsFull() const;
    /// Forgets every glyph.
    void Clear();

    /// One byte a pixel, down to the last row that holds a glyph.
    std::span<const uint8_t> Pixels() const;
    /// The first row and the number of rows that changed since the last call.
    std::pair<int, int> TakeChangedRows();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Engine
