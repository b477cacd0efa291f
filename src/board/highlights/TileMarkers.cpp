/*
 * Draws many coloured squares as one mesh. A marker that is enabled adds itself to the batch above
 * it. Late in each frame the batch drops the dead ones, and it rebuilds the mesh only when a
 * placement or colour has changed.
 */
#include "board/highlights/TileMarkers.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "kit/Extensions.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(TileMarker);
REGISTER_TYPE(TileMarkerBatch);

void TileMarker::Describe(Fields<TileMarker>& fields) {
    fields.Add("color", &TileMarker::color);
}

void TileMarker::OnEnabled() {
    if (const auto batch = Self().FindInParents<TileMarkerBatch>())
        batch->Add(this);
}

void TileMarkerBatch::Add(Ref<TileMarker> marker) {
    // A marker enabled again before the next late frame is still listed, and would be drawn twice.
    if (!Utils::Contains(m_Markers, marker))
        m_Markers.push_back(marker);
}

void TileMarkerBatch::OnLateFrame() {
    std::erase_if(m_Markers, [](const Ref<TileMarker>& marker) { return !marker || !marker->IsLive(); });
    MeshRenderer& renderer = *Self().Get<MeshRenderer>();
    renderer.SetEnabled(!m_Markers.empty());
    // The mesh and m_Shown stay as they were, so lighting the same tiles again in the same order
    // needs no rebuild.
    if (m_Markers.empty() || !Graphics::IsAvailable())
        return;

    std::vector<std::pair<Mat4, Color>> wanted;
    for (const Ref<TileMarker>& marker : m_Markers)
        wanted.emplace_back(marker->Self().LocalToWorld(), marker->color);
    if (wanted == m_Shown)
        return;
    m_Shown = std::move(wanted);

    // Placements are in world space, while the renderer draws the mesh from this object.
    const Mat4 toLocal = glm::inverse(Self().LocalToWorld());
    Geometry squares;
    for (const auto& [placement, colour] : m_Shown)
        squares.Append(Geometry::Plane(Vec2(1)).Paint(colour), toLocal * placement);
    if (renderer.mesh)
        renderer.mesh->SetGeometry(std::move(squares));
    else
        renderer.mesh = Mesh::Create(std::move(squares));
}

} // namespace KVB::Dravik::Board
