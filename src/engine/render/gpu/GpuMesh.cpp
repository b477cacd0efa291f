/*
 * Uploads a mesh's vertices and indices once and draws them through one vertex array, which
 * remembers buffers and attributes, so that Draw binds nothing else. PrepareOutline can later add
 * attribute 5, and must be given the same geometry.
 */
#include "engine/render/gpu/GpuMesh.h"

#include "engine/render/gpu/Program.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

template <class T>
void Fill(GLenum binding, const GpuHandle& buffer, const std::vector<T>& data) {
    glBindBuffer(binding, buffer.Name());
    glBufferData(binding, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

} // namespace

void SetFloatAttribute(unsigned location, int floats, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

GpuMesh::GpuMesh(const Geometry& geometry) : m_IndexCount(geometry.indices.size()) {
    // Bound first, since it records the index buffer and, for an attribute, the vertex buffer
    // bound at that moment.
    glBindVertexArray(m_Layout.Name());
    Fill(GL_ARRAY_BUFFER, m_Vertices, geometry.vertices);
    Fill(GL_ELEMENT_ARRAY_BUFFER, m_Indices, geometry.indices);
    SetFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    SetFloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    SetFloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    glEnableVertexAttribArray(3);
    // Four bytes, scaled so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    SetFloatAttribute(4, 1, sizeof(Vertex), offsetof(Vertex, glow));
}

void GpuMesh::PrepareOutline(const Geometry& geometry) {
    if (m_Outwards)
        return;
    const auto place = [](const Vertex& vertex) {
        // Positions a rounding error apart share a key: 0.5 and 0.50001 both give 2048.
        const Vec3 rounded = glm::round(vertex.position * 4096.0f);
        return std::array{rounded.x, rounded.y, rounded.z};
    };
    std::map<std::array<float, 3>, Vec3> sums;
    // Vertices split at a sharp edge add up their normals: a cube's corner with (1,0,0), (0,1,0)
    // and (0,0,1) gets (1,1,1), so its three copies move together.
    for (const Vertex& vertex : geometry.vertices)
        sums[place(vertex)] += vertex.normal;
    std::vector<Vec3> outwards;
    // One per vertex in the same order, as an index picks from both buffers.
    for (const Vertex& vertex : geometry.vertices)
        outwards.push_back(Normalised(sums[place(vertex)]));

    m_Outwards = GpuHandle(GpuHandle::Kind::Buffer);
    glBindVertexArray(m_Layout.Name());
    Fill(GL_ARRAY_BUFFER, m_Outwards, outwards);
    SetFloatAttribute(5, 3, sizeof(Vec3), 0);
}

void GpuMesh::Draw() const {
    glBindVertexArray(m_Layout.Name());
    DrawCalls::Indexed(0, m_IndexCount);
}

} // namespace Engine
