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
/// The share of a text's letters that may be hidden before the text as a whole is.
constexpr float kHiddenShare = 0.25f;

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

/// Two points in each letter, low and high, on the screen: a line struck through the middle leaves a text readable.
std::vector<std::array<Vec2, 2>> Letters(const Text& text) {
    const Object& widget = text.Self();
    const TextLayout& layout = text.CurrentLayout();
    const Vec2 origin = widget.LocalRect().Min();
    const auto onScreen = [&](Vec2 local) { return WidgetToScreen(widget, widget.ToWorld(Vec3(local, 0))); };
    std::vector<std::array<Vec2, 2>> letters;
    for (const auto& [glyph, position] : layout.Glyphs()) {
        const Vec2 low = origin + position + Vec2(glyph.advance / 2, 0.12f) * layout.FontSize();
        letters.push_back({onScreen(low), onScreen(low + Vec2(0, 0.45f * layout.FontSize()))});
    }
    return letters;
}

/// What the screen shows, and what it hides.
class Sight {
public:
    Sight() : m_Drawn(DrawingOrder()) {}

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
        std::vector<std::array<Vec2, 2>> letters = Letters(words);
        std::erase_if(letters, [&](const auto& letter) { return !text->clip.Contains(letter[0]); });
        std::vector<Vec2> points;
        for (const auto& letter : letters)
            points.insert(points.end(), letter.begin(), letter.end());
        if (letters.empty() || IsBehindLayer(text, Bounds(points)))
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

std::vector<std::string> FindCoveredTexts() {
    return Sight().CoveredTexts();
}

} // namespace KVB::Dravik::Tour
