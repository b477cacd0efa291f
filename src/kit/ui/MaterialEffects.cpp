/*
 * Changes materials at run time, either once when a colour is set or in each late frame to move a
 * texture.
 */
#include "kit/ui/MaterialEffects.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/widgets/Image.h"

namespace KVB::Dravik {

REGISTER_TYPE(ColourReplaceScript);
REGISTER_TYPE(UVScroll);

void ColourReplaceScript::SetColour(Color colour) {
    Log::Info("Setting color!");
    Self().Get<Image>()->OwnMaterial().SetColor("_Color", colour);
}

void UVScroll::Describe(Fields<UVScroll>& fields) {
    fields.Add("materialIndex", &UVScroll::materialIndex);
    fields.Add("uvAnimationRate", &UVScroll::uvAnimationRate);
    fields.Add("textureName", &UVScroll::textureName);
    fields.Add("uvOffset", &UVScroll::uvOffset);
}

void UVScroll::OnLateFrame() {
    // The step scales with frame time: a rate of (1, 0) over a 0.5 second frame adds 0.5 to x. It
    // is added even while the renderer is disabled.
    uvOffset += uvAnimationRate * Time::Delta();
    if (const Ref<MeshRenderer> renderer = Self().Get<MeshRenderer>(); renderer->IsEnabled())
        renderer->OwnMaterial(materialIndex).SetTextureOffset(textureName, uvOffset);
}

} // namespace KVB::Dravik
