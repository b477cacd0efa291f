#pragma once

#include "engine/core/Math.h"
#include "engine/text/ShapedText.h"

namespace Engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

/// How shaped text is set into its box.
struct Paragraph {
    float size = 40;
    /// When above 0, the text shrinks as far as this size to fit its box.
    float minSize = 0;
    /// From baseline to baseline, in ems.
    float lineSpacing = 1.2f;
    bool wrap = true;
    TextAlignment alignment = TextAlignment::Centre;

    bool operator==(const Paragraph&) const = default;
};

/// Shaped text broken into lines inside a box. Capitals are centred in their line, so a single line sits in the
/// optical middle of a button whatever its font.
class TextLayout {
public:
    struct Placed {
        const ShapedGlyph& glyph;
        /// The glyph's origin, from the bottom left corner of the box.
        Vec2 position;
    };

    /// `text` must outlive the layout. A side of the box may be infinite, to measure.
    TextLayout(const ShapedText& text, const Paragraph& paragraph, Vec2 box);

    /// The size after shrinking.
    float FontSize() const { return m_FontSize; }
    Vec2 Extent() const;
    int LineCount() const { return static_cast<int>(m_Lines.size()); }
    /// Whether the text spills out of the box or had to be broken in the middle of a word.
    bool Overflows() const;
    /// The glyphs that leave ink.
    std::vector<Placed> Glyphs() const;

private:
    struct Line {
        size_t first;
        size_t last;
        float width;
    };

    void SetAt(float fontSize);
    /// Adds the longest line from glyph `first` that fits, and returns where the next one begins.
    size_t AddLine(size_t first, float maxWidth);

    const ShapedText* m_Text;
    Paragraph m_Paragraph;
    Vec2 m_Box;
    float m_FontSize = 0;
    std::vector<Line> m_Lines;
    bool m_BrokeAWord = false;
};

} // namespace Engine
