#include "engine/render/Mesh.h"

#include "engine/render/gpu/GpuMesh.h"

namespace Engine {
namespace {

constexpr int kMostRepeats = 1000;
constexpr int kMostSegments = 256;
constexpr int kDeepestNesting = 16;

int CountIn(const DataNode& node, int most) {
    if (node.AsInt() < 1 || node.AsInt() > most)
        node.Fail(fmt::format("expected a count from 1 to {}", most));
    return node.AsInt();
}

Geometry ReadOtherModel(const DataNode& path) {
    static int s_Depth = 0;
    const std::shared_ptr<void> leave(nullptr, [](void*) { --s_Depth; });
    if (++s_Depth > kDeepestNesting)
        path.Fail("the model contains itself");
    const std::shared_ptr<Mesh> mesh = Resources::Load<Mesh>(path.AsString());
    if (!mesh)
        path.Fail("there is no such model");
    return mesh->GetGeometry();
}

Geometry ReadShape(const DataNode& part) {
    const auto segments = [&](int fallback) {
        const std::optional<DataNode> node = part.Find("segments");
        return node ? CountIn(*node, kMostSegments) : fallback;
    };
    if (const auto size = part.Find("box"))
        return Geometry::Box(ValueOf<Vec3>(*size), ValueOr(part, "bevel", 0.0f));
    if (const auto size = part.Find("plane"))
        return Geometry::Plane(ValueOf<Vec2>(*size));
    if (const auto size = part.Find("cylinder"))
        return Geometry::Cylinder(ValueOf<Vec2>(*size).x, ValueOf<Vec2>(*size).y, segments(16));
    if (const auto radius = part.Find("sphere"))
        return Geometry::Sphere(radius->AsFloat(), segments(16));
    if (const auto profile = part.Find("lathe"))
        return Geometry::Lathe(ValueOf<std::vector<Vec2>>(*profile), segments(16));
    if (const auto outline = part.Find("extrude"))
        return Geometry::Extrusion(ValueOf<std::vector<Vec2>>(*outline), ValueOr(part, "height", 0.0f));
    if (const auto path = part.Find("tube"))
        return Geometry::Tube(ValueOf<std::vector<Vec3>>(*path), part["radius"].AsFloat(), segments(8));
    if (const auto path = part.Find("model"))
        return ReadOtherModel(*path);
    if (const auto parts = part.Find("parts"))
        return ReadModel(*parts);
    part.Fail("the part has no shape");
}

Geometry Repeated(const Geometry& one, const DataNode& repeat) {
    repeat.AllowOnly({"count", "step", "turn"});
    const Vec3 step = ValueOr(repeat, "step", Vec3(0));
    const Vec3 turn = ValueOr(repeat, "turn", Vec3(0));
    Geometry all;
    for (int i = 0, count = CountIn(repeat["count"], kMostRepeats); i < count; ++i)
        all.Append(one, step * static_cast<float>(i), turn * static_cast<float>(i));
    return all;
}

void Mirror(Geometry& geometry, const DataNode& axes) {
    for (const char axis : axes.AsString()) {
        if (axis < 'x' || axis > 'z')
            axes.Fail("expected the letters x, y and z");
        Vec3 reflection(1);
        reflection[axis - 'x'] = -1;
        geometry.Append(geometry, Vec3(0), Vec3(0), reflection);
    }
}

Geometry ReadPart(const DataNode& part) {
    part.AllowOnly({"name",  "box",   "plane",    "cylinder", "sphere", "lathe",  "extrude", "tube",
                    "model", "parts", "bevel",    "segments", "height", "radius", "color",   "top",
                    "glow",  "scale", "rotation", "position", "repeat", "mirror", "tile"});
    Geometry shape;
    try {
        shape = ReadShape(part);
    } catch (const std::invalid_argument& refusal) {
        part.Fail(refusal.what());
    }
    const Color colour = ValueOr(part, "color", kWhite);
    shape.Paint(colour, ValueOr(part, "top", colour));
    if (const auto glow = part.Find("glow"))
        shape.Glow(glow->AsFloat());

    Geometry placed;
    placed.Append(shape, ValueOr(part, "position", Vec3(0)), ValueOr(part, "rotation", Vec3(0)),
                  ValueOr(part, "scale", Vec3(1)));
    if (const auto repeat = part.Find("repeat"))
        placed = Repeated(placed, *repeat);
    if (const auto axes = part.Find("mirror"))
        Mirror(placed, *axes);
    if (const auto size = part.Find("tile"))
        placed.Tile(size->AsFloat());
    return placed;
}

} // namespace

REGISTER_TYPE(Mesh);

Geometry ReadModel(const DataNode& parts) {
    Geometry model;
    for (const DataNode& part : parts.OneOrMore())
        model.Append(ReadPart(part));
    return model;
}

void Mesh::Describe(Fields<Mesh>& fields) {
    const auto read = [](Mesh& mesh, const DataNode& parts) { mesh.SetGeometry(ReadModel(parts)); };
    fields
        .Add(
            "parts", [](const Mesh&) { return DataNode(); }, read)
        .Alias();
}

std::shared_ptr<Mesh> Mesh::Create(Geometry geometry) {
    std::shared_ptr<Mesh> mesh = Make<Mesh>();
    mesh->SetGeometry(std::move(geometry));
    return mesh;
}

void Mesh::SetGeometry(Geometry geometry) {
    static unsigned s_Revisions = 0;
    if (!geometry.indices.empty() && std::ranges::max(geometry.indices) >= geometry.vertices.size())
        throw std::invalid_argument("a triangle of a mesh names a vertex that it does not have");
    m_Geometry = std::move(geometry);
    m_Bounds = m_Geometry.Measure();
    m_Revision = ++s_Revisions;
    m_Gpu.reset();
}

GpuMesh& Mesh::Gpu() const {
    if (!m_Gpu || !m_Gpu->IsValid())
        m_Gpu = std::make_shared<GpuMesh>(m_Geometry);
    return *m_Gpu;
}

} // namespace Engine
