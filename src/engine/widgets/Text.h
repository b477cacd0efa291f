#pragma once

#include "engine/text/TextLayout.h"
#include "engine/widgets/Graphic.h"

namespace Engine {

/// UTF-8 text set in its object's rectangle. It is shaped only when it is drawn or measured.
class Text final : public Graphic, public IMeasurable {
public:
    static void Describe(Fields<Text>& fields);

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);

    /// Switch it off for anything that a player or a server wrote.
    void SetRichText(bool richText);
    float FontSize() const { return m_Paragraph.size; }
    void SetFontSize(float size);

    /// The text as it is set in the rectangle now; valid until either changes.
    const TextLayout& CurrentLayout() const;
    /// Whether the text does not fit its rectangle even when shrunk.
    bool Overflows() const { return CurrentLayout().Overflows(); }

    /// At the full font size: on one line, and wrapped to a width.
    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    void Draw(WidgetBatch& batch, Color colour) const override;

    Color shadow = kClear;
    Vec2 shadowOffset{0, -3};
    /// How far the shadow's edge is blurred, in canvas units; a quarter of the font size at most.
    float shadowSoftness = 6;

private:
    template <class Style, class Value>
    static void AddStyle(Fields<Text>& fields, std::string_view name, Style Text::*style, Value Style::*member);

    const ShapedText& Shaped() const;
    Vec2 Measure(float width) const;
    void Invalidate();

    std::string m_Text;
    Typeface m_Typeface;
    Paragraph m_Paragraph;

    mutable std::optional<ShapedText> m_Shaped;
    mutable std::optional<TextLayout> m_Layout;
    mutable Vec2 m_LayoutSize{0};
};

} // namespace Engine
