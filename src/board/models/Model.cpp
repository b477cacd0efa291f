/*
 * Collects a model's triangles, lamps and marks. Solids share one geometry, ground is split by
 * pattern, and Append copies a placed model into another, so larger models are built up from
 * smaller ones.
 */
#include "board/models/Model.h"

namespace KVB::Dravik::Board {

void Model::AddSolid(Geometry shape, const Paint& paint) {
    solids.Append(shape.Paint(paint.colour).Glow(paint.glows));
}

void Model::AddGround(Geometry shape, const Paint& paint) {
    // Ground carries no glow, so a glowing surface joins the solids, without its pattern.
    if (paint.glows)
        AddSolid(std::move(shape), paint);
    else
        GroundOf(paint.pattern.empty() ? nullptr : &paint).Append(shape.Paint(paint.colour));
}

Geometry& Model::GroundOf(const Paint* pattern) {
    // Patterns are compared by address. The reference returned holds until the next new ground,
    // which may move the others.
    const auto found = std::ranges::find(grounds, pattern, &Ground::pattern);
    return found != grounds.end() ? found->geometry : grounds.emplace_back(Ground{pattern, {}}).geometry;
}

void Model::Append(const Model& other, const Mat4& placement) {
    const auto placed = [&](Vec3 point) { return Vec3(placement * Vec4(point, 1)); };
    solids.Append(other.solids, placement);
    for (const Ground& ground : other.grounds)
        GroundOf(ground.pattern).Append(ground.geometry, placement);
    for (const Lamp& lamp : other.lamps)
        lamps.push_back({placed(lamp.position), lamp.light, lamp.reach});
    // The 0 keeps the shift out of a direction, and normalising undoes any scale.
    for (const Mark& mark : other.marks)
        marks.push_back({mark.name, placed(mark.position), Normalised(placement * Vec4(mark.forward, 0)), mark.paint});
}

const Model::Mark* Model::FindMark(std::string_view name) const {
    const auto found = std::ranges::find(marks, name, &Mark::name);
    return found == marks.end() ? nullptr : &*found;
}

Geometry Model::Merged() const {
    Geometry merged = solids;
    for (const Ground& ground : grounds)
        merged.Append(ground.geometry);
    return merged;
}

} // namespace KVB::Dravik::Board
