/*
 * Shows the state of tiles and rooms on test boards by swapping one renderer's material.
 * `MaterialHighlight` keeps the two flags and calls `UpdateMaterial` when one of them changes; the
 * tile and room classes then choose between the active material and their own resting one.
 */
#include "board/highlights/DebugHighlights.h"

#include "board/BoardTile.h"
#include "engine/render/MeshRenderer.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(DebugTileHighlight);
REGISTER_TYPE(DebugRoomHighlight);

void MaterialHighlight::Describe(Fields<MaterialHighlight>& fields) {
    fields.Add("m_Highlighted", &MaterialHighlight::m_Highlighted);
    fields.Add("m_Selected", &MaterialHighlight::m_Selected);
    fields.Add("m_IsHighlighted", &MaterialHighlight::m_IsHighlighted);
}

void MaterialHighlight::OnCreated() {
    const Ref<Object> cube = Self().Find("DebugCube");
    // Looked up before `Highlight` is called, which may need it for `UpdateMaterial`.
    m_RendererToChangeMaterial = (cube ? *cube : Self()).FindInChildren<MeshRenderer>();
    // The flag is a described field and may start out true. In that case it is cleared and the
    // material updated; otherwise nothing changes and the renderer keeps the material it came
    // with.
    Highlight(false, false);
}

void MaterialHighlight::Highlight(bool active, bool) {
    if (std::exchange(m_IsHighlighted, active) != active)
        UpdateMaterial();
}

void MaterialHighlight::Select(bool selected) {
    if (std::exchange(m_IsSelected, selected) != selected)
        UpdateMaterial();
}

std::shared_ptr<Material> MaterialHighlight::ActiveMaterial() const {
    // Selection outranks highlighting, so a tile that is both shows `m_Selected`.
    if (m_IsSelected)
        return m_Selected;
    return m_IsHighlighted ? m_Highlighted : nullptr;
}

void DebugTileHighlight::Describe(Fields<DebugTileHighlight>& fields) {
    fields.Inherit<MaterialHighlight>();
    fields.Add("m_Free", &DebugTileHighlight::m_Free);
    fields.Add("m_Action", &DebugTileHighlight::m_Action);
    fields.Add("m_Room", &DebugTileHighlight::m_Room);
    fields.Add("m_SpawnPoint", &DebugTileHighlight::m_SpawnPoint);
}

void DebugTileHighlight::UpdateMaterial() {
    if (!m_RendererToChangeMaterial)
        return;
    MeshRenderer& renderer = *m_RendererToChangeMaterial;
    const TileType type = Self().Get<BoardTile>()->Type();
    const bool isActive = IsSelected() || IsHighlighted();
    // Only a `Free` tile that is highlighted or selected is drawn.
    renderer.SetEnabled(type == TileType::Free && isActive);
    if (isActive)
        return renderer.SetMaterial(ActiveMaterial());

    switch (type) {
    case TileType::Free: return renderer.SetMaterial(m_Free);
    case TileType::SpawnPoint: return renderer.SetMaterial(m_SpawnPoint);
    case TileType::Room: return renderer.SetMaterial(m_Room);
    case TileType::Action: return renderer.SetMaterial(m_Action);
    // A staircase has no resting material and keeps the one it has.
    case TileType::Staircase: return;
    }
}

void DebugRoomHighlight::Describe(Fields<DebugRoomHighlight>& fields) {
    fields.Inherit<MaterialHighlight>();
    fields.Add("m_Normal", &DebugRoomHighlight::m_Normal);
}

void DebugRoomHighlight::UpdateMaterial() {
    // Without a renderer the flags still change, but nothing is shown.
    if (m_RendererToChangeMaterial)
        m_RendererToChangeMaterial->SetMaterial(IsSelected() || IsHighlighted() ? ActiveMaterial() : m_Normal);
}

} // namespace KVB::Dravik::Board
