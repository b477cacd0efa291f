/*
 * Turns a string into drawn or measured text in two cached steps: shaping, which depends on the
 * string and the typeface, and layout, which adds the paragraph and the rectangle's size. The
 * setters drop both caches through Invalidate, and the next drawing or measuring rebuilds what it
 * needs. The caches are mutable and filled from const methods, so reading a Text can also write to
 * it.
 */
#include "engine/widgets/Text.h"

#include "engine/render/passes/WidgetBatch.h"
#include "engine/scene/Object.h"

#include <limits>

namespace Engine {
namespace {

constexpr float kEndless = std::numeric_limits<float>::infinity();

} // namespace

REGISTER_TYPE(Text);

template <class Style, class Value>
void Text::AddStyle(Fields<Text>& fields, std::string_view name, Style Text::*style, Value Style::*member) {
    // Reads and writes one member of one style struct; only a real change costs a rebuild.
    const auto set = [=](Text& text, Value value) {
        if (std::exchange(text.*style.*member, value) != value)
            text.Invalidate();
    };
    fields.Add(
        name, [=](const Text& text) { return text.*style.*member; }, set);
}

void Text::Describe(Fields<Text>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("text", &Text::GetText, &Text::SetText);
    AddStyle(fields, "font", &Text::m_Typeface, &Typeface::family);
    AddStyle(fields, "weight", &Text::m_Typeface, &Typeface::weight);
    AddStyle(fields, "italic", &Text::m_Typeface, &Typeface::italic);
    AddStyle(fields, "capitals", &Text::m_Typeface, &Typeface::capitals);
    AddStyle(fields, "richText", &Text::m_Typeface, &Typeface::richText);
    AddStyle(fields, "spacing", &Text::m_Typeface, &Typeface::spacing);
    AddStyle(fields, "size", &Text::m_Paragraph, &Paragraph::size);
    AddStyle(fields, "minSize", &Text::m_Paragraph, &Paragraph::minSize);
    AddStyle(fields, "lineSpacing", &Text::m_Paragraph, &Paragraph::lineSpacing);
    AddStyle(fields, "wrap", &Text::m_Paragraph, &Paragraph::wrap);
    AddStyle(fields, "align", &Text::m_Paragraph, &Paragraph::alignment);
    // No part of shaping or layout: Draw reads these afresh, so a change needs no Invalidate.
    fields.Add("shadow", &Text::shadow);
    fields.Add("shadowOffset", &Text::shadowOffset);
    fields.Add("shadowSoftness", &Text::shadowSoftness);
}

void Text::SetText(std::string text) {
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    Invalidate();
}

void Text::SetRichText(bool richText) {
    if (std::exchange(m_Typeface.richText, richText) != richText)
        Invalidate();
}

void Text::SetFontSize(float size) {
    if (std::exchange(m_Paragraph.size, size) != size)
        Invalidate();
}

void Text::Invalidate() {
    m_Layout.reset();
    m_Shaped.reset();
    // An object that is not live has its caches dropped all the same, but sends no notice.
    if (IsLive())
        Self().NotifyShapeChanged();
}

const ShapedText& Text::Shaped() const {
    if (!m_Shaped)
        m_Shaped = Shape(m_Text, m_Typeface);
    return *m_Shaped;
}

const TextLayout& Text::CurrentLayout() const {
    // A resize redoes the layout but keeps the shaped text.
    if (!m_Layout || m_LayoutSize != Self().Size()) {
        m_LayoutSize = Self().Size();
        m_Layout.emplace(Shaped(), m_Paragraph, m_LayoutSize);
    }
    return *m_Layout;
}

Vec2 Text::Measure(float width) const {
    // With no least size and an endless height, nothing asks the text to shrink, and the answer
    // does not depend on the present rectangle.
    Paragraph unshrunk = m_Paragraph;
    unshrunk.minSize = 0;
    return TextLayout(Shaped(), unshrunk, {width, kEndless}).Extent();
}

float Text::PreferredWidth() const {
    return Measure(kEndless).x;
}

float Text::PreferredHeight(float width) const {
    return Measure(width).y;
}

void Text::Draw(WidgetBatch& batch, Color colour) const {
    if (m_Text.empty())
        return;
    const Vec2 origin = Self().LocalRect().Min();
    // Drawn first, to lie behind the text, and fading with it: shadow alpha 0.5 under text alpha
    // 0.5 gives 0.25.
    if (shadow.a > 0)
        batch.AddText(CurrentLayout(), origin + shadowOffset, shadow.WithAlpha(shadow.a * colour.a), shadowSoftness);
    batch.AddText(CurrentLayout(), origin, colour);
}

} // namespace Engine
