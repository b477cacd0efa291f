#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/gpu/GpuHandle.h"

namespace Engine {

/// What the graphics context holds of a `Mesh`.
class GpuMesh {
public:
    explicit GpuMesh(const Geometry& geometry);

    /// False once its context is gone.
    bool IsValid() const { return static_cast<bool>(m_Layout); }
    /// Adds the direction in which each vertex moves when the mesh is grown without tearing at its sharp edges.
    void PrepareOutline(const Geometry& geometry);
    void Draw() const;

private:
    GpuHandle m_Layout{GpuHandle::Kind::VertexArray};
    GpuHandle m_Vertices{GpuHandle::Kind::Buffer};
    GpuHandle m_Indices{GpuHandle::Kind::Buffer};
    GpuHandle m_Outwards;
    size_t m_IndexCount;
};

/// Points an attribute of the bound vertex array at floats in the bound buffer.
void SetFloatAttribute(unsigned location, int floats, size_t stride, size_t offset);

} // namespace Engine
