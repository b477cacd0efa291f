#pragma once

#include "engine/core/Math.h"
#include "engine/render/Fingerprint.h"

#include <vector>

namespace Engine {

/// An upright area of pixels; empty until something is added.
struct PixelArea {
    glm::ivec2 min{std::numeric_limits<int>::max()};
    glm::ivec2 max{std::numeric_limits<int>::min()};

    glm::ivec2 Size() const { return max - min; }
    bool IsEmpty() const { return min.x >= max.x || min.y >= max.y; }
    void Add(const PixelArea& other) { min = glm::min(min, other.min), max = glm::max(max, other.max); }
    PixelArea Within(const PixelArea& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool Overlaps(const PixelArea& other) const { return !Within(other).IsEmpty(); }
    bool operator==(const PixelArea&) const = default;
};

/// One thing as it was drawn.
struct Mark {
    Fingerprint look;
    PixelArea area;
};

void SetViewport(const PixelArea& area);

/// Lets draws reach only an area for as long as it lives.
class Scissor {
public:
    explicit Scissor(const PixelArea& area);
    ~Scissor();
    Scissor(const Scissor&) = delete;
};

/// Finds where a frame differs from the last. Each tile of the frame sums up, in order, the marks that touch it.
class Damage {
public:
    void Begin(glm::ivec2 frameSize);
    void Add(const Mark& mark);
    /// An area that is known to have changed.
    void Add(const PixelArea& area);
    /// What must be drawn again, as a few areas that do not overlap.
    std::vector<PixelArea> End();

    /// Lets all of the next frame count as changed.
    void Forget() { m_Last.clear(); }

private:
    struct Tile {
        Fingerprint look;
        bool hasChanged = false;
    };

    void ForEachTile(const PixelArea& area, const auto& visit);

    glm::ivec2 m_Size{0};
    int m_Columns = 0;
    std::vector<Tile> m_Tiles;
    std::vector<Tile> m_Last;
};

} // namespace Engine
