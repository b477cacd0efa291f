#pragma once

#include "engine/render/Geometry.h"
#include "kit/Kit.h"

namespace KVB::Dravik::Board {

/// Numbers on a fine grid over a rectangle of the world's (x, z) plane.
class Raster {
public:
    static constexpr float kCellsPerUnit = 20;

    Raster(const Rect& area, float fill);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    float& operator()(int column, int row) { return m_Values[row * m_Width + column]; }
    float operator()(int column, int row) const { return m_Values[row * m_Width + column]; }

    Vec2 CentreOf(int column, int row) const { return m_Area.Min() + (Vec2(column, row) + 0.5f) / kCellsPerUnit; }
    /// The nearest cell, also for a point beyond the area.
    glm::ivec2 CellAt(Vec2 point) const;
    float At(Vec2 point) const;

    /// Calls `visit(column, row, height)` for each cell under each triangle, once `project` has flattened its corners.
    void Cover(const Geometry& geometry, auto project, auto visit) const;

    /// Averages over a square that reaches this many cells to each side.
    void Blur(int radius);

private:
    void BlurLines(int lines, int length, int lineStep, int step, int radius);

    Rect m_Area;
    int m_Width;
    int m_Height;
    std::vector<float> m_Values;
};

void Raster::Cover(const Geometry& geometry, auto project, auto visit) const {
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
        const auto corner = [&](std::size_t n) { return geometry.vertices[geometry.indices[i + n]].position; };
        const Vec2 a = project(corner(0)), b = project(corner(1)), c = project(corner(2));
        const float area = cross(b - a, c - a);
        if (std::abs(area) < 1e-6f)
            continue;

        const Vec3 heights(corner(0).y, corner(1).y, corner(2).y);
        const glm::ivec2 first = CellAt(glm::min(a, glm::min(b, c))), last = CellAt(glm::max(a, glm::max(b, c)));
        for (int row = first.y; row <= last.y; ++row) {
            for (int column = first.x; column <= last.x; ++column) {
                const Vec2 p = CentreOf(column, row);
                const Vec3 shares = Vec3(cross(b - p, c - p), cross(c - p, a - p), cross(a - p, b - p)) / area;
                if (std::min({shares.x, shares.y, shares.z}) > -1e-4f)
                    visit(column, row, glm::dot(shares, heights));
            }
        }
    }
}

} // namespace KVB::Dravik::Board
