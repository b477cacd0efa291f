#pragma once

#include "engine/scene/Object.h"

namespace Engine {

/// Lights the meshes of its layers. A camera uses the first sun that shines on one of its layers, or else a plain
/// light from above, and each mesh gets the nearest lamps that reach it.
class Light final : public Component {
public:
    /// A sun shines along its object's forward axis; a lamp shines all round, fading out at its range.
    enum class Kind { Sun, Lamp };

    static void Describe(Fields<Light>& fields);

    Kind kind = Kind::Sun;
    Color color = kWhite;
    float intensity = 0.7f;
    float range = 8;
    LayerMask layers = ~LayerMask{0};

    /// A sun also gives the ambient light from above and from below, and may cast shadows.
    Color sky{0.5f, 0.5f, 0.55f};
    Color ground{0.25f, 0.23f, 0.22f};
    bool shadows = false;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void ResolveLayers();

    std::vector<std::string> m_LayerNames;
};

/// Beside a camera: while enabled, blurs all that this camera and those below it have drawn.
class BlurEffect final : public Component {
public:
    static void Describe(Fields<BlurEffect>& fields);

    /// In canvas units.
    float radius = 18;
};

} // namespace Engine
