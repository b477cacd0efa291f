/*
 * Breaks shaped text into lines for a box, shrinks it if asked to, and places its glyphs. The
 * constructor calls SetAt for each size it tries; SetAt rebuilds the lines through AddLine, and
 * Overflows judges the result. Lines hold ranges of glyph indices and widths in ems, so sizes in
 * pixels appear only when Extent and Glyphs multiply by the font size.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

using Kind = ShapedGlyph::Kind;

/// A box made to the text's own measure must fit in spite of rounding.
constexpr float kTolerance = 0.5f;

} // namespace

TextLayout::TextLayout(const ShapedText& text, const Paragraph& paragraph, Vec2 box)
    : m_Text(&text), m_Paragraph(paragraph), m_Box(box) {
    SetAt(paragraph.size);
    if (paragraph.minSize <= 0 || paragraph.minSize >= paragraph.size || !Overflows())
        return;
    // Halves the range between a size taken as fitting and one known to be too big: from 20 and 40
    // it tries 30, then 25 or 35. The minimum itself is not tested, so text may still overflow
    // there.
    float fitting = paragraph.minSize;
    for (float tooBig = paragraph.size; tooBig - fitting > 0.5f;) {
        SetAt((fitting + tooBig) / 2);
        (Overflows() ? tooBig : fitting) = m_FontSize;
    }
    // The last size tried may have been too big, so the lines are built once more.
    SetAt(fitting);
}

void TextLayout::SetAt(float fontSize) {
    m_FontSize = fontSize;
    m_Lines.clear();
    m_BrokeAWord = false;
    // Advances are in ems, so the box is converted: 400 wide at size 40 allows 400.5 / 40, about
    // 10 ems.
    const float maxWidth =
        m_Paragraph.wrap ? (m_Box.x + kTolerance) / fontSize : std::numeric_limits<float>::infinity();
    for (size_t first = 0; first < m_Text->glyphs.size();)
        first = AddLine(first, maxWidth);
}

// `line` ends at the last glyph that is no space, `atBreak` is the latest good place to break, and
// `pen` also counts the spaces between.
size_t TextLayout::AddLine(size_t first, float maxWidth) {
    const std::vector<ShapedGlyph>& glyphs = m_Text->glyphs;
    Line line{first, first, 0};
    std::optional<Line> atBreak;
    float pen = 0;
    size_t next = first;
    for (; next < glyphs.size() && glyphs[next].kind != Kind::NewLine; ++next) {
        const ShapedGlyph& glyph = glyphs[next];
        // Spacing after the last letter does not count towards the width.
        const Line longer{first, next + 1, pen + glyph.advance - m_Text->spacing};
        // The hyphen's width matters only if the line ends on it, so the pen does not move.
        if (glyph.kind == Kind::SoftHyphen) {
            if (longer.width <= maxWidth)
                atBreak = longer;
            continue;
        }
        pen += glyph.advance;
        if (glyph.kind == Kind::Space) {
            if (line.last > first)
                atBreak = line;
            continue;
        }
        // The first letter is accepted whatever its width, so a line always moves on even in a box
        // narrower than a letter.
        if (longer.width > maxWidth && line.last > first) {
            m_BrokeAWord |= !atBreak;
            m_Lines.push_back(atBreak.value_or(line));
            next = m_Lines.back().last;
            // Spaces at the break are swallowed. The letter that did not fit lies ahead, so this
            // stops before the end of the glyphs.
            while (glyphs[next].kind == Kind::Space)
                ++next;
            return next;
        }
        line = longer;
        // A joint that opens a word, as the slash of a path does, keeps to the word after it.
        if (glyph.kind == Kind::Joint && next > first && glyphs[next - 1].kind != Kind::Space)
            atBreak = line;
    }
    m_Lines.push_back(line);
    // Steps over the line end. A line end that closes the text adds no empty line after it.
    return next + 1;
}

Vec2 TextLayout::Extent() const {
    if (m_Lines.empty())
        return Vec2(0);
    const float width = std::ranges::max(m_Lines, {}, &Line::width).width;
    // The first line counts one em and each further one the line spacing: three lines at size 40
    // and spacing 1.2 take (1 + 2.4) * 40 = 136.
    return Vec2(width, 1 + static_cast<float>(m_Lines.size() - 1) * m_Paragraph.lineSpacing) * m_FontSize;
}

bool TextLayout::Overflows() const {
    const Vec2 extent = Extent();
    return m_BrokeAWord || extent.x > std::max(m_Box.x, 0.0f) + kTolerance ||
           extent.y > std::max(m_Box.y, 0.0f) + kTolerance;
}

std::vector<TextLayout::Placed> TextLayout::Glyphs() const {
    // Relies on the enumerators standing in rows of three: Right is 5, so 5 % 3 = 2 gives 1 for
    // fully right and 5 / 3 = 1 gives 0.5 for the middle. The box must be finite here.
    const int alignment = static_cast<int>(m_Paragraph.alignment);
    const float rightwards = static_cast<float>(alignment % 3) / 2;
    const float downwards = static_cast<float>(alignment / 3) / 2;
    const float top = m_Box.y - (m_Box.y - Extent().y) * downwards;

    std::vector<Placed> placed;
    placed.reserve(m_Text->glyphs.size());
    // With capitals 0.7 em high the baseline is 0.85 em below the line's top, leaving 0.15 em
    // above and below them.
    Vec2 pen(0, top - (1 + m_Text->capHeight) / 2 * m_FontSize);
    for (const Line& line : m_Lines) {
        pen.x = (m_Box.x - line.width * m_FontSize) * rightwards;
        for (size_t i = line.first; i < line.last; ++i) {
            const ShapedGlyph& glyph = m_Text->glyphs[i];
            // Skipped without moving the pen, just as AddLine left it out of the width.
            if (glyph.kind == Kind::SoftHyphen && i + 1 != line.last)
                continue;
            if (glyph.kind != Kind::Space)
                placed.push_back({glyph, pen + Vec2(glyph.offsetX, glyph.offsetY) * m_FontSize});
            pen.x += glyph.advance * m_FontSize;
        }
        pen.y -= m_Paragraph.lineSpacing * m_FontSize;
    }
    return placed;
}

} // namespace Engine
