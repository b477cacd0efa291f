#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Draws a mesh at its object, once with each of its materials; with none, as plain "Lit".
class MeshRenderer final : public Component {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    /// The material as it is shared with others, or none.
    std::shared_ptr<Material> GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> material) { materials = {std::move(material)}; }
    /// The material at an index, first replaced by a copy if anyone else may use it.
    Material& OwnMaterial(int index = 0);

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// Multiplies the vertex colours. Its alpha needs a blended material.
    Color color = kWhite;
    bool castShadows = true;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Lets content and animators set one property on the material of the mesh renderer or image beside it, which gets
/// a material of its own for that.
class MaterialProperty final : public Component {
public:
    static void Describe(Fields<MaterialProperty>& fields);

private:
    void OnEnabled() override { Apply(); }
    void Apply();

    std::string m_Name;
    Vec4 m_Value{0};
};

} // namespace Engine
