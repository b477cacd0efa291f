#include "engine/render/Light.h"

#include "engine/scene/Roster.h"

namespace Engine {

REGISTER_TYPE(Light);
REGISTER_TYPE(BlurEffect);

void Light::Describe(Fields<Light>& fields) {
    const auto readLayers = [](Light& light, const DataNode& names) {
        light.layers = 0;
        for (const DataNode& name : names.OneOrMore())
            light.layers |= LayerNamed(name.AsString());
    };
    fields.Add("kind", &Light::kind);
    fields.Add("color", &Light::color);
    fields.Add("intensity", &Light::intensity);
    fields.Add("range", &Light::range);
    fields
        .Add(
            "layers", [](const Light&) { return DataNode(); }, readLayers)
        .Alias();
    fields.Add(
        "layerMask", [](const Light& light) { return static_cast<int>(light.layers); },
        [](Light& light, int mask) { light.layers = static_cast<LayerMask>(mask); });
    fields.Add("sky", &Light::sky);
    fields.Add("ground", &Light::ground);
    fields.Add("shadows", &Light::shadows);
}

void Light::OnEnabled() {
    Roster<Light>::Join(this);
}

void Light::OnDisabled() {
    Roster<Light>::Leave(this);
}

void BlurEffect::Describe(Fields<BlurEffect>& fields) {
    fields.Add("radius", &BlurEffect::radius);
}

} // namespace Engine
