/*
 * Checks shaping, line breaking, colour tags, fitting and the glyph atlas. Shape turns text into
 * glyphs and TextLayout places them; the helpers reduce that to a width or to glyph counts per
 * line, so most expectations hold without naming glyph positions. The later tests go through the
 * Text widget, whose layout must follow changes of its text and size.
 */
#include "engine/widgets/Text.h"
#include "engine/text/GlyphAtlas.h"
#include "support/Stage.h"

namespace Engine {
namespace {

using testing::ElementsAre;

float WidthOf(std::string_view text, const Typeface& typeface = {}) {
    const ShapedText shaped = Shape(text, typeface);
    return TextLayout(shaped, {.wrap = false}, Vec2(0)).Extent().x;
}

/// The number of inked glyphs in each line that has any.
std::vector<int> LineLengths(std::string_view text, float width) {
    const ShapedText shaped = Shape(text, {});
    // Sorted from the highest y down, so the top line comes first.
    std::map<float, int, std::greater<>> lines;
    for (const auto& placed : TextLayout(shaped, {}, {width, 1000}).Glyphs())
        ++lines[placed.position.y];
    std::vector<int> lengths;
    for (const auto& [y, length] : lines)
        lengths.push_back(length);
    return lengths;
}

TEST(Text, KernsSpacesAndCapitalises) {
    for (const FontFamily family : {FontFamily::Body, FontFamily::Title})
        EXPECT_LT(WidthOf("AV", {family}), WidthOf("A", {family}) + WidthOf("V", {family}) - 1);
    EXPECT_NEAR(WidthOf("HHH", {.spacing = 0.5f}), WidthOf("HHH") + 40, 0.01);
    // The sharp s turns into two letters, so capitalising can make a text longer.
    EXPECT_EQ(WidthOf("größe", {.capitals = true}), WidthOf("GRÖSSE"));
}

TEST(Text, BreaksLinesWhereAReaderWould) {
    // Room for six letters and a space. Spaces at a break take no room, a hyphen stays on the line
    // it ends, and a slash moves down with what follows it.
    const float width = WidthOf("nnnn nn");
    EXPECT_THAT(LineLengths("nnnn nn   nnn", width), ElementsAre(6, 3));
    EXPECT_THAT(LineLengths("n\nnn\n\nn", width), ElementsAre(1, 2, 1));
    EXPECT_THAT(LineLengths("nnn-nnnnn", width), ElementsAre(4, 5));
    EXPECT_THAT(LineLengths("nn /nnnnn", width), ElementsAre(2, 6));
    // Of the two soft hyphens only the one at the break shows: four letters and a hyphen, then
    // four letters.
    EXPECT_THAT(LineLengths("nn\u00ADnn\u00ADnnnn", width), ElementsAre(5, 4));
    EXPECT_THAT(LineLengths("nnnnnnnn", width), ElementsAre(6, 2));
    // A line takes at least one glyph even when nothing fits, so the layout always gets on.
    EXPECT_THAT(LineLengths("nn n", 0), ElementsAre(1, 1, 1));
}

TEST(Text, ReadsOnlyWellFormedColourTagsAndOnlyWhenAsked) {
    std::vector<std::optional<uint32_t>> colours;
    for (const ShapedGlyph& glyph : Shape("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", {}).glyphs)
        colours.push_back(glyph.colour);
    // Without an alpha part a colour is opaque. Closing the inner tag returns to the outer red for
    // d, and closing that one leaves e without a colour.
    EXPECT_THAT(colours, ElementsAre(std::nullopt, 0xFF0000FF, 0x00FF0080, 0xFF0000FF, std::nullopt));

    // A tag that is not well formed stays as visible text, so turning rich text off must not
    // change the width. The last entry is not even valid UTF-8.
    for (const char* broken : {"<color=#12>", "<color=#", "</color>", "<<", "\xFF\xC3<"})
        EXPECT_EQ(WidthOf(broken), WidthOf(broken, {.richText = false})) << broken;
    EXPECT_GT(WidthOf("<color=#FF0000>a", {.richText = false}), 5 * WidthOf("a"));
}

TEST(Text, ShrinksToFitAlignsAndTellsWhenItCannot) {
    Stage::Load(R"({"name": "Label", "rect": {"size": [300, 60]}, "components": {"Text":
        {"text": "Observatory", "size": 80, "minSize": 30, "align": "Right"}}})");
    Text& text = *Stage::At("Label").Get<Text>();
    EXPECT_FALSE(text.Overflows());
    EXPECT_EQ(text.CurrentLayout().LineCount(), 1);
    // The text shrinks just far enough to use nearly the full width of 300.
    EXPECT_NEAR(text.CurrentLayout().Extent().x, 300, 5);

    text.SetText("A");
    EXPECT_GT(text.CurrentLayout().Glyphs().front().position.x, 240);

    text.SetText("Far too many words for a label that is as small as this one");
    EXPECT_TRUE(text.Overflows());
    // Shrinking stops at the minimum of 30 even though the text still does not fit; a taller
    // rectangle then makes room, with no frame stepped in between.
    EXPECT_EQ(text.CurrentLayout().FontSize(), 30);
    Stage::At("Label").SetSize({300, 400});
    EXPECT_FALSE(text.Overflows());
}

TEST(Text, MakesItsFitterFollowItsLength) {
    Stage::Load(
        R"({"name": "Label", "rect": {"width": 400}, "components": {"Text": {"text": "One"}, "SizeFitter": {}}})");
    Stage::Step();
    EXPECT_FLOAT_EQ(Stage::At("Label").Size().y, 40);
    Stage::At("Label").Get<Text>()->SetText("One\nTwo\nThree");
    Stage::Step();
    // Each further line adds 48 to the first one's 40: 40 + 2 * 48 = 136.
    EXPECT_FLOAT_EQ(Stage::At("Label").Size().y, 136);
}

TEST(GlyphAtlas, SaysWhenItIsFullAndStartsAfresh) {
    const Font& font = Font::Get(FontFamily::Body, FontWeight::Bold);
    GlyphAtlas atlas;
    uint32_t glyph = 0;
    // The limit keeps an atlas that never fills up from hanging the test; the assertion below then
    // fails instead.
    while (!atlas.IsFull() && glyph < 1000)
        atlas.Find(font, ++glyph, 200);
    ASSERT_TRUE(atlas.IsFull());
    atlas.Clear();
    const GlyphAtlas::Entry& entry = atlas.Find(font, glyph, 200);
    // The glyph asked for when the atlas filled up must get a real area once it has been cleared.
    EXPECT_LT(entry.min.x, entry.max.x);
}

} // namespace
} // namespace Engine
