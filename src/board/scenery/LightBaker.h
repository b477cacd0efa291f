#pragma once

#include "board/scenery/House.h"
#include "board/scenery/Raster.h"

namespace KVB::Dravik::Board {

/// The light of a board: the same low sun everywhere, but warm under the open roof and cool outside.
struct Lighting {
    static void Describe(Fields<Lighting>& fields);

    /// The way the light travels.
    Vec3 sunDirection{0.75f, -1, -0.35f};
    Color indoorSun, indoorSky, outdoorSun, outdoorSky;
    /// What is left of the light far from the board.
    Color distance;
};

/// Works out once how a house is lit, so that drawing it costs no lights and no shadow pass. The light on level
/// ground goes into a map, and that on everything else into the corners' colours. A lamp lights only its own room.
class LightBaker {
public:
    /// The map holds light up to this many times white.
    static constexpr float kMapRange = 2;

    /// `board` is the extent of the plan. The house must outlive the baker.
    LightBaker(const House& house, const Lighting& lighting, const Rect& board);

    /// The part of the world that the map covers.
    const Rect& Area() const { return m_Area; }
    Bitmap BakeMap() const;
    /// The solids of one of the house's models, without the faces that no camera sees.
    Geometry BakeSolids(const Model& model) const;

private:
    struct Exposure {
        float sky;
        float sun;
    };

    void Survey(const Model& model);
    /// Where a point's shadow would fall on the floor.
    Vec2 AlongSun(Vec3 point) const;
    bool IsSunlit(Vec3 point, float margin) const;
    /// 0 on the board, 1 at the edge of the map.
    float Remoteness(Vec2 place) const;
    Vec3 Daylight(const Model& model, Vec3 point, Exposure exposure) const;
    Vec3 LightOn(const Model& model, const Vertex& vertex) const;
    void AddLamps(std::size_t modelIndex, std::span<Vec3> light) const;

    const Lighting& m_Lighting;
    Rect m_Board;
    Rect m_Area;
    /// The outside comes first.
    std::vector<const Model*> m_Models;
    /// For each place: the height of the ground and the model it belongs to, the top of what stands there, and the
    /// highest thing on the sunbeam that reaches the floor there.
    Raster m_Ground, m_Owner, m_Tops, m_Shadows;
};

} // namespace KVB::Dravik::Board
