/*
 * Describes the fields of lights and blurs for loading, and keeps each light in the roster of its
 * type only while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/scene/Roster.h"

namespace Engine {

REGISTER_TYPE(Light);
REGISTER_TYPE(BlurEffect);

void Light::Describe(Fields<Light>& fields) {
    fields.Add("kind", &Light::kind);
    fields.Add("color", &Light::color);
    fields.Add("intensity", &Light::intensity);
    fields.Add("range", &Light::range);
    fields.Add("layers", &Light::m_LayerNames).OnChange(&Light::ResolveLayers);
    fields.Add("sky", &Light::sky);
    fields.Add("ground", &Light::ground);
    fields.Add("shadows", &Light::shadows);
}

void Light::ResolveLayers() {
    // No names means every layer. With names the mask starts from 0, so only the named layers are
    // lit.
    layers = m_LayerNames.empty() ? ~LayerMask{0} : 0;
    for (const std::string& name : m_LayerNames)
        layers |= LayerNamed(name);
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
