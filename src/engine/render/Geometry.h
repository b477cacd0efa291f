#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <limits>
#include <span>
#include <vector>

namespace Engine {

/// A box along the axes; empty until something is added.
struct Extents {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return min.x > max.x; }
    void Add(Vec3 point);
    void Add(const Extents& other);
    /// Corners 0 to 7.
    Vec3 Corner(int index) const;
    Extents Transformed(const Mat4& matrix) const;
};

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Pixel colour{255, 255, 255, 255};
    /// 0 is lit like anything else; 1 shines in its own colour, as a lamp shade or a window does.
    float glow = 0;
};

/// Triangles in memory, clockwise when seen from the front. Build shapes, paint them, append them to one another
/// and make one `Mesh` of the lot: it is one draw call however many shapes went in.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    /// Centred on the origin. A bevel chamfers the upright and the top edges, which then catch the light.
    static Geometry Box(Vec3 size, float bevel = 0);
    /// Centred on the origin and facing up; the top of its texture lies north.
    static Geometry Plane(Vec2 size);
    /// Turns a profile of (radius, height) points, given from the bottom up, about the y axis. Start and end at
    /// radius 0 to close it. Gentle bends are shaded round, sharp ones stay sharp; so do up to six segments.
    static Geometry Lathe(std::span<const Vec2> profile, int segments = 16);
    /// Centred on the origin, along y.
    static Geometry Cylinder(float radius, float height, int segments = 16);
    static Geometry Sphere(float radius, int segments = 16);
    /// Raises an outline of (x, z) points from y = 0 to `height`. It may be concave, and run either way round.
    /// With no height it is a flat shape that faces up.
    static Geometry Extrusion(std::span<const Vec2> outline, float height);
    /// A round rod with closed ends along a path.
    static Geometry Tube(std::span<const Vec3> path, float radius, int segments = 8);

    /// A flat face; the corners run clockwise when seen from the front.
    Geometry& AddFace(std::span<const Vec3> corners);
    Geometry& Append(const Geometry& other, const Mat4& placement = Mat4(1));
    Geometry& Append(const Geometry& other, Vec3 position, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1));

    /// Multiplies the vertex colours, which start white.
    Geometry& Paint(Color colour);
    /// The same with a blend from the lowest point to the highest: a darker foot seats furniture on the floor.
    Geometry& Paint(Color bottom, Color top);
    Geometry& Glow(float glow);
    /// Projects the texture along each face's main axis, repeating every `size` units.
    Geometry& Tile(float size);

    Extents Measure() const;
};

} // namespace Engine
