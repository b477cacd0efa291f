#pragma once

#include "engine/render/Geometry.h"
#include "kit/Kit.h"

namespace KVB::Dravik::Board {

/// What a surface is covered with.
struct Paint {
    Color colour = kWhite;
    /// Shows its own colour in any light.
    bool glows = false;
    /// A picture that repeats across the world's x and z, on ground only.
    std::string pattern;
    /// World units from one copy of the pattern to the next.
    float repeat = 1;
};

/// Triangles, lamps and named places, as the model files describe them. Paints belong to the library.
struct Model {
    struct Lamp {
        Vec3 position{0};
        Vec3 light{0};
        float reach = 0;
    };

    struct Mark {
        std::string name;
        Vec3 position{0};
        Vec3 forward = kForward;
        const Paint* paint = nullptr;
    };

    /// Level surfaces that share a pattern, or have none. A light map lights them, where solids are lit by corner.
    struct Ground {
        const Paint* pattern = nullptr;
        Geometry geometry;
    };

    void AddSolid(Geometry shape, const Paint& paint);
    void AddGround(Geometry shape, const Paint& paint);
    void Append(const Model& other, const Mat4& placement = Mat4(1));

    const Mark* FindMark(std::string_view name) const;
    /// Solids and ground as one.
    Geometry Merged() const;

    Geometry solids;
    std::vector<Ground> grounds;
    std::vector<Lamp> lamps;
    std::vector<Mark> marks;

private:
    Geometry& GroundOf(const Paint* pattern);
};

} // namespace KVB::Dravik::Board
