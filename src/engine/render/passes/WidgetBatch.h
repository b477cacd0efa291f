#pragma once

#include "engine/render/Material.h"
#include "engine/render/gpu/GpuPicture.h"
#include "engine/render/passes/Damage.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace Engine {

/// The glyph atlas and its copy in the graphics context.
class GlyphTexture {
public:
    GlyphAtlas& Atlas() { return m_Atlas; }
    /// Brings the copy up to date.
    TextureView View();

private:
    GlyphAtlas m_Atlas;
    GpuHandle m_Texture;
};

/// Gathers the widgets that one camera sees into few draw calls. Clipping is done here, on the corners, so masks
/// may be turned and nested and never split a batch.
class WidgetBatch {
public:
    /// The lines that divide a picture along one axis, in the widget's space and in the texture's.
    struct Cuts {
        int count = 2;
        std::array<float, 6> at{};
        std::array<float, 6> uv{};
    };

    /// A straight edge; what lies to its left is kept.
    struct Edge {
        Vec2 from;
        Vec2 to;
    };

    struct Corner {
        Vec2 position;
        Vec2 uv;
        Color colour;
    };

    explicit WidgetBatch(GlyphTexture& glyphs) : m_Glyphs(glyphs) {}

    /// Starts again, for this part of the target.
    void Reset(const PixelArea& viewport);
    /// Sets the space of what follows: the plane z = 0 of `localToClip`, where the widget has `area`.
    void Place(const Mat4& localToClip, const Rect& area);

    /// Clips what follows, wherever it is placed, until `PopClip`.
    void PushClip(std::span<const Edge> edges);
    /// With a `shape`, also to where that is opaque; an inner shape replaces an outer one.
    void PushClip(const Rect& area, const Sprite* shape = nullptr);
    void PopClip();

    /// Without a texture, a plain colour.
    void AddPicture(const Texture* texture, const Material* material, Cuts x, Cuts y, Color colour);
    /// `origin` is the lower left corner of the text's box. A shadow has one colour, and a `softness` in local units.
    void AddText(const TextLayout& text, Vec2 origin, Color colour, std::optional<float> softness = {});
    void AddTriangles(const Texture& texture, std::span<const Corner> corners);

    /// Whether an opaque picture fills the viewport, so that nothing drawn before it can be seen.
    bool CoversAll() const { return m_CoversAll; }
    /// What was added, from back to front.
    std::span<const Mark> Marks() const { return m_Marks; }
    /// Into the bound framebuffer, within areas that do not overlap.
    void Draw(std::span<const PixelArea> areas);

private:
    struct Point {
        /// x, y and w of clip space.
        Vec3 position;
        Vec2 uv;
        Vec4 colour;
        Vec2 edge;
        Vec2 maskUv;
    };
    struct Style {
        bool isText = false;
        const Material* material = nullptr;
        float flatWidth = 0;
        std::optional<TextureView> texture;
        std::optional<TextureView> mask;
        Material::Blend blend = Material::Blend::Alpha;

        Fingerprint Look() const;
        bool operator==(const Style&) const = default;
    };
    struct Run {
        Style style;
        std::vector<PixelArea> pieces;
        std::vector<uint32_t> indices;

        bool Touches(const PixelArea& area) const;
    };
    struct Clip {
        /// How many of the planes apply.
        size_t planes = 0;
        std::optional<TextureView> mask;
        glm::mat3 clipToMask{1};
    };

    Vec3 ToClip(Vec2 local) const { return m_ToClip * Vec3(local, 1); }
    bool IsUpright() const;
    bool Covers(Vec2 min, Vec2 max) const;
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const std::array<Vec4, 4>& colours, Vec2 edge = {});
    void AddPolygon(std::span<const Point> points);
    /// Files the polygons that were added since the last call under a style.
    void Commit(Style style);
    void Upload();
    void Use(const Style& style);

    GlyphTexture& m_Glyphs;
    glm::ivec2 m_Origin{0};
    Vec2 m_Viewport{1};
    glm::mat3 m_ToClip{1};
    Vec2 m_PixelsPerUnit{1};
    std::vector<Vec3> m_Planes;
    std::vector<Clip> m_Clips;

    std::vector<Point> m_Points;
    std::vector<uint32_t> m_Pending;
    std::vector<Run> m_Runs;
    std::vector<Mark> m_Marks;
    bool m_CoversAll = false;

    GpuHandle m_Layout;
    GpuHandle m_PointBuffer;
    GpuHandle m_IndexBuffer;
};

} // namespace Engine
