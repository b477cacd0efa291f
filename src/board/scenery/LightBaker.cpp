/*
 * Bakes the light of a house into a bitmap for the ground and into corner colours for the solids.
 * The constructor surveys the models into rasters that share one grid; BakeMap and BakeSolids only
 * read these and can be called in any order. Both take sun and sky from Daylight and lamps from
 * Lamplight, so that floors and walls match.
 */
#include "board/scenery/LightBaker.h"

#include <bit>

namespace KVB::Dravik::Board {

namespace {

/// How far the map reaches beyond the plan; the light has faded to that of the distance by then.
constexpr Vec2 kMargin{9, 11};
// Fills the height rasters where nothing stands; it has to lie below all geometry, so that the
// first surface replaces it.
constexpr float kFarBelow = -20;

/// How much of the sky is lost in a corner, and up to what height above the ground.
constexpr float kCornerShade = 0.6f;
constexpr float kCornerHeight = 0.45f;

Vec3 Rgb(Color colour) {
    return {colour.r, colour.g, colour.b};
}

Vec2 Level(Vec3 point) {
    return {point.x, point.z};
}

Pixel ToPixel(Vec3 colour) {
    const Vec3 scaled = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<uint8_t>(scaled.r), static_cast<uint8_t>(scaled.g), static_cast<uint8_t>(scaled.b), 255};
}

/// The cameras look down and northwards. Only the opening flight also looks east, and misses no small back.
bool IsNeverSeen(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 twiceArea = glm::cross(b - a, c - a);
    const Vec3 normal = Normalised(twiceArea);
    return normal.y < -0.7f || (normal.z > 0.8f && normal.y < 0.2f && glm::length(twiceArea) < 0.15f);
}

// Falls smoothly from the full light at the lamp to none at its reach; at half the reach, 0.25 *
// (3 - 1) leaves half.
Vec3 Lamplight(const Model::Lamp& lamp, float distance) {
    const float nearness = Clamp01(1 - distance / lamp.reach);
    return lamp.light * (nearness * nearness * (3 - 2 * nearness));
}

} // namespace

void Lighting::Describe(Fields<Lighting>& fields) {
    fields.Add("sunDirection", &Lighting::sunDirection);
    fields.Add("indoorSun", &Lighting::indoorSun);
    fields.Add("indoorSky", &Lighting::indoorSky);
    fields.Add("outdoorSun", &Lighting::outdoorSun);
    fields.Add("outdoorSky", &Lighting::outdoorSky);
    fields.Add("distance", &Lighting::distance);
}

LightBaker::LightBaker(const House& house, const Lighting& lighting, const Rect& board)
    : m_Lighting(lighting), m_Board(board), m_Area{board.x - kMargin.x, board.y - kMargin.y,
                                                   board.width + 2 * kMargin.x, board.height + 2 * kMargin.y},
      m_Ground(m_Area, kFarBelow), m_Owner(m_Area, 0), m_Tops(m_Area, kFarBelow), m_Shadows(m_Area, kFarBelow) {
    // The outside must come first: Daylight knows it as the front model, and its index 0 fills
    // m_Owner where no ground lies.
    Survey(house.outside);
    Survey(house.hall);
    for (const House::Room& room : house.rooms)
        Survey(room.model);
}

void LightBaker::Survey(const Model& model) {
    const auto owner = static_cast<float>(m_Models.size());
    m_Models.push_back(&model);

    const auto alongSun = [this](Vec3 point) { return AlongSun(point); };
    const auto raise = [](Raster& raster) {
        return [&raster](int column, int row, float height) {
            raster(column, row) = std::max(raster(column, row), height);
        };
    };
    m_Tops.Cover(model.solids, Level, raise(m_Tops));
    m_Shadows.Cover(model.solids, alongSun, raise(m_Shadows));

    for (const Model::Ground& ground : model.grounds) {
        m_Shadows.Cover(ground.geometry, alongSun, raise(m_Shadows));
        m_Ground.Cover(ground.geometry, Level, [&](int column, int row, float height) {
            // On equal heights the model surveyed later wins, so a room's floor takes over from
            // outside ground at its level.
            if (height >= m_Ground(column, row)) {
                m_Ground(column, row) = height;
                m_Owner(column, row) = owner;
            }
        });
    }
}

// Slides a point along the sunbeam to height 0, so all points of one beam land on one place: with
// the sun at (0.75, -1, -0.35), (2, 1, 3) goes to (2.75, 2.65). The sun's y must not be 0.
Vec2 LightBaker::AlongSun(Vec3 point) const {
    return Level(point - m_Lighting.sunDirection * (point.y / m_Lighting.sunDirection.y));
}

bool LightBaker::IsSunlit(Vec3 point, float margin) const {
    const Vec2 onFloor = AlongSun(point);
    // The margin keeps a surface from shading itself. Beyond the area At would answer with the
    // nearest border cell, so such points count as lit.
    return !m_Area.Contains(onFloor) || m_Shadows.At(onFloor) < point.y + margin;
}

float LightBaker::Remoteness(Vec2 place) const {
    // 4.5 units beyond the board's side in x are half the margin of 9: smoothstep gives 0.5 and
    // the square 0.25.
    const Vec2 beyondBoard = place - glm::clamp(place, m_Board.Min(), m_Board.Max());
    const float eased = glm::smoothstep(0.0f, 1.0f, glm::length(beyondBoard / kMargin));
    return eased * eased;
}

Vec3 LightBaker::Daylight(const Model& model, Vec3 point, Exposure exposure) const {
    // Compares addresses, so the model must be the house's own and not a copy.
    if (&model != m_Models.front())
        return Rgb(m_Lighting.indoorSky) * exposure.sky + Rgb(m_Lighting.indoorSun) * exposure.sun;

    const Vec3 light = Rgb(m_Lighting.outdoorSky) * exposure.sky + Rgb(m_Lighting.outdoorSun) * exposure.sun;
    return Lerp(light, Rgb(m_Lighting.distance) * (0.4f + 0.6f * exposure.sky), Remoteness(Level(point)));
}

Bitmap LightBaker::BakeMap() const {
    const int width = m_Ground.Width(), height = m_Ground.Height();
    const auto groundAt = [&](int column, int row) {
        const Vec2 place = m_Ground.CentreOf(column, row);
        return Vec3(place.x, m_Ground(column, row), place.y);
    };

    Raster sun(m_Area, 0), cover(m_Area, 0);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            sun(column, row) = IsSunlit(groundAt(column, row), 0.06f);
            cover(column, row) = Clamp01((m_Tops(column, row) - m_Ground(column, row)) / kCornerHeight);
        }
    }
    // One cell is 0.05 units, so a shadow's edge softens over about 0.15, while two passes of 3
    // cells let the cover fade out gradually over up to 0.3.
    sun.Blur(1);
    cover.Blur(3);
    cover.Blur(3);

    std::vector<Vec3> lamplight(width * height, Vec3(0));
    for (std::size_t model = 0; model < m_Models.size(); ++model)
        AddLamps(model, lamplight);

    Bitmap map(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Model& owner = *m_Models[static_cast<std::size_t>(m_Owner(column, row))];
            // The map's border is drawn out to the horizon, so no shade may be left on it.
            const float open = 1 - kCornerShade * cover(column, row) * (1 - Remoteness(m_Ground.CentreOf(column, row)));
            const Vec3 light = Daylight(owner, groundAt(column, row), {open, sun(column, row)}) +
                               lamplight[row * width + column] * open;
            // Rows are flipped, so the lowest z ends in the bitmap's last row. Dividing by
            // kMapRange stores a light of 1 as 128 and clips what exceeds 2.
            map.At(column, height - 1 - row) = ToPixel(light / kMapRange);
        }
    }
    return map;
}

void LightBaker::AddLamps(std::size_t modelIndex, std::span<Vec3> light) const {
    for (const Model::Lamp& lamp : m_Models[modelIndex]->lamps) {
        const Vec2 place = Level(lamp.position);
        // CellAt clamps, so a lamp near the border stays within the raster. The distance below is
        // measured level, without the lamp's height.
        const glm::ivec2 first = m_Ground.CellAt(place - lamp.reach), last = m_Ground.CellAt(place + lamp.reach);
        for (int row = first.y; row <= last.y; ++row)
            for (int column = first.x; column <= last.x; ++column)
                if (static_cast<std::size_t>(m_Owner(column, row)) == modelIndex)
                    light[row * m_Ground.Width() + column] +=
                        Lamplight(lamp, glm::distance(m_Ground.CentreOf(column, row), place));
    }
}

Vec3 LightBaker::LightOn(const Model& model, const Vertex& vertex) const {
    const Vec3 point = vertex.position, normal = vertex.normal;
    // Looks 0.1 along the normal, to find the ground in front of a wall rather than the one
    // beneath it.
    const float aboveGround = point.y - m_Ground.At(Level(point + normal * 0.1f));
    const float open = Lerp(1 - kCornerShade / 2, 1.0f, aboveGround / kCornerHeight);

    // A corner stands for a whole face, so a shadow on it counts only in part. What faces the player gets a little
    // extra, as the sun never reaches it.
    const Vec3 toSun = -Normalised(m_Lighting.sunDirection);
    // Divided by toSun.y so that a face turned straight up gets 1, like sunlit ground in the map.
    const float facingSun = Clamp01(glm::dot(normal, toSun) / toSun.y);
    const float sun = facingSun * (IsSunlit(point + normal * 0.08f, 0.15f) ? 1 : 0.45f);
    // Before the corner shade, a face turned up has the full sky, an upright one 0.85 of it, or
    // 1.05 if it faces -z, and one turned down 0.7.
    Vec3 light = Daylight(model, point, {open * (0.85f + 0.15f * normal.y + 0.2f * std::max(-normal.z, 0.0f)), sun});

    // A face turned to the lamp gets all of its light, one turned away still a tenth.
    for (const Model::Lamp& lamp : model.lamps) {
        const Vec3 toLamp = lamp.position - point;
        light += Lamplight(lamp, glm::length(toLamp)) * (0.55f + 0.45f * glm::dot(normal, Normalised(toLamp)));
    }
    return light;
}

Geometry LightBaker::BakeSolids(const Model& model) const {
    Geometry lit;
    // Once lit, corners of one place and colour are the same corner. A software renderer pays for each.
    std::map<std::tuple<float, float, float, uint32_t>, uint32_t> known;
    const auto add = [&](Vertex vertex) {
        if (vertex.glow == 0)
            vertex.colour =
                ToPixel(Vec3(vertex.colour.r, vertex.colour.g, vertex.colour.b) / 255.0f * LightOn(model, vertex));
        const Vec3& place = vertex.position;
        // size() is the index the corner will have if it is new, so it must be pushed before the
        // next lookup. The first corner's normal stands for all that are merged into it.
        const auto [entry, isNew] =
            known.try_emplace({place.x, place.y, place.z, std::bit_cast<uint32_t>(vertex.colour)}, lit.vertices.size());
        if (isNew)
            lit.vertices.push_back(vertex);
        lit.indices.push_back(entry->second);
    };

    const Geometry& solids = model.solids;
    for (std::size_t i = 0; i < solids.indices.size(); i += 3) {
        const auto corner = [&](std::size_t n) { return solids.vertices[solids.indices[i + n]]; };
        if (!IsNeverSeen(corner(0).position, corner(1).position, corner(2).position))
            std::ranges::for_each(std::array{corner(0), corner(1), corner(2)}, add);
    }
    return lit;
}

} // namespace KVB::Dravik::Board
