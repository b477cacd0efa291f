#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik::Board {

/// A level square of light at its object, drawn by the `TileMarkerBatch` above it for as long as it is enabled.
class TileMarker final : public Component {
public:
    static void Describe(Fields<TileMarker>& fields);

    Color color = kWhite;

private:
    void OnEnabled() override;
};

/// Draws all the markers below it in one call, with the renderer on its object: a good roll lights most of the board.
class TileMarkerBatch final : public Component {
public:
    void Add(Ref<TileMarker> marker);

private:
    void OnLateFrame() override;

    std::vector<Ref<TileMarker>> m_Markers;
    /// What the mesh shows. A mesh that is left alone is not drawn again.
    std::vector<std::pair<Mat4, Color>> m_Shown;
};

} // namespace KVB::Dravik::Board
