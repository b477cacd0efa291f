#include "tour/Covers.h"

#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

#include <map>

namespace KVB::Dravik::Tour {

using namespace Engine;

namespace {

/// A letter under this much ink, or more, cannot be read.
constexpr float kOpaque = 0.8f;
/// What must show through of a letter for it to be read, though dimmed.
constexpr float kLegible = 0.3f;
/// The share of a text's letters that may be hidden before the text as a whole is.
constexpr float kHiddenShare = 0.25f;
/// Where to look in a letter, as shares of its advance across and of the font's size up from the baseline: low and
/// high in the middle, as a line struck through the middle leaves a text readable.
constexpr std::array kLetterMiddle{Vec2(0.5f, 0.12f), Vec2(0.5f, 0.57f)};
/// Spread over the whole of a letter, to catch what grazes it.
constexpr std::array kLetterBody{Vec2(0.15f, 0.08f), Vec2(0.5f, 0.08f), Vec2(0.85f, 0.08f),
                                 Vec2(0.15f, 0.36f), Vec2(0.5f, 0.36f), Vec2(0.85f, 0.36f),
                                 Vec2(0.15f, 0.64f), Vec2(0.5f, 0.64f), Vec2(0.85f, 0.64f)};

Rect Bounds(std::span<const Vec2> points) {
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vec2& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect Overlap(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min()), max = glm::min(a.Max(), b.Max());
    return {min.x, min.y, std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)};
}

Rect OnScreen(const Object& widget) {
    const Rect box = widget.LocalRect();
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const Vec2 local = box.Min() + Vec2(i % 2, i / 2) * box.Size();
        corners[i] = WidgetToScreen(widget, widget.ToWorld(Vec3(local, 0)));
    }
    return Bounds(corners);
}

float GroupAlpha(const Object& object) {
    const Ref<CanvasGroup> group = object.Get<CanvasGroup>();
    return group && group->IsLive() ? Clamp01(group->alpha) : 1;
}

/// A rectangle of `size` inside `box`, placed at `focus`.
Rect Shrunk(const Rect& box, Vec2 size, Vec2 focus) {
    const Vec2 min = box.Min() + (box.Size() - size) * focus;
    return {min.x, min.y, size.x, size.y};
}

/// One graphic as the drawing pass meets it.
struct Drawn {
    const Graphic* graphic;
    float alpha;
    /// What of the screen it may draw on, after the masks above it.
    Rect clip;
    /// Where it lies on the screen, about.
    Rect bounds;
    /// Whether it is part of a pointing hand.
    bool isHand = false;
};

/// Walks a canvas as the drawing pass does: in hierarchy order, leaving out the canvases inside it.
void Walk(const Object& object, float alpha, Rect clip, std::vector<Drawn>& drawn) {
    alpha *= GroupAlpha(object);
    if (alpha < 0.01f)
        return;
    if (const Ref<Graphic> graphic = object.Get<Graphic>(); graphic && graphic->IsLive())
        drawn.push_back({graphic.Get(), alpha * graphic->color.a * graphic->tint.a, clip, OnScreen(object)});
    if (object.Get<Mask>() || object.Get<SpriteMask>())
        clip = Overlap(clip, OnScreen(object));
    for (const auto& child : object.ChildSpan())
        if (child->IsActive() && !child->Get<Canvas>())
            Walk(*child, alpha, clip, drawn);
}

/// Everything that the canvases draw, from back to front.
std::vector<Drawn> DrawingOrder() {
    std::vector<Drawn> drawn;
    for (const Ref<Canvas>& canvas : Canvas::All()) {
        float alpha = 1;
        for (Ref<Object> above = canvas->Self().Parent(); above; above = above->Parent())
            alpha *= GroupAlpha(*above);
        Walk(canvas->Self(), alpha, Rect{0, 0, Screen::Size().x, Screen::Size().y}, drawn);
    }
    return drawn;
}

/// How much the pictures cover, read from their pixels.
class Ink {
public:
    /// From 0 for none to 1 for an opaque pixel of the image at that point of the screen.
    float Of(const Image& image, Vec2 screen) {
        const Object& widget = image.Self();
        const Vec2 local = ScreenToWidget(widget, screen);
        Rect area = widget.LocalRect();
        const std::shared_ptr<Sprite>& sprite = image.GetSprite();
        if (!sprite)
            return area.Contains(local) ? 1 : 0;
        Rect source = sprite->Area();
        if (area.width <= 0 || area.height <= 0 || source.width <= 0 || source.height <= 0)
            return 0;
        // As the image draws itself; a sliced sprite is taken as stretched, which its middle is.
        const Vec2 stretch = area.Size() / source.Size();
        if (image.fit == Image::Fit::Contain)
            area = Shrunk(area, source.Size() * std::min(stretch.x, stretch.y), image.focus);
        else if (image.fit == Image::Fit::Cover)
            source = Shrunk(source, area.Size() / std::max(stretch.x, stretch.y), image.focus);
        if (!area.Contains(local))
            return 0;
        const Bitmap& pixels = PixelsOf(*sprite->GetTexture());
        if (pixels.Width() == 0)
            return 0;
        // The sprite's area counts from the lower left, the bitmap's rows from the top.
        const Vec2 texel = source.Min() + (local - area.Min()) / area.Size() * source.Size();
        const int x = std::clamp(static_cast<int>(texel.x), 0, pixels.Width() - 1);
        const int y = std::clamp(pixels.Height() - 1 - static_cast<int>(texel.y), 0, pixels.Height() - 1);
        return static_cast<float>(pixels.At(x, y).a) / 255;
    }

private:
    const Bitmap& PixelsOf(const Texture& texture) {
        auto [place, isNew] = m_Pixels.try_emplace(&texture);
        if (isNew)
            place->second = texture.ReadPixels();
        return place->second;
    }

    std::map<const Texture*, Bitmap> m_Pixels;
};

/// The `spots` of each letter on the screen.
template <std::size_t Count>
std::vector<std::array<Vec2, Count>> Letters(const Text& text, const std::array<Vec2, Count>& spots) {
    const Object& widget = text.Self();
    const TextLayout& layout = text.CurrentLayout();
    const Vec2 origin = widget.LocalRect().Min();
    std::vector<std::array<Vec2, Count>> letters;
    for (const auto& [glyph, position] : layout.Glyphs()) {
        std::array<Vec2, Count>& letter = letters.emplace_back();
        for (std::size_t i = 0; i < Count; ++i) {
            const Vec2 local = origin + position + spots[i] * Vec2(glyph.advance, 1) * layout.FontSize();
            letter[i] = WidgetToScreen(widget, widget.ToWorld(Vec3(local, 0)));
        }
    }
    return letters;
}

/// What the screen shows, and what it hides.
class Sight {
public:
    explicit Sight(std::span<const Ref<Object>> hands) : m_Drawn(DrawingOrder()) {
        for (Drawn& drawn : m_Drawn)
            drawn.isHand = std::ranges::any_of(
                hands, [&](const Ref<Object>& hand) { return hand && drawn.graphic->Self().IsWithin(*hand); });
    }

    std::vector<std::string> CoveredTexts() {
        std::vector<std::string> faults;
        for (auto text = m_Drawn.begin(); text != m_Drawn.end(); ++text)
            if (const auto* words = dynamic_cast<const Text*>(text->graphic))
                if (std::optional<std::string> fault = FaultOf(*words, text))
                    faults.push_back(std::move(*fault));
        return faults;
    }

private:
    using Place = std::vector<Drawn>::const_iterator;

    std::optional<std::string> FaultOf(const Text& words, Place text) {
        if (words.GetText().empty() || text->alpha <= 0.5f)
            return std::nullopt;
        std::vector<std::array<Vec2, 2>> letters = Letters(words, kLetterMiddle);
        std::erase_if(letters, [&](const auto& letter) { return !text->clip.Contains(letter[0]); });
        std::vector<Vec2> points;
        for (const auto& letter : letters)
            points.insert(points.end(), letter.begin(), letter.end());
        if (letters.empty())
            return std::nullopt;
        if (const Image* hand = HandOver(words, text))
            return fmt::format("\"{}\" is under the pointing hand {} in {}", words.GetText(), hand->Self().Path(),
                               words.Self().Path());
        if (IsBehindLayer(text, Bounds(points)))
            return std::nullopt;

        std::map<const Image*, int> covers;
        int hidden = 0;
        for (const auto& [low, high] : letters) {
            const Image* below = TopCover(low, text);
            const Image* above = TopCover(high, text);
            if (below && above) {
                ++hidden;
                ++covers[above];
            }
        }
        // A text out of sight as a whole is no puzzle; the fault is a text of which only pieces show.
        if (static_cast<float>(hidden) <= kHiddenShare * static_cast<float>(letters.size()) ||
            hidden == static_cast<int>(letters.size()))
            return std::nullopt;
        const Image& cover =
            *std::ranges::max_element(covers, {}, [](const auto& entry) { return entry.second; })->first;
        // A face that takes the place of another says the same; a card under a card hides its name with the rest.
        if (std::ranges::any_of(cover.Self().FindAllInChildren<Text>(),
                                [&](const Ref<Text>& other) { return other->GetText() == words.GetText(); }) ||
            AreAlike(words.Self(), cover.Self()) || IsPopUp(text, cover))
            return std::nullopt;
        return fmt::format("\"{}\" is covered by {} in {}", words.GetText(), cover.Self().Path(), words.Self().Path());
    }

    /// The picture of a pointing hand that hides some part of a letter that shows without it, if only through a shade.
    const Image* HandOver(const Text& words, Place text) {
        if (std::none_of(text + 1, m_Drawn.cend(), [](const Drawn& above) { return above.isHand; }))
            return nullptr;
        for (const auto& letter : Letters(words, kLetterBody))
            for (const Vec2& point : letter)
                if (text->clip.Contains(point))
                    if (const Image* hand = HandOver(point, text))
                        return hand;
        return nullptr;
    }

    const Image* HandOver(Vec2 point, Place from) {
        float seen = 1;
        for (auto above = from + 1; above != m_Drawn.cend() && seen >= kLegible; ++above) {
            const auto* image = dynamic_cast<const Image*>(above->graphic);
            if (!image || !above->bounds.Contains(point) || !above->clip.Contains(point))
                continue;
            const float share = m_Ink.Of(*image, point) * Clamp01(above->alpha);
            if (above->isHand && share >= kOpaque)
                return image;
            seen *= 1 - share;
        }
        return nullptr;
    }

    /// Whether a shade, a shield or a dialog that spans the screen lies over the extent, and not with a hole there.
    bool IsBehindLayer(Place text, const Rect& extent) {
        return std::any_of(text + 1, m_Drawn.cend(), [&](const Drawn& above) {
            const auto* layer = dynamic_cast<const Image*>(above.graphic);
            return layer && above.bounds.width >= Screen::Size().x - 1 && Overlap(above.bounds, extent) == extent &&
                   m_Ink.Of(*layer, extent.Centre()) * above.alpha > 0.1f;
        });
    }

    /// Whether the cover lies over a shield that takes every tap besides its own, as a pop-up or a lesson does: the
    /// screen under it waits until it goes.
    bool IsPopUp(Place text, const Image& cover) const {
        const auto place = std::ranges::find(m_Drawn, static_cast<const Graphic*>(&cover), &Drawn::graphic);
        return std::any_of(text + 1, place, [](const Drawn& above) {
            return above.graphic->hit && above.bounds.width >= Screen::Size().x - 1;
        });
    }

    /// The picture drawn after `from` that does most to hide the point, if together they hide it.
    const Image* TopCover(Vec2 point, Place from) {
        float seen = 1, most = 0;
        const Image* cover = nullptr;
        for (auto above = from + 1; above != m_Drawn.cend(); ++above) {
            const auto* image = dynamic_cast<const Image*>(above->graphic);
            if (!image || !above->bounds.Contains(point) || !above->clip.Contains(point))
                continue;
            const float share = m_Ink.Of(*image, point) * Clamp01(above->alpha);
            seen *= 1 - share;
            if (share > most)
                std::tie(most, cover) = std::pair(share, image);
        }
        return 1 - seen >= kOpaque ? cover : nullptr;
    }

    /// Whether the two lie in things of one kind side by side, such as a card over another in a stack.
    static bool AreAlike(const Object& one, const Object& other) {
        for (const Object* mine = &one; mine->Parent(); mine = mine->Parent().Get())
            if (other.IsWithin(*mine->Parent())) {
                const Object* theirs = &other;
                while (theirs->Parent() != mine->Parent())
                    theirs = theirs->Parent().Get();
                return theirs != mine && theirs->Name() == mine->Name();
            }
        return false;
    }

    std::vector<Drawn> m_Drawn;
    Ink m_Ink;
};

} // namespace

std::vector<std::string> FindCoveredTexts(std::span<const Ref<Object>> hands) {
    return Sight(hands).CoveredTexts();
}

} // namespace KVB::Dravik::Tour
