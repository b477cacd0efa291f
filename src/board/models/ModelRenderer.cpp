/*
 * Builds a named model of the shared library when its component is created, with its paints looked
 * up by name, and gives it to the mesh renderer as one mesh.
 */
#include "board/models/ModelRenderer.h"

#include "board/models/ModelLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(ModelRenderer);

void ModelRenderer::Describe(Fields<ModelRenderer>& fields) {
    fields.Add("m_Model", &ModelRenderer::m_Model).Required();
    fields.Add("m_Paints", &ModelRenderer::m_Paints);
}

void ModelRenderer::OnCreated() {
    const ModelLibrary& library = ModelLibrary::Shared();
    std::vector<const Paint*> paints;
    for (const std::string& name : m_Paints)
        paints.push_back(&library.FindPaint(name));
    // Only triangles reach the mesh: Merged leaves out lamps, marks and patterns.
    Self().Get<MeshRenderer>()->mesh = Mesh::Create(library.Build(m_Model, paints).Merged());
}

} // namespace KVB::Dravik::Board
