#include "board/scenery/Scenery.h"

#include "board/scenery/LightBaker.h"
#include "board/visuals/RoomLightAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace KVB::Dravik::Board {

namespace {

/// A square on each mark named "halo". Each corner has the mark for its normal, about which the shader turns it.
Geometry HalosOf(const Model& model) {
    constexpr float kSize = 1.5f;
    Geometry halos;
    for (const Model::Mark& mark : model.marks) {
        if (mark.name != "halo" || !mark.paint)
            continue;
        const std::size_t first = halos.vertices.size();
        halos.Append(Geometry::Plane(Vec2(kSize)).Paint(mark.paint->colour), mark.position);
        for (Vertex& corner : std::span(halos.vertices).subspan(first))
            corner.normal = mark.position;
    }
    return halos;
}

/// Higher ground is drawn first, so that little is painted twice.
int DrawOrderOf(const Geometry& ground) {
    constexpr float kTop = 0.1f;
    constexpr float kStepsPerUnit = 200;
    return 1 + static_cast<int>(std::max(kTop - ground.Measure().max.y, 0.0f) * kStepsPerUnit);
}

} // namespace

REGISTER_TYPE(Scenery);

void Scenery::Describe(Fields<Scenery>& fields) {
    fields.Add("m_Solids", &Scenery::m_Solids).Required();
    fields.Add("m_Ground", &Scenery::m_Ground).Required();
    fields.Add("m_Halos", &Scenery::m_Halos).Required();
    fields.Add("m_Lights", &Scenery::m_Lights);
}

void Scenery::OnCreated() {
    TakeOwnMaterials();
}

void Scenery::TakeOwnMaterials() {
    if (!m_Lights || std::exchange(m_OwnsMaterials, true))
        return;
    // The grounds are copied anyway, one for each pattern.
    for (std::shared_ptr<Material>* material : {&m_Solids, &m_Halos}) {
        *material = (*material)->Copy();
        m_Lights->Light(*material);
    }
}

void Scenery::Show(const Model& model, const LightBaker& baker, const std::shared_ptr<Texture>& lightMap) {
    // A board builds its scenery before the rooms wake.
    TakeOwnMaterials();
    AddMesh(baker.BakeSolids(model), m_Solids);
    AddMesh(HalosOf(model), m_Halos);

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
        material->order = DrawOrderOf(ground.geometry);
        if (m_Lights)
            m_Lights->Light(material);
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
}

} // namespace KVB::Dravik::Board
