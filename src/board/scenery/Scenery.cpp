#include "board/scenery/Scenery.h"

#include "board/scenery/LightBaker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace KVB::Dravik::Board {

REGISTER_TYPE(Scenery);

void Scenery::Describe(Fields<Scenery>& fields) {
    fields.Add("m_Solids", &Scenery::m_Solids).Required();
    fields.Add("m_Ground", &Scenery::m_Ground).Required();
    fields.Add("m_Tint", &Scenery::m_Tint).OnChange(&Scenery::ApplyTint);
}

void Scenery::Show(const Model& model, const LightBaker& baker, const std::shared_ptr<Texture>& lightMap) {
    AddMesh(baker.BakeSolids(model), m_Solids);

    const Rect& area = baker.Area();
    for (const Model::Ground& ground : model.grounds) {
        const std::shared_ptr<Material> material = m_Ground->Copy();
        material->SetTexture("_LightMap", lightMap);
        material->SetVector("_LightMap_ST", Vec4(1.0f / area.Size(), -area.Min() / area.Size()));
        material->SetFloat("_LightRange", LightBaker::kMapRange);
        if (ground.pattern) {
            // A pattern starts at the corner of a cell.
            material->SetMainTexture(Resources::Load<Texture>(ground.pattern->pattern));
            material->SetVector("_MainTex_ST", Vec4(1, 1, 0.5f, 0.5f) / ground.pattern->repeat);
        }
        // From the top down, so that little is painted twice.
        material->order += static_cast<int>(std::lround(-200 * std::min(ground.geometry.Measure().max.y, 0.1f))) + 20;
        AddMesh(ground.geometry, material);
    }
}

void Scenery::AddMesh(Geometry geometry, std::shared_ptr<Material> material) {
    if (geometry.indices.empty())
        return;
    const Ref<Object> object = Object::Create("Mesh", &Self());
    object->SetPosition(Vec3(0));
    const Ref<MeshRenderer> renderer = object->Add<MeshRenderer>();
    renderer->mesh = Mesh::Create(std::move(geometry));
    renderer->SetMaterial(std::move(material));
    m_Renderers.push_back(renderer);
}

void Scenery::ApplyTint() {
    for (const Ref<MeshRenderer>& renderer : m_Renderers)
        renderer->color = Color::FromVec4(Vec4(m_Tint, 1));
}

} // namespace KVB::Dravik::Board
