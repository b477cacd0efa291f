#include "board/models/Shapes.h"

namespace KVB::Dravik::Board {

namespace {

constexpr int kDefaultSides = 8;
/// Steps around a ring's section: four give a diamond, whose edges catch the light; twelve bend gently enough to be
/// shaded round.
constexpr int kSquareSection = 4;
constexpr int kRoundSection = 12;

using Triangle = std::array<Vec3, 3>;

/// The triangles that pass `reshape`, which may move their corners, each with a flat normal.
Geometry Refaced(const Geometry& shape, auto reshape) {
    Geometry result;
    for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
        Triangle corners;
        for (std::size_t corner = 0; corner < corners.size(); ++corner)
            corners[corner] = shape.vertices[shape.indices[i + corner]].position;
        if (reshape(corners))
            result.AddFace(corners);
    }
    return result;
}

/// Knocks each corner out of place by the same amount in every face that shares it.
Geometry Roughened(const Geometry& shape, float roughness) {
    return Refaced(shape, [&](Triangle& corners) {
        for (Vec3& corner : corners) {
            const glm::i64vec3 key(glm::round(corner * 97.3f));
            RandomSource chance(static_cast<std::uint64_t>(key.x * 73856093 ^ key.y * 19349663 ^ key.z * 83492791));
            corner += Vec3{chance.Range(-1.0f, 1.0f), chance.Range(-1.0f, 1.0f), chance.Range(-1.0f, 1.0f)} * roughness;
        }
        return true;
    });
}

/// What lies within an angle that is centred on north.
Geometry Sector(const Geometry& shape, float degrees) {
    return Refaced(shape, [&](const Triangle& corners) {
        const Vec3 middle = corners[0] + corners[1] + corners[2];
        return std::abs(glm::degrees(std::atan2(middle.x, middle.z))) <= degrees / 2;
    });
}

/// A stretch of a circle as a lathe's profile; -90 degrees is its lowest point.
std::vector<Vec2> Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::radians(Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps));
        const Vec2 point = centre + radius * Vec2(std::cos(angle), std::sin(angle));
        points.emplace_back(point.x < 1e-5f ? 0 : point.x, point.y);
    }
    return points;
}

Geometry Box(ModelLine& line) {
    const Vec3 size{line.Number(), line.Number(), line.Number()};
    Geometry box;
    box.Append(Geometry::Box(size, line.Accept("bevel") ? line.Number() : 0), kUp * size.y / 2.0f);
    if (!line.Accept("top"))
        return box;

    const Vec3 taper{line.Number() / size.x, 1, line.Number() / size.z};
    return Refaced(box, [&](Triangle& corners) {
        for (Vec3& corner : corners)
            corner *= Lerp(Vec3(1), taper, corner.y / size.y);
        return true;
    });
}

/// Around the origin, with its edges and corners rounded off.
Geometry RoundedCube(float size, float radius) {
    const float half = size / 2;
    const float core = half - radius;
    const std::array stops{-half, -core - radius * 0.4f, -core, core, core + radius * 0.4f, half};

    Geometry top;
    for (std::size_t row = 1; row < stops.size(); ++row)
        for (std::size_t column = 1; column < stops.size(); ++column)
            top.Append(Geometry::Plane({stops[column] - stops[column - 1], stops[row] - stops[row - 1]}),
                       Vec3(stops[column] + stops[column - 1], size, stops[row] + stops[row - 1]) / 2.0f);
    for (Vertex& vertex : top.vertices) {
        const Vec3 centre = glm::clamp(vertex.position, -core, core);
        vertex.normal = Normalised(vertex.position - centre);
        vertex.position = centre + vertex.normal * radius;
    }

    Geometry cube;
    for (const Vec3& turn : {Vec3(0), {90, 0, 0}, {180, 0, 0}, {270, 0, 0}, {0, 0, 90}, {0, 0, 270}})
        cube.Append(top, Vec3(0), turn);
    return cube;
}

/// A fan of triangles around the first point, seen from both sides.
Geometry Sheet(std::vector<Vec3> points) {
    Geometry sheet;
    sheet.AddFace(points);
    std::reverse(points.begin() + 1, points.end());
    return sheet.AddFace(points);
}

int Sides(ModelLine& line, int fallback = kDefaultSides) {
    return line.Accept("sides") ? line.Count(3) : fallback;
}

/// The shapes that are swept around the y axis.
std::optional<Geometry> ReadTurnedShape(std::string_view kind, ModelLine& line) {
    if (kind == "lathe") {
        const std::vector<Vec2> profile = line.Pairs(2);
        return Geometry::Lathe(profile, Sides(line));
    }
    if (kind != "cyl" && kind != "disc" && kind != "ring" && kind != "ball" && kind != "dome")
        return std::nullopt;

    const float radius = line.Number();
    if (kind == "ball")
        return Geometry::Sphere(radius, Sides(line));
    if (kind == "dome") {
        // A cap of that many degrees about the top of a ball centred on the origin; a half ball by default.
        const float cap = std::clamp(line.NumberOr(90), 1.0f, 90.0f);
        const int sides = Sides(line);
        return Geometry::Lathe(
            Arc({}, radius, 90 - cap, 90, std::max(static_cast<int>(std::ceil(cap * sides / 360)), 2)), sides);
    }

    std::vector<Vec2> profile;
    if (kind == "cyl") {
        const float height = line.Number();
        profile = {{0, 0}, {radius, 0}, {line.NumberOr(radius), height}, {0, height}};
    } else if (kind == "disc") {
        profile = {{radius, 0}, {line.NumberOr(0), 0}};
    } else {
        const float thickness = line.Number();
        profile = Arc({radius, 0}, thickness, -90, 270, line.Accept("round") ? kRoundSection : kSquareSection);
    }
    return Geometry::Lathe(profile, Sides(line));
}

std::optional<Geometry> ReadPlainShape(std::string_view kind, ModelLine& line) {
    if (kind == "box")
        return Box(line);
    if (kind == "flat")
        return Geometry::Plane(Vec2{line.Number(), line.Number()});
    if (kind == "patch")
        return Geometry::Extrusion(line.Pairs(3), 0);
    if (kind == "sheet")
        return Sheet(line.Points(3));
    if (kind == "pane") {
        const Vec2 size{line.Number(), line.Number()};
        return Geometry().Append(Geometry::Plane(size), kUp * size.y / 2.0f, {-90, 0, 0});
    }
    if (kind != "cube" && kind != "prism" && kind != "rod")
        return ReadTurnedShape(kind, line);

    const float measure = line.Number();
    if (kind == "cube")
        return RoundedCube(measure, line.Number());
    if (kind == "prism")
        return Geometry::Extrusion(line.Pairs(3), measure);
    const std::vector<Vec3> path = line.Points(2);
    return Geometry::Tube(path, measure, Sides(line, 4));
}

} // namespace

std::optional<Geometry> ReadShape(std::string_view kind, ModelLine& line) {
    try {
        std::optional<Geometry> shape = ReadPlainShape(kind, line);
        if (shape && line.Accept("arc"))
            shape = Sector(*shape, line.Number());
        if (shape && line.Accept("rough"))
            shape = Roughened(*shape, line.Number());
        return shape;
    } catch (const std::invalid_argument& problem) {
        line.Fail(problem.what());
    }
}

bool IsGroundShape(std::string_view kind) {
    return kind == "flat" || kind == "disc" || kind == "patch";
}

} // namespace KVB::Dravik::Board
