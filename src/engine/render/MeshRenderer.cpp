/*
 * Exposes a mesh's materials and colour to content by name, and lets a component set one material
 * property. MaterialProperty keeps its value as a vector and, when enabled or changed, writes it
 * through OwnMaterial of the renderer beside it, or of the image if there is no renderer.
 * Renderers stand in a Roster from being enabled until they are disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Object.h"
#include "engine/scene/Roster.h"
#include "engine/widgets/Image.h"

namespace Engine {

REGISTER_TYPE(MeshRenderer);
REGISTER_TYPE(MaterialProperty);

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Add("mesh", &MeshRenderer::mesh);
    fields.Add("materials", &MeshRenderer::materials);
    fields.Add("material", &MeshRenderer::GetMaterial, &MeshRenderer::SetMaterial).Alias();
    fields.Add("color", &MeshRenderer::color);
    fields.Add("castShadows", &MeshRenderer::castShadows);
}

Material& MeshRenderer::OwnMaterial(int index) {
    // A null entry makes index 0 exist, so that Own has a slot to work on. An index past the end
    // makes at() throw.
    if (materials.empty())
        materials.emplace_back();
    return Material::Own(materials.at(index), "Lit");
}

void MeshRenderer::OnEnabled() {
    Roster<MeshRenderer>::Join(this);
}

void MeshRenderer::OnDisabled() {
    Roster<MeshRenderer>::Leave(this);
}

void MaterialProperty::Describe(Fields<MaterialProperty>& fields) {
    const auto getColour = [](const MaterialProperty& self) { return Color::FromVec4(self.m_Value); };
    const auto setColour = [](MaterialProperty& self, Color colour) { self.m_Value = colour.ToVec4(); };
    fields.Add("name", &MaterialProperty::m_Name).Required();
    fields.Add("value", &MaterialProperty::m_Value).OnChange(&MaterialProperty::Apply);
    fields.Add("color", getColour, setColour).OnChange(&MaterialProperty::Apply).Alias();
}

void MaterialProperty::Apply() {
    // A value set before then is just stored, and OnEnabled applies it.
    if (!IsLive())
        return;
    if (const Ref<MeshRenderer> renderer = Self().Get<MeshRenderer>())
        renderer->OwnMaterial().SetVector(m_Name, m_Value);
    else
        Self().Get<Image>()->OwnMaterial().SetVector(m_Name, m_Value);
}

} // namespace Engine
