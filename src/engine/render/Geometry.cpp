/*
 * Builds triangle shapes in memory, then places, joins, colours and measures them. Flat faces go
 * through `AddFace`, which gives each its own vertices; turned and extruded shapes push rows of
 * vertices and stitch them with `JoinRows`. Both end in `AddTriangle`, while the caps of an
 * extrusion and `Append` write indices directly. Indices count from the start of the vertex list,
 * so builders take `NextIndex` before they push. Winding decides which way a triangle faces, so a
 * step that turns a shape over must also reverse its indices.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace Engine {
namespace {

constexpr float kFullTurn = 2 * kPi;
/// Neighbouring faces share a normal unless they bend by more than 40 degrees.
constexpr float kCreaseCosine = 0.766f;
constexpr int kMostFacetedSegments = 6;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec3 UnitOr(Vec3 vector, Vec3 fallback) {
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : fallback;
}

/// To the right of the way from `from` to `to`.
Vec2 EdgeNormal(Vec2 from, Vec2 to) {
    return glm::normalize(Vec2(to.y - from.y, from.x - to.x));
}

Vec2 Smoothed(Vec2 normal, Vec2 neighbour) {
    return glm::dot(normal, neighbour) > kCreaseCosine ? glm::normalize(normal + neighbour) : normal;
}

// Drops only repeats that follow one another. A last point equal to the first survives: `Lathe`
// reads it as a closed profile and `Extrusion` removes it.
template <class Point>
std::vector<Point> WithoutRepeats(std::span<const Point> points, size_t atLeast, const char* complaint) {
    std::vector<Point> distinct;
    std::ranges::unique_copy(points, std::back_inserter(distinct));
    if (distinct.size() < atLeast)
        throw std::invalid_argument(complaint);
    return distinct;
}

uint32_t NextIndex(const Geometry& geometry) {
    return static_cast<uint32_t>(geometry.vertices.size());
}

/// Leaves out triangles without area, such as those at the tip of a cone.
void AddTriangle(Geometry& geometry, uint32_t a, uint32_t b, uint32_t c) {
    // Compares positions, not indices, because a ring at radius 0 holds many vertices in one spot.
    const auto at = [&](uint32_t index) { return geometry.vertices[index].position; };
    if (at(a) != at(b) && at(b) != at(c) && at(c) != at(a))
        geometry.indices.insert(geometry.indices.end(), {a, b, c});
}

/// Joins two rows of vertices that run from left to right when seen from the front.
void JoinRows(Geometry& geometry, uint32_t lower, uint32_t upper, int segments) {
    // Each row needs `segments` + 1 vertices in unbroken order. With rows starting at 0 and 17,
    // the first quad becomes 0, 17, 18 and 0, 18, 1.
    for (int i = 0; i < segments; ++i, ++lower, ++upper) {
        AddTriangle(geometry, lower, upper, upper + 1);
        AddTriangle(geometry, lower, upper + 1, lower + 1);
    }
}

// Gives every triangle its own three vertices, so that `AddFace` can set one flat normal, then
// puts the texture coordinates back. Colour and glow are not carried over, so this has to run
// before painting.
Geometry Faceted(const Geometry& smooth) {
    Geometry faceted;
    for (size_t i = 0; i < smooth.indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return smooth.vertices[smooth.indices[i + n]]; };
        faceted.AddFace({{corner(0).position, corner(1).position, corner(2).position}});
        for (size_t n = 0; n < 3; ++n)
            faceted.vertices[faceted.vertices.size() - 3 + n].uv = corner(n).uv;
    }
    return faceted;
}

/// Cuts ears off an anticlockwise outline; the triangles run the same way.
std::vector<uint32_t> Triangulate(std::span<const Vec2> outline) {
    // Holds the corners not yet cut off. A square yields 3, 0, 1 and then 3, 1, 2, after which two
    // corners remain and the loop ends.
    std::vector<uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<uint32_t> triangles;
    // `misses` counts the corners refused since the last cut. Once it reaches the number that
    // remain, no ear can be found, and without this limit the loop would never end.
    for (size_t at = 0, misses = 0; left.size() >= 3 && misses < left.size();) {
        at %= left.size();
        const uint32_t ear[] = {left[(at + left.size() - 1) % left.size()], left[at], left[(at + 1) % left.size()]};
        const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
        const auto blocks = [&](uint32_t index) {
            const Vec2 p = outline[index];
            return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                   Cross(a - c, p - c) >= 0;
        };
        // A corner that bends inwards or not at all is no ear yet, but may become one after its
        // neighbours are cut.
        if (Cross(b - a, c - b) <= 0 || std::ranges::any_of(left, blocks)) {
            ++at;
            ++misses;
            continue;
        }
        triangles.insert(triangles.end(), std::begin(ear), std::end(ear));
        left.erase(left.begin() + static_cast<ptrdiff_t>(at));
        misses = 0;
    }
    return triangles;
}

Pixel Multiplied(Pixel pixel, Color colour) {
    const auto scaled = [](uint8_t value, float factor) {
        // The clamp comes before the cast, since a float beyond a byte's range has no defined
        // result there: 200 doubled is held at 255.
        return static_cast<uint8_t>(std::clamp(value * factor + 0.5f, 0.0f, 255.0f));
    };
    return {scaled(pixel.r, colour.r), scaled(pixel.g, colour.g), scaled(pixel.b, colour.b), scaled(pixel.a, colour.a)};
}

} // namespace

void Extents::Add(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Extents::Add(const Extents& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

// Bits 0, 1 and 2 choose the upper limit of x, y and z, so corner 5 is max x, min y, max z.
Vec3 Extents::Corner(int index) const {
    return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
}

// Bounds the eight moved corners, so after a rotation the box can be looser than its contents
// need. An empty box stays empty.
Extents Extents::Transformed(const Mat4& matrix) const {
    Extents result;
    for (int i = 0; i < 8 && !IsEmpty(); ++i)
        result.Add(Vec3(matrix * Vec4(Corner(i), 1)));
    return result;
}

Geometry Geometry::Box(Vec3 size, float bevel) {
    const Vec3 half = size / 2.0f;
    // The bevel may use up half the width or depth but the whole height, because the bottom edges
    // are not cut.
    bevel = std::clamp(bevel, 0.0f, std::max(std::min({half.x, size.y, half.z}), 0.0f));
    // Corners 0 to 7 run anticlockwise from above, two to each corner of the box.
    const auto ring = [&](int corner, float y, float inset) {
        static const Vec2 kSigns[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        corner %= 8;
        const Vec2 sign = kSigns[(corner + 1) / 2 % 4];
        const Vec2 in = corner / 2 % 2 == 0 ? Vec2(bevel, inset) : Vec2(inset, bevel);
        return Vec3(sign.x * (half.x - in.x), y, sign.y * (half.z - in.y));
    };

    Geometry box;
    const float shoulder = half.y - bevel;
    std::vector<Vec3> bottom;
    // Even to odd corners make a side, odd to even a chamfer, which has no width without a bevel
    // and is skipped. At the top the inset brings both corners of an upright together, so that
    // slanted piece is a triangle.
    for (int i = 0; i<8; i += bevel> 0 ? 1 : 2) {
        box.AddFace({{ring(i, -half.y, 0), ring(i, shoulder, 0), ring(i + 1, shoulder, 0), ring(i + 1, -half.y, 0)}});
        if (bevel > 0)
            box.AddFace(
                {{ring(i, shoulder, 0), ring(i, half.y, bevel), ring(i + 1, half.y, bevel), ring(i + 1, shoulder, 0)}});
        bottom.push_back(ring(i, -half.y, 0));
    }
    box.AddFace(bottom);
    return box.Append(Plane(Vec2(size.x, size.z) - 2 * bevel), Vec3(0, half.y, 0));
}

Geometry Geometry::Plane(Vec2 size) {
    const Vec2 half = size / 2.0f;
    Geometry plane;
    return plane.AddFace({{{-half.x, 0, -half.y}, {-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}}});
}

// Walks the profile edge by edge and joins a ring at its lower end to one at its upper end. After
// a gentle bend the edge reuses the ring before it, whose normal is already blended; after a sharp
// one it adds another ring in the same place with its own normal. A cylinder's three edges thus
// take six rings.
Geometry Geometry::Lathe(std::span<const Vec2> profile, int segments) {
    const std::vector<Vec2> points = WithoutRepeats(profile, 2, "a lathe needs two different points");
    segments = std::max(segments, 3);
    Geometry lathe;
    const auto addRing = [&](size_t index, Vec2 normal) {
        const uint32_t first = NextIndex(lathe);
        // The last vertex repeats the first with a texture coordinate of 1 instead of 0, so the
        // picture does not run backwards over the final segment. Its angle is exactly 0, so the
        // seam closes without rounding error.
        for (int i = 0; i <= segments; ++i) {
            const float round = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = i == segments ? 0 : round * kFullTurn;
            const auto turned = [&](Vec2 p) { return Vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle)); };
            const float up = static_cast<float>(index) / static_cast<float>(points.size() - 1);
            lathe.vertices.push_back({turned(points[index]), turned(normal), {round, up}});
        }
        return first;
    };

    const size_t last = points.size() - 1;
    const auto edgeNormal = [&](size_t i) { return EdgeNormal(points[i], points[i + 1]); };
    // A profile that comes back to where it began, as a ring's section does, bends there like anywhere else.
    const bool isClosed = last >= 3 && points.front() == points.back();
    uint32_t upper = 0;
    for (size_t i = 0; i < last; ++i) {
        const Vec2 normal = edgeNormal(i);
        // Must be the same test as in `Smoothed`, or an edge would reuse a ring that was not
        // blended for it.
        const bool shared = i > 0 && glm::dot(normal, edgeNormal(i - 1)) > kCreaseCosine;
        const uint32_t lower =
            shared ? upper : addRing(i, i == 0 && isClosed ? Smoothed(normal, edgeNormal(last - 1)) : normal);
        const bool hasNext = i + 1 < last;
        upper = addRing(i + 1, hasNext || isClosed ? Smoothed(normal, edgeNormal(hasNext ? i + 1 : 0)) : normal);
        JoinRows(lathe, lower, upper, segments);
    }
    return segments <= kMostFacetedSegments ? Faceted(lathe) : lathe;
}

Geometry Geometry::Cylinder(float radius, float height, int segments) {
    const float half = height / 2;
    return Lathe({{{0, -half}, {radius, -half}, {radius, half}, {0, half}}}, segments);
}

Geometry Geometry::Sphere(float radius, int segments) {
    const int rings = std::max(segments / 2, 3);
    std::vector<Vec2> profile{{0, -radius}};
    for (int i = 1; i < rings; ++i) {
        const float angle = kFullTurn / 2 * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back(Vec2(std::sin(angle), -std::cos(angle)) * radius);
    }
    // Written out, because the sine of half a turn is not quite 0 in floats and would leave
    // slivers at the pole.
    profile.emplace_back(0, radius);
    Geometry sphere = Lathe(profile, segments);
    // With 8 segments the bands bend by 45 degrees, which the lathe treats as creases; normals
    // straight from the centre remove them. Faceted spheres keep their flat normals.
    if (segments > kMostFacetedSegments) {
        for (Vertex& vertex : sphere.vertices)
            vertex.normal = vertex.position / radius;
    }
    return sphere;
}

Geometry Geometry::Extrusion(std::span<const Vec2> outline, float height) {
    std::vector<Vec2> points = WithoutRepeats(outline, 3, "an outline needs three different points");
    if (points.front() == points.back())
        points.pop_back();
    const size_t count = points.size();
    const auto at = [&](size_t i) { return points[i % count]; };
    // Sums to twice the signed area, negative for a clockwise outline. That one is reversed, since
    // `Triangulate` needs anticlockwise order and `EdgeNormal` points outwards only then.
    float area = 0;
    for (size_t i = 0; i < count; ++i)
        area += Cross(at(i), at(i + 1));
    if (area < 0)
        std::ranges::reverse(points);

    Geometry solid;
    // Triangulates once for both caps, after the order of the points is settled. The triangles
    // face down as they stand, so the upper cap reads the list backwards.
    const auto addCap = [&, triangles = Triangulate(points)](float y, float facing) {
        const uint32_t first = NextIndex(solid);
        for (const Vec2& point : points)
            solid.vertices.push_back({{point.x, y, point.y}, {0, facing, 0}, point});
        for (size_t i = 0; i < triangles.size(); ++i)
            solid.indices.push_back(first + triangles[facing > 0 ? triangles.size() - 1 - i : i]);
    };
    addCap(height, 1);
    if (height <= 0)
        return solid;
    addCap(0, -1);

    // Starts at `count` so that `i - 1` cannot drop below zero, where an unsigned index would wrap
    // to a wrong corner.
    for (size_t i = count; i < 2 * count; ++i) {
        const Vec2 normal = EdgeNormal(at(i), at(i + 1));
        const Vec2 normals[] = {Smoothed(normal, EdgeNormal(at(i - 1), at(i))),
                                Smoothed(normal, EdgeNormal(at(i + 1), at(i + 2)))};
        const uint32_t first = NextIndex(solid);
        for (const float up : {0.0f, 1.0f}) {
            for (const size_t end : {0, 1})
                solid.vertices.push_back(
                    {{at(i + end).x, up * height, at(i + end).y}, {normals[end].x, 0, normals[end].y}, {end, up}});
        }
        JoinRows(solid, first, first + 2, 1);
    }
    return solid;
}

Geometry Geometry::Tube(std::span<const Vec3> path, float radius, int segments) {
    const std::vector<Vec3> points = WithoutRepeats(path, 2, "a tube needs two different points");
    segments = std::max(segments, 3);
    const size_t last = points.size() - 1;
    Geometry tube;
    Vec3 across(0);
    for (size_t i = 0; i <= last; ++i) {
        const Vec3 along = UnitOr(points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0], Vec3(0, 1, 0));
        // Carrying the last ring's side along keeps the tube from twisting.
        const Vec3 anySide =
            glm::normalize(glm::cross(along, std::abs(along.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
        // Removes the part of the old side that runs along the path. On the first ring `across` is
        // still zero, so `anySide` takes over.
        across = UnitOr(across - along * glm::dot(across, along), anySide);

        const uint32_t first = NextIndex(tube);
        std::vector<Vec3> ring;
        for (int n = 0; n <= segments; ++n) {
            const float round = static_cast<float>(n) / static_cast<float>(segments);
            const Vec3 normal =
                across * std::cos(round * kFullTurn) + glm::cross(across, along) * std::sin(round * kFullTurn);
            ring.push_back(points[i] + normal * radius);
            tube.vertices.push_back({ring.back(), normal, {round, static_cast<float>(i) / static_cast<float>(last)}});
        }
        // The previous ring lies exactly `segments` + 1 vertices back, so nothing else may be
        // added between rings.
        if (i > 0)
            JoinRows(tube, first - static_cast<uint32_t>(segments + 1), first, segments);
        // Leaves out the doubled seam vertex and reverses the rest, since a ring as built faces
        // back along the path. The start face keeps that order.
        if (i == last) {
            ring.pop_back();
            std::ranges::reverse(ring);
            tube.AddFace(ring);
        }
    }
    std::vector<Vec3> start;
    for (int n = 0; n < segments; ++n)
        start.push_back(tube.vertices[static_cast<size_t>(n)].position);
    return tube.AddFace(start);
}

// Makes a fan from the first corner, which suits convex faces. The summed cross products weight
// the normal by area, so corners in one line do no harm; a face without area gets an upward
// normal.
Geometry& Geometry::AddFace(std::span<const Vec3> corners) {
    static const Vec2 kCornerUvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vec3 normal(0);
    for (size_t i = 2; i < corners.size(); ++i)
        normal += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const uint32_t first = NextIndex(*this);
    for (uint32_t i = 0; i < corners.size(); ++i) {
        vertices.push_back({corners[i], UnitOr(normal, Vec3(0, 1, 0)), kCornerUvs[i % 4]});
        if (i >= 2)
            AddTriangle(*this, first, first + i - 1, first + i);
    }
    return *this;
}

// The inverse transpose keeps normals at right angles to their surface under uneven scaling. A
// mirroring placement would turn triangles inside out, so the indices are then read backwards: 0,
// 1, 2 becomes 2, 1, 0.
Geometry& Geometry::Append(const Geometry& other, const Mat4& placement) {
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(placement)));
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    const uint32_t first = NextIndex(*this);
    // By index and count, so that a geometry may be appended to itself.
    const size_t indexCount = other.indices.size();
    for (size_t i = 0, count = other.vertices.size(); i < count; ++i) {
        Vertex vertex = other.vertices[i];
        vertex.position = Vec3(placement * Vec4(vertex.position, 1));
        vertex.normal = UnitOr(forNormals * vertex.normal, vertex.normal);
        vertices.push_back(vertex);
    }
    for (size_t i = 0; i < indexCount; ++i)
        indices.push_back(first + other.indices[mirrored ? indexCount - 1 - i : i]);
    return *this;
}

Geometry& Geometry::Append(const Geometry& other, Vec3 position, Vec3 euler, Vec3 scale) {
    return Append(other, glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(Euler(euler)), scale));
}

Geometry& Geometry::Paint(Color colour) {
    for (Vertex& vertex : vertices)
        vertex.colour = Multiplied(vertex.colour, colour);
    return *this;
}

// Measures the geometry as it stands now, so parts appended later do not shift the blend. A flat
// one takes the top colour.
Geometry& Geometry::Paint(Color bottom, Color top) {
    const Extents extents = Measure();
    const float height = extents.max.y - extents.min.y;
    for (Vertex& vertex : vertices) {
        const float up = height > 0 ? (vertex.position.y - extents.min.y) / height : 1;
        vertex.colour = Multiplied(vertex.colour, Lerp(bottom, top, up));
    }
    return *this;
}

Geometry& Geometry::Glow(float glow) {
    for (Vertex& vertex : vertices)
        vertex.glow = glow;
    return *this;
}

// Uses positions as they are now, so parts tiled after joining share one pattern. With a `size` of
// 2, the point (3, 0, 5) on a floor gets (1.5, 2.5).
Geometry& Geometry::Tile(float size) {
    for (Vertex& vertex : vertices) {
        const Vec3 facing = glm::abs(vertex.normal);
        const Vec3 p = vertex.position / size;
        vertex.uv =
            facing.y >= std::max(facing.x, facing.z) ? Vec2(p.x, p.z) : Vec2(facing.x > facing.z ? p.z : p.x, p.y);
    }
    return *this;
}

Extents Geometry::Measure() const {
    Extents extents;
    for (const Vertex& vertex : vertices)
        extents.Add(vertex.position);
    return extents;
}

} // namespace Engine
