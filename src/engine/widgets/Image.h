#pragma once

#include "engine/render/Material.h"
#include "engine/widgets/Graphic.h"

namespace Engine {

/// A sprite, or without one a plain rectangle of its colour.
class Image final : public Graphic, public IMeasurable {
public:
    enum class Fit {
        /// Fills the rectangle; the borders of a sliced sprite keep their size.
        Stretch,
        /// The whole sprite in its own proportions, as large as fits.
        Contain,
        /// Fills the rectangle in the sprite's own proportions, cutting off the rest.
        Cover,
    };
    /// Where a partial fill begins. `Clockwise` sweeps round from the top.
    enum class Fill { Left, Right, Bottom, Top, Clockwise };

    static void Describe(Fields<Image>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    /// The material, first replaced by a copy if anyone else may use it; a plain one if there was none.
    Material& OwnMaterial();

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    void Draw(WidgetBatch& batch, Color colour) const override;

    Fit fit = Fit::Stretch;
    /// Which point of the sprite `Contain` and `Cover` hold at the same point of the rectangle.
    Vec2 focus{0.5f};
    /// Scales the borders of a sliced sprite.
    float sliceScale = 1;
    Fill fill = Fill::Left;
    float fillAmount = 1;
    /// None for the plain picture.
    std::shared_ptr<Material> material;

private:
    void DrawWhole(WidgetBatch& batch, Color colour) const;

    std::shared_ptr<Sprite> m_Sprite;
};

/// A texture over the whole rectangle.
class RawImage final : public Graphic {
public:
    static void Describe(Fields<RawImage>& fields);

    void Draw(WidgetBatch& batch, Color colour) const override;

    std::shared_ptr<Texture> texture;
    /// The part that shows; the texture repeats beyond 0..1.
    Rect uv{0, 0, 1, 1};
};

/// Shows what lies below its object only where a sprite, stretched over the object's rectangle, is opaque.
class SpriteMask final : public Component {
public:
    static void Describe(Fields<SpriteMask>& fields);

    std::shared_ptr<Sprite> sprite;
};

} // namespace Engine
