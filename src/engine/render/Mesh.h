#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Geometry.h"

namespace Engine {

class GpuMesh;

/// Geometry to draw, which any number of renderers may share.
class Mesh final : public Asset {
public:
    static std::shared_ptr<Mesh> Create(Geometry geometry);

    const Geometry& GetGeometry() const { return m_Geometry; }
    /// Throws if an index names no vertex.
    void SetGeometry(Geometry geometry);
    const Extents& Bounds() const { return m_Bounds; }
    /// Differs between any two geometries that meshes have had.
    unsigned Revision() const { return m_Revision; }

    GpuMesh& Gpu() const;

private:
    Geometry m_Geometry;
    Extents m_Bounds;
    unsigned m_Revision = 0;
    mutable std::shared_ptr<GpuMesh> m_Gpu;
};

} // namespace Engine
