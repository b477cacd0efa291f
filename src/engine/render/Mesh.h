#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Geometry.h"

namespace Engine {

class GpuMesh;

/// Geometry to draw. In content it is a model: a list of "parts", each a shape, a group or another model; see
/// docs/engine.md.
class Mesh final : public Asset {
public:
    static void Describe(Fields<Mesh>& fields);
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

/// The geometry of one part of a model, or of a list of parts.
Geometry ReadModel(const DataNode& parts);

} // namespace Engine
