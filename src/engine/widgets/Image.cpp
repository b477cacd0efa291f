/*
 * Draws sprites, plain rectangles and raw textures into a widget batch, and tells layouts how
 * large a sprite would like to be. An image's `Draw` turns a partial fill into clips around
 * `DrawWhole`, which reduces slicing, containing and covering to positions along two axes with
 * matching texture coordinates. Rectangles are measured from their low corner with y pointing up,
 * so the same cuts serve both axes.
 */
#include "engine/widgets/Image.h"

#include "engine/render/passes/WidgetBatch.h"
#include "engine/scene/Object.h"

namespace Engine {
namespace {

using Cuts = WidgetBatch::Cuts;

/// Stretches `source` pixels of a texture over `target`, keeping the two borders, which shrink when they do not fit.
Cuts Sliced(Vec2 target, Vec2 source, float textureSize, Vec2 borders, float scale) {
    // The texture is cut at the unscaled borders, but the target at the scaled ones. With target
    // 0..100, source 0..30 of a 60 pixel texture, borders of 10 and scale 1, the positions are 0,
    // 10, 90, 100 and the coordinates 0, 1/6, 1/3, 1/2.
    return {4,
            {target.x, target.x + borders.x * scale, target.y - borders.y * scale, target.y},
            {source.x / textureSize, (source.x + borders.x) / textureSize, (source.y - borders.y) / textureSize,
             source.y / textureSize}};
}

// Focus 0 keeps the low edge and 1 the high edge: 40 units out of 100 at focus 0.5 begin at 30.
Rect Shrunk(const Rect& rect, Vec2 size, Vec2 focus) {
    const Vec2 min = rect.Min() + (rect.Size() - size) * focus;
    return {min.x, min.y, size.x, size.y};
}

void AddStretched(WidgetBatch& batch, const Texture* texture, const Material* material, const Rect& area,
                  const Rect& uv, Color colour) {
    batch.AddPicture(texture, material, {2, {area.x, area.Max().x}, {uv.x, uv.Max().x}},
                     {2, {area.y, area.Max().y}, {uv.y, uv.Max().y}}, colour);
}

} // namespace

REGISTER_TYPE(Image);
REGISTER_TYPE(RawImage);
REGISTER_TYPE(SpriteMask);

void Image::Describe(Fields<Image>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("sprite", &Image::GetSprite, &Image::SetSprite);
    fields.Add("fit", &Image::fit);
    fields.Add("focus", &Image::focus);
    fields.Add("sliceScale", &Image::sliceScale);
    fields.Add("fill", &Image::fill);
    fields.Add("fillAmount", &Image::fillAmount);
    fields.Add("material", &Image::material);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The sprite is copied rather than moved into the member, because the comparison still needs
    // it. Setting the same sprite again causes no new layout.
    if (std::exchange(m_Sprite, sprite) != sprite && IsLive())
        Self().NotifyShapeChanged();
}

Material& Image::OwnMaterial() {
    return Material::Own(material, "Widget");
}

float Image::PreferredWidth() const {
    return m_Sprite ? m_Sprite->Size().x : 0;
}

float Image::PreferredHeight(float width) const {
    if (!m_Sprite)
        return 0;
    const Vec2 size = m_Sprite->Size();
    // A sprite of 100 by 50 at width 200 asks for a height of 100. Stretched images ask for the
    // sprite's own height, and so do sprites without width, which would otherwise divide by zero.
    return fit == Fit::Stretch || size.x <= 0 ? size.y : width * size.y / size.x;
}

void Image::Draw(WidgetBatch& batch, Color colour) const {
    if (fillAmount >= 1)
        return DrawWhole(batch, colour);
    if (fillAmount <= 0)
        return;

    const Rect area = Self().LocalRect();
    if (fill != Fill::Clockwise) {
        const bool upright = fill == Fill::Bottom || fill == Fill::Top;
        const Vec2 share = upright ? Vec2(1, fillAmount) : Vec2(fillAmount, 1);
        // The focus keeps the edge where the fill begins. A quarter fill from the right of a
        // rectangle spanning 0..200 clips to 150..200.
        batch.PushClip(Shrunk(area, area.Size() * share, Vec2(fill == Fill::Right, fill == Fill::Top)));
        DrawWhole(batch, colour);
        batch.PopClip();
        return;
    }
    // A wedge of more than half a turn is not convex, so it is drawn as two.
    const Vec2 hub = area.Centre();
    // Turn 0 points up and 0.25 to the right. Scaling by the rectangle's size makes an eighth of a
    // turn point at the corner whatever the proportions, and puts the rim outside the edges.
    const auto rim = [&](float turn) {
        return hub + Vec2(std::sin(2 * kPi * turn), std::cos(2 * kPi * turn)) * area.Size();
    };
    // A fill of 0.75 gives the wedges 0..0.5 and 0.5..0.75, while exactly 0.5 needs one.
    for (float from = 0; from < fillAmount; from += 0.5f) {
        batch.PushClip({{{rim(from), hub}, {hub, rim(std::min(fillAmount, from + 0.5f))}}});
        DrawWhole(batch, colour);
        batch.PopClip();
    }
}

void Image::DrawWhole(WidgetBatch& batch, Color colour) const {
    Rect area = Self().LocalRect();
    if (!m_Sprite)
        return AddStretched(batch, nullptr, material.get(), area, {0, 0, 1, 1}, colour);
    const Texture& texture = *m_Sprite->GetTexture();
    Rect source = m_Sprite->Area();
    // The sizes are divisors further down, so empty rectangles must leave here.
    if (area.width <= 0 || area.height <= 0 || source.width <= 0 || source.height <= 0)
        return;

    if (const Vec4 slice = m_Sprite->Slice(); fit == Fit::Stretch && slice != Vec4(0)) {
        // Room is the scale at which two opposite borders just meet. Borders of 20 and 20 in a
        // width of 30 give 0.75, so each shrinks to 15. The smaller axis decides for both, which
        // keeps the corners in proportion.
        const Vec2 room = area.Size() / glm::max(Vec2(slice.x + slice.z, slice.y + slice.w), 1e-3f);
        const float scale = std::min({sliceScale, room.x, room.y});
        batch.AddPicture(
            &texture, material.get(),
            Sliced({area.x, area.Max().x}, {source.x, source.Max().x}, texture.Size().x, {slice.x, slice.z}, scale),
            Sliced({area.y, area.Max().y}, {source.y, source.Max().y}, texture.Size().y, {slice.w, slice.y}, scale),
            colour);
        return;
    }

    // A sprite of 100 by 50 in a square of 200 has the stretch (2, 4). Containing takes 2 and
    // draws 200 by 100; covering takes 4 and shows 50 by 50 pixels of the source.
    const Vec2 stretch = area.Size() / source.Size();
    if (fit == Fit::Contain)
        area = Shrunk(area, source.Size() * std::min(stretch.x, stretch.y), focus);
    else if (fit == Fit::Cover)
        source = Shrunk(source, area.Size() / std::max(stretch.x, stretch.y), focus);
    const Vec2 min = source.Min() / texture.Size(), size = source.Size() / texture.Size();
    AddStretched(batch, &texture, material.get(), area, {min.x, min.y, size.x, size.y}, colour);
}

void RawImage::Describe(Fields<RawImage>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("texture", &RawImage::texture);
    fields.Add("uv", &RawImage::uv);
}

void RawImage::Draw(WidgetBatch& batch, Color colour) const {
    AddStretched(batch, texture.get(), nullptr, Self().LocalRect(), uv, colour);
}

void SpriteMask::Describe(Fields<SpriteMask>& fields) {
    fields.Add("sprite", &SpriteMask::sprite);
}

} // namespace Engine
