#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Recolours the material of the image on its object.
class ColourReplaceScript final : public Component {
public:
    void SetColour(Color colour);
};

/// Slides a texture across the mesh on its object.
class UVScroll final : public Component {
public:
    static void Describe(Fields<UVScroll>& fields);

    int materialIndex = 0;
    /// In widths and heights of the texture per second.
    Vec2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";
    Vec2 uvOffset{0};

private:
    void OnLateFrame() override;
};

} // namespace KVB::Dravik
