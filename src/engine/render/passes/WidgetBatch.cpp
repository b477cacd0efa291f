/*
 * Turns widgets into clipped triangles on the CPU and draws them in as few calls as their overlaps
 * allow. `Reset` comes first; then `Place` sets a space, `PushClip` stacks half-planes and a mask,
 * and the `Add` methods send polygons through `AddPolygon`, which cuts them and queues their
 * indices. Pictures, texts and triangle lists each end in `Commit`, which moves the queue into a
 * run of equal style and records a mark. `Draw` uploads all points and indices at once and draws
 * the runs from back to front. Points and clips are held in clip space, so those from differently
 * placed widgets can meet.
 */
#include "engine/render/passes/WidgetBatch.h"

#include "engine/render/gpu/GpuMesh.h"
#include "engine/render/gpu/Program.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

using Cuts = WidgetBatch::Cuts;
using Weights = std::array<float, 6>;

/// A line thinner than this many pixels would flicker between two widths if its edges were hard.
constexpr float kThinLine = 4;
/// Makes up for light letters looking thinner than they are, since colours are blended without gamma.
constexpr float kInkGainInPixels = 0.07f;
// A slope of zero and an offset of one, in the form that `AddText` computes, so what the atlas
// holds at that spot does not matter.
constexpr Vec2 kAllInk{0, 1};

// Clamps before multiplying, so no channel can exceed alpha. Scaling all four channels of the
// result fades it, which the feathered edges in `AddPicture` rely on. Orange (1, 0.5, 0) at half
// opacity becomes (0.5, 0.25, 0, 0.5).
Vec4 Premultiplied(Color colour) {
    const Vec4 held = glm::clamp(colour.ToVec4(), 0.0f, 1.0f);
    return {Vec3(held) * held.a, held.a};
}

// Red is the highest byte: 0xFF800040 gives 255, 128, 0 and an alpha of 64, each over 255.
Color FromRgba(uint32_t rgba) {
    return Color::FromVec4(Vec4(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF) / 255.0f);
}

float Length(const Cuts& cuts) {
    return cuts.at[cuts.count - 1] - cuts.at[0];
}

/// Local units to a whole texture, in the first cell that has a size.
float UnitsPerTexture(const Cuts& cuts) {
    for (int i = 0; i + 1 < cuts.count; ++i) {
        // A cell whose coordinates stand still would divide by zero. 50 units across a quarter of
        // the texture give 200.
        if (cuts.uv[i + 1] != cuts.uv[i])
            return (cuts.at[i + 1] - cuts.at[i]) / std::abs(cuts.uv[i + 1] - cuts.uv[i]);
    }
    return 0;
}

/// Lets the picture fade out over one pixel at both ends, which smooths its edges; gives each cut's opacity.
Weights Feather(Cuts& cuts, float pixel) {
    const float from = cuts.at[0], to = cuts.at[cuts.count - 1];
    // The fade straddles each true end, half a pixel inside and half outside. With a pixel of 1, a
    // span from 0 to 10 gets cuts at -0.5, 0.5, 9.5 and 10.5 with opacities 0, 1, 1, 0. A span of
    // only 0.5 peaks at opacity 0.5 over a base two pixels wide, so its total ink still matches
    // its width.
    const float inset = std::min(pixel, to - from) / 2;
    Weights weights{};
    // Runs downwards because every cut moves up one place within the same array. Two cuts are
    // added and the arrays hold six, so at most four may come in.
    for (int i = cuts.count; i > 0; --i) {
        cuts.at[i] = std::min(std::max(cuts.at[i - 1], from + inset), to - inset);
        cuts.uv[i] = cuts.uv[i - 1];
        weights[i] = 2 * inset / pixel;
    }
    cuts.count += 2;
    cuts.at[0] = from + inset - pixel;
    cuts.at[cuts.count - 1] = to - inset + pixel;
    // The outer cells repeat the texture coordinate of the end they extend, so the fade samples
    // nothing beyond the picture. The first cell gets this from the shift above.
    cuts.uv[cuts.count - 1] = cuts.uv[cuts.count - 2];
    return weights;
}

bool LeavesTexture(const Cuts& cuts) {
    const auto [least, most] = std::minmax(cuts.uv[0], cuts.uv[cuts.count - 1]);
    return least < -0.001f || most > 1.001f;
}

} // namespace

TextureView GlyphTexture::View() {
    if (!m_Texture)
        m_Texture = NewTexture(GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize);
    const TextureView view{.name = m_Texture.Name()};
    // Whole rows are uploaded, so the source offset is simply the first row times the atlas width.
    if (const auto [first, count] = m_Atlas.TakeChangedRows(); count > 0) {
        BindForUpload(view.name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, count, GL_RED, GL_UNSIGNED_BYTE,
                        &m_Atlas.Pixels()[first * GlyphAtlas::kSize]);
    }
    return view;
}

Fingerprint WidgetBatch::Style::Look() const {
    Fingerprint look = material ? material->Look() : Fingerprint();
    // An absent view is added as a default one, so texture and mask keep their places in the
    // fingerprint.
    for (const TextureView& view : {texture.value_or(TextureView()), mask.value_or(TextureView())})
        look.Add(view.name, view.revision, view.nearest, view.repeats);
    return look.Add(isText, flatWidth, blend);
}

bool WidgetBatch::Run::Touches(const PixelArea& area) const {
    // Tests each piece and not one box around them all, so a run with scattered pieces does not
    // hold back what lies between them.
    return std::ranges::any_of(pieces, [&](const PixelArea& piece) { return piece.Overlaps(area); });
}

void WidgetBatch::Reset(const PixelArea& viewport) {
    m_Origin = viewport.min;
    m_Viewport = viewport.Size();
    m_Planes.clear();
    // The bottom entry has no planes and no mask. It must stay for as long as widgets are added,
    // because `Commit` and others read `m_Clips.back()` unchecked.
    m_Clips.assign(1, Clip());
    m_Points.clear();
    m_Pending.clear();
    m_Runs.clear();
    m_Marks.clear();
    m_CoversAll = false;
}

void WidgetBatch::Place(const Mat4& localToClip, const Rect& area) {
    // On the plane z = 0 the third column has no effect, and clip depth is not needed, which
    // leaves a 3x3 matrix whose third row is w.
    const auto column = [&](int i) { return Vec3(localToClip[i].x, localToClip[i].y, localToClip[i].w); };
    m_ToClip = {column(0), column(1), column(3)};
    const Vec3 centre = ToClip(area.Centre());
    for (const int axis : {0, 1}) {
        // The derivative of x / w and y / w at the centre, so under perspective the scale is exact
        // only there. Clip space is two units wide: a step of 0.01 on an 800 pixel viewport is 4
        // pixels.
        const Vec2 step = (Vec2(m_ToClip[axis]) - Vec2(centre) / centre.z * m_ToClip[axis].z) / centre.z;
        // A centre at or behind the eye gives a scale of zero, which makes `AddPicture` and
        // `AddText` draw nothing.
        m_PixelsPerUnit[axis] = centre.z > 0 ? glm::length(step * m_Viewport / 2.0f) : 0;
    }
}

void WidgetBatch::PushClip(std::span<const Edge> edges) {
    // A widget that is mirrored, or seen from behind, has left and right swapped.
    const float handedness = glm::determinant(m_ToClip);
    for (const Edge& edge : edges) {
        // The cross product of two homogeneous points is the line through them, and its dot
        // product with a point is positive on the left. From (0, 0) to (1, 0) it is (0, 1, 0),
        // which keeps y >= 0.
        const Vec3 line = glm::cross(ToClip(edge.from), ToClip(edge.to));
        const bool keepsNothing = handedness == 0 || edge.from == edge.to;
        // This plane yields -w, which is negative for all that lies in front of the eye.
        m_Planes.push_back(keepsNothing ? Vec3(0, 0, -1) : handedness > 0 ? line : -line);
    }
    // The copy inherits the outer mask. The planes form one shared stack, of which each clip
    // remembers its height.
    m_Clips.push_back(m_Clips.back());
    m_Clips.back().planes = m_Planes.size();
}

void WidgetBatch::PushClip(const Rect& area, const Sprite* shape) {
    // A negative size collapses to zero here, so two edges lose their length and the clip keeps
    // nothing. The corners run anticlockwise, with the inside on their left.
    const Vec2 a = area.Min(), c = glm::max(a, area.Max()), b(c.x, a.y), d(a.x, c.y);
    PushClip({{{a, b}, {b, c}, {c, d}, {d, a}}});
    // Without an area or an inverse the mask's matrix could not be computed, and the planes pushed
    // above already reject everything.
    if (!shape || area.width <= 0 || area.height <= 0 || glm::determinant(m_ToClip) == 0)
        return;
    const Texture& texture = *shape->GetTexture();
    // Texture coordinates per local unit. A 64 pixel shape in a 256 pixel texture, over an area
    // 100 units wide, gives 0.0025.
    const Vec2 scale = shape->Size() / texture.Size() / area.Size();
    const glm::mat3 localToMask(Vec3(scale.x, 0, 0), Vec3(0, scale.y, 0),
                                Vec3(shape->Area().Min() / texture.Size() - a * scale, 1));
    m_Clips.back().mask = FlatView(texture, m_PixelsPerUnit.x * area.width / shape->Size().x);
    // Goes from clip space back through the current local space, so the mask stays put when
    // `Place` is called for its children.
    m_Clips.back().clipToMask = localToMask * glm::inverse(m_ToClip);
}

// Needs exactly one earlier `PushClip`, since the entry beneath is read at once.
void WidgetBatch::PopClip() {
    m_Clips.pop_back();
    m_Planes.resize(m_Clips.back().planes);
}

bool WidgetBatch::IsUpright() const {
    const auto slants = [&](int axis) {
        const Vec3 step = glm::abs(m_ToClip[axis]);
        // The smaller of x and y must vanish, not a particular one, so quarter turns count as
        // upright. The third term catches perspective.
        return std::min(step.x, step.y) + step.z > 1e-4f * std::max(step.x, step.y);
    };
    return !slants(0) && !slants(1);
}

bool WidgetBatch::Covers(Vec2 min, Vec2 max) const {
    // The centres of the outermost pixels.
    const Vec2 reach = 1.0f - 1.0f / m_Viewport;
    const glm::mat3 toLocal = glm::inverse(m_ToClip);
    // Four corners suffice because the picture and the kept side of each plane are convex. Masks
    // are not looked at; the caller rules them out.
    for (const Vec2& side : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        const Vec3 corner(side * reach, 1);
        const Vec3 local = toLocal * corner;
        if (!Rect{min.x, min.y, max.x - min.x, max.y - min.y}.Contains(Vec2(local) / local.z) ||
            std::ranges::any_of(m_Planes, [&](Vec3 plane) { return glm::dot(plane, corner) < 0; }))
            return false;
    }
    return true;
}

void WidgetBatch::AddPicture(const Texture* texture, const Material* material, Cuts x, Cuts y, Color colour) {
    const Vec2 pixels = Vec2(Length(x), Length(y)) * m_PixelsPerUnit;
    // Written as a negation so that NaN is turned away too.
    if (!(pixels.x > 0 && pixels.y > 0) || (texture && texture->Width() == 0))
        return;

    Style style{.material = material};
    const Vec2 textureOnScreen = Vec2(UnitsPerTexture(x), UnitsPerTexture(y)) * m_PixelsPerUnit;
    if (texture) {
        // Screen pixels per texture pixel: 100 texture pixels shown across 200 on screen give 2.
        const Vec2 density = textureOnScreen / texture->Size();
        // A sliced picture may begin with its stretched middle, which says nothing of how fine it must be.
        style.texture =
            FlatView(*texture, x.count > 2 ? std::min(density.x, density.y) : std::max(density.x, density.y));
        style.texture->repeats = LeavesTexture(x) || LeavesTexture(y);
    }
    if (material)
        style.flatWidth = std::max(textureOnScreen.x, pixels.x);

    // Small pictures share draw calls with their neighbours: an opaque one is blended all the same, and a plain colour
    // is drawn as a glyph that is all ink.
    const bool isSmall = pixels.x * pixels.y <= m_Viewport.x * m_Viewport.y / 16;
    style.isText = isSmall && !texture && !material;

    const bool feathered = !IsUpright() || std::min(pixels.x, pixels.y) < kThinLine;
    if (material && material->blend != Material::Blend::Opaque) {
        style.blend = material->blend;
    } else if (colour.a >= 1 && !feathered && !m_Clips.back().mask && (!texture || texture->Gpu().IsOpaque()) &&
               (!material || material->GetColor("_Color").a >= 1)) {
        if (!isSmall)
            style.blend = Material::Blend::Opaque;
        if (Covers({x.at[0], y.at[0]}, {x.at[x.count - 1], y.at[y.count - 1]})) {
            // Everything filed so far is hidden. The old points may stay, because indices count
            // from the start of `m_Points`.
            m_Runs.clear();
            m_Marks.clear();
            m_CoversAll = true;
        }
    }

    constexpr Weights kSolid{1, 1, 1, 1, 1, 1};
    // `Feather` changes the cuts, so the sizes and the coverage test above must come first.
    const Weights across = feathered ? Feather(x, 1 / m_PixelsPerUnit.x) : kSolid;
    const Weights up = feathered ? Feather(y, 1 / m_PixelsPerUnit.y) : kSolid;
    const Vec4 ink = Premultiplied(colour);
    for (int row = 0; row + 1 < y.count; ++row) {
        for (int column = 0; column + 1 < x.count; ++column) {
            Vec2 min(x.at[column], y.at[row]), max(x.at[column + 1], y.at[row + 1]);
            Rect uv{x.uv[column], y.uv[row], x.uv[column + 1] - x.uv[column], y.uv[row + 1] - y.uv[row]};
            // Feathering closes up the middle of a picture thinner than a pixel and cells that lie
            // wholly within the inset.
            if (min.x >= max.x || min.y >= max.y)
                continue;
            // Shrinks the cell to its inked part. Fading border cells have no extent in the
            // texture and are left whole; the cells that do shrink have equal opacity at all
            // corners, so the weights still hold.
            if (texture && !material && !style.texture->repeats && uv.width > 0 && uv.height > 0) {
                const Rect inked = texture->Gpu().InkWithin(uv);
                if (inked.width <= 0)
                    continue;
                // For 100 units over coordinates 0 to 0.5 this is 200; ink from 0.1 to 0.4 then
                // moves both ends in by 20 units.
                const Vec2 unitsPerUv = (max - min) / uv.Size();
                min += (inked.Min() - uv.Min()) * unitsPerUv;
                max += (inked.Max() - uv.Max()) * unitsPerUv;
                uv = inked;
            }
            const auto at = [&](int right, int top) { return ink * across[column + right] * up[row + top]; };
            AddQuad(min, max, uv.Min(), uv.Max(), {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, kAllInk);
        }
    }
    Commit(style);
}

void WidgetBatch::AddText(const TextLayout& text, Vec2 origin, Color colour, std::optional<float> softness) {
    const float size = text.FontSize();
    const float pixelsPerEm = size * std::sqrt(m_PixelsPerUnit.x * m_PixelsPerUnit.y);
    if (!(pixelsPerEm >= 1))
        return;
    // The width of the soft edge in ems: at least one screen pixel, at most the whole range of the
    // field. At 20 pixels per em one pixel is 0.05.
    const float ramp = std::min(std::max(1 / pixelsPerEm, softness.value_or(0) / size), 2 * GlyphAtlas::kReach);
    const float slope = 2 * GlyphAtlas::kReach / ramp;
    // Half the slope plus the offset gives 0.57 however steep the edge is, until the cap at zero
    // takes hold. The cap keeps the widest ramp from giving ink where the field is zero.
    const Vec2 edge(slope, std::min(0.5f + kInkGainInPixels - slope / 2, 0.0f));
    // Beyond the ramp a glyph's field draws nothing.
    const float trim = std::max(GlyphAtlas::kReach - ramp, 0.0f);

    for (const auto& [glyph, position] : text.Glyphs()) {
        const GlyphAtlas::Entry& entry = m_Glyphs.Atlas().Find(*glyph.font, glyph.id, pixelsPerEm);
        // A glyph without extent draws nothing, and would divide by zero below.
        if (entry.min == entry.max)
            continue;
        // A glyph's own colour takes just the opacity of the text's, and is ignored for shadows.
        const Color tagged = glyph.colour && !softness ? FromRgba(*glyph.colour) * kWhite.WithAlpha(colour.a) : colour;
        const Vec4 ink = Premultiplied(tagged);
        // The trim in texture coordinates, so quad and texture shrink together and the glyph keeps
        // its scale.
        const Vec2 uvTrim = (entry.uvMax - entry.uvMin) / (entry.max - entry.min) * trim;
        AddQuad(origin + position + (entry.min + trim) * size, origin + position + (entry.max - trim) * size,
                entry.uvMin + uvTrim, entry.uvMax - uvTrim, {ink, ink, ink, ink}, edge);
    }
    Commit({.isText = true});
}

void WidgetBatch::AddTriangles(const Texture& texture, std::span<const Corner> corners) {
    const auto point = [&](size_t i) {
        return Point{ToClip(corners[i].position), corners[i].uv, Premultiplied(corners[i].colour)};
    };
    // Corners left over after the last full triple are ignored: seven make two triangles.
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        AddPolygon({{point(i), point(i + 1), point(i + 2)}});
    Commit({.texture = FlatView(texture, 1)});
}

void WidgetBatch::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const std::array<Vec4, 4>& colours, Vec2 edge) {
    AddPolygon({{{ToClip(min), uvMin, colours[0], edge},
                 {ToClip({max.x, min.y}), {uvMax.x, uvMin.y}, colours[1], edge},
                 {ToClip(max), uvMax, colours[2], edge},
                 {ToClip({min.x, max.y}), {uvMin.x, uvMax.y}, colours[3], edge}}});
}

// Cuts a convex polygon by one half-plane after another and stores what is left as a fan. `points`
// may refer to `s_Clipped`, so every cut writes to `s_Spare` and then swaps. The buffers are
// shared by all batches, so calls must not overlap.
void WidgetBatch::AddPolygon(std::span<const Point> points) {
    static std::vector<Point> s_Clipped, s_Spare;
    // Together these demand that w be at least |x| and |y|, which also removes what lies behind
    // the eye.
    static const Vec3 kViewport[] = {{1, 0, 1}, {-1, 0, 1}, {0, 1, 1}, {0, -1, 1}};
    const auto clip = [&](Vec3 plane) {
        const auto height = [&](const Point& point) { return glm::dot(plane, point.position); };
        if (std::ranges::all_of(points, [&](const Point& point) { return height(point) >= 0; }))
            return;
        s_Spare.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if (height(a) >= 0)
                s_Spare.push_back(a);
            if ((height(a) >= 0) != (height(b) >= 0)) {
                // Heights of 3 and -1 give 0.75. The signs differ, so the divisor is never zero.
                // Interpolating before the division by w keeps texture coordinates right in
                // perspective.
                const float t = height(a) / (height(a) - height(b));
                s_Spare.push_back(
                    {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.colour, b.colour, t), a.edge});
            }
        }
        s_Clipped.swap(s_Spare);
        points = s_Clipped;
    };
    std::ranges::for_each(kViewport, clip);
    std::ranges::for_each(m_Planes, clip);

    const auto first = static_cast<uint32_t>(m_Points.size());
    for (uint32_t i = 0; i < points.size(); ++i) {
        Point& point = m_Points.emplace_back(points[i]);
        if (m_Clips.back().mask) {
            const Vec3 inMask = m_Clips.back().clipToMask * point.position;
            // The third component need not be 1 when the mask was pushed in another space than the
            // polygon's.
            point.maskUv = Vec2(inMask) / inMask.z;
        }
        // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
        if (i >= 2)
            m_Pending.insert(m_Pending.end(), {first, first + i - 1, first + i});
    }
}

void WidgetBatch::Commit(Style style) {
    if (m_Pending.empty())
        return;
    style.mask = m_Clips.back().mask;
    // The first pending index is the first point of this batch, and no later batch has begun.
    const auto points = std::span(m_Points).subspan(m_Pending.front());
    Fingerprint look = style.Look();
    // Starts inside out; the points were cut to -1 to 1, so the first one sets both bounds.
    Vec2 min(1), max(-1);
    for (const Point& point : points) {
        look.Add(point);
        min = glm::min(min, Vec2(point.position) / point.position.z);
        max = glm::max(max, Vec2(point.position) / point.position.z);
    }
    const auto toPixels = [&](Vec2 clip) { return (clip + 1.0f) / 2.0f * m_Viewport + Vec2(m_Origin); };
    // Rounds outwards, so pixels that are touched only in part are counted.
    const PixelArea area{glm::floor(toPixels(min)), glm::ceil(toPixels(max))};
    m_Marks.push_back({look, area});

    // The polygons go as early as they can without passing what they overlap. A row of like widgets then shares its
    // runs, even where each has a picture of its own beneath the rest.
    auto earliest = m_Runs.end();
    while (earliest != m_Runs.begin() && !std::prev(earliest)->Touches(area))
        --earliest;
    // The search starts with the overlapped run itself, since its indices are drawn in order and
    // appending stays on top. Say a picture and its text made two runs. A second widget beside
    // them puts its picture in front of both, and its text then joins the first text: three runs,
    // not four.
    auto home = std::ranges::find(earliest - (earliest != m_Runs.begin()), m_Runs.end(), style, &Run::style);
    if (home == m_Runs.end())
        home = m_Runs.insert(earliest, Run{style});
    home->pieces.push_back(area);
    home->indices.insert(home->indices.end(), m_Pending.begin(), m_Pending.end());
    m_Pending.clear();
}

void WidgetBatch::Draw(std::span<const PixelArea> areas) {
    if (m_Runs.empty())
        return;
    Upload();
    SetViewport({m_Origin, m_Origin + glm::ivec2(m_Viewport)});
    // Counts indices, in the order in which `Upload` joined the runs.
    size_t first = 0;
    for (const Run& run : m_Runs) {
        for (const PixelArea& area : areas) {
            if (!run.Touches(area))
                continue;
            Use(run.style);
            const Scissor scissor(area);
            DrawCalls::Indexed(first, run.indices.size());
        }
        // Skipped runs count too, or every later run would draw the wrong triangles.
        first += run.indices.size();
    }
}

void WidgetBatch::Upload() {
    if (!m_Layout) {
        m_Layout = GpuHandle(GpuHandle::Kind::VertexArray);
        m_PointBuffer = GpuHandle(GpuHandle::Kind::Buffer);
        m_IndexBuffer = GpuHandle(GpuHandle::Kind::Buffer);
    }
    std::vector<uint32_t> indices;
    for (const Run& run : m_Runs)
        indices.insert(indices.end(), run.indices.begin(), run.indices.end());
    // The vertex array must be bound first, because it records the index buffer and, for each
    // attribute, the point buffer bound at that moment.
    glBindVertexArray(m_Layout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, m_PointBuffer.Name());
    glBufferData(GL_ARRAY_BUFFER, std::span(m_Points).size_bytes(), m_Points.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STREAM_DRAW);
    SetFloatAttribute(0, 3, sizeof(Point), offsetof(Point, position));
    SetFloatAttribute(1, 2, sizeof(Point), offsetof(Point, uv));
    SetFloatAttribute(2, 4, sizeof(Point), offsetof(Point, colour));
    SetFloatAttribute(3, 2, sizeof(Point), offsetof(Point, edge));
    SetFloatAttribute(4, 2, sizeof(Point), offsetof(Point, maskUv));
}

void WidgetBatch::Use(const Style& style) {
    const Shader* own = style.material ? style.material->shader.get() : nullptr;
    Program& program = Program::Use(own ? *own : BuiltInShader(style.isText ? "Text" : "Widget"),
                                    {.material = style.material,
                                     .mainTexture = style.isText ? m_Glyphs.View() : style.texture,
                                     .flatWidth = style.flatWidth,
                                     .masked = style.mask.has_value()});
    if (style.mask)
        program.Set("u_Mask", *style.mask);
    SetBlend(style.blend);
}

} // namespace Engine
