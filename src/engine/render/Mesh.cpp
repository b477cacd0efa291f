/*
 * Keeps a checked geometry with its bounds, and builds the GPU copy on first use or when the old
 * one is no longer valid.
 */
#include "engine/render/Mesh.h"

#include "engine/render/gpu/GpuMesh.h"

namespace Engine {

std::shared_ptr<Mesh> Mesh::Create(Geometry geometry) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(std::move(geometry));
    return mesh;
}

void Mesh::SetGeometry(Geometry geometry) {
    // Shared by all meshes, so two meshes do not get the same revision.
    static unsigned s_Revisions = 0;
    // Checked before anything is replaced, so a refused geometry leaves the mesh as it was.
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
