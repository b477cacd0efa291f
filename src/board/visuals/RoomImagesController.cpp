/*
 * Finds a room's asset paths through the active board's RoomController, loads pictures and detail
 * templates from them, and makes blurred copies of textures on the graphics device. The blur
 * shrinks the picture first, then passes it back and forth between two small targets with a
 * widening spread. One material, made at first use, serves all these passes.
 */
#include "board/visuals/RoomImagesController.h"

#include "board/themes/RoomController.h"
#include "game/GameController.h"
#include "shell/MainController.h"

namespace KVB::Dravik {

namespace {

// These values are handed to Blit as pass numbers, so their order must match the passes of the
// blur shader.
enum BlurPass { kDownsample, kBlurDown, kBlurAcross };

/// Empty for a card that is no room of the active board.
std::string PathOf(int cardId, std::string DravikRoomMetaData::*path) {
    const auto room = MainController::GameController()->RoomController()->GetRoomFromCardId(cardId);
    return room ? *room.*path : std::string();
}

} // namespace

REGISTER_TYPE(RoomImagesController);

void RoomImagesController::Describe(Fields<RoomImagesController>& fields) {
    fields.Add("m_BlurShader", &RoomImagesController::m_BlurShader).Required();
    fields.Add("m_Downsample", &RoomImagesController::m_Downsample);
    fields.Add("m_BlurSize", &RoomImagesController::m_BlurSize);
    fields.Add("m_BlurIterations", &RoomImagesController::m_BlurIterations);
    fields.Add("_deviceSupportsHighResImages", &RoomImagesController::_deviceSupportsHighResImages);
}

std::shared_ptr<Sprite> RoomImagesController::LoadRoomBackground(int cardId) const {
    return LoadResolutionDependentRoomTexture<Sprite>(PathOf(cardId, &DravikRoomMetaData::m_roomImageName));
}

std::shared_ptr<Texture> RoomImagesController::LoadRoomMidnightOverlay(int cardId) const {
    return LoadResolutionDependentRoomTexture<Texture>(PathOf(cardId, &DravikRoomMetaData::m_roomNightImageName));
}

std::shared_ptr<Sprite> RoomImagesController::LoadStairsBackground(const std::string& path) const {
    return LoadResolutionDependentRoomTexture<Sprite>(path);
}

Ref<Object> RoomImagesController::LoadRoomBackgroundDetail(int cardId) const {
    return CustomTools::LoadAsset<Object>(PathOf(cardId, &DravikRoomMetaData::m_PFXPath));
}

// Reads the same field as LoadRoomBackground, but loads an object from it, and without adapting
// the path to the resolution.
Ref<Object> RoomImagesController::LoadAccusationRoomBackgroundDetail(int cardId) const {
    return CustomTools::LoadAsset<Object>(PathOf(cardId, &DravikRoomMetaData::m_roomImageName));
}

// Shared by all blurs, so "_Parameter" holds whatever the last pass set and has to be set anew
// before use.
Material& RoomImagesController::m_BlurMaterial() {
    if (!m_Material)
        m_Material = Material::Create(m_BlurShader);
    return *m_Material;
}

std::shared_ptr<RenderTexture> RoomImagesController::CreateBlurredTexture(Texture& source) {
    // Each shift halves the size: 1024 becomes 256 at the default of 2. The lower bound of 1 keeps
    // a tiny picture from shrinking to nothing, as 3 >> 2 would.
    const int width = std::max(source.Width() >> m_Downsample, 1);
    const int height = std::max(source.Height() >> m_Downsample, 1);
    // Scaled down with the picture, to cover a similar share of it: 3 / 4 = 0.75 at the defaults.
    const float spread = m_BlurSize / static_cast<float>(1 << m_Downsample);
    Material& material = m_BlurMaterial();
    const auto setSpread = [&](float amount) { material.SetVector("_Parameter", {amount, -amount, 0, 0}); };

    // Changes the caller's texture, and the setting stays after the call.
    source.filter = Texture::Filter::Bilinear;
    const auto blurred = RenderTexture::Create(width, height);
    // A pass cannot read the texture it writes to, so the two directions alternate between two
    // targets.
    const auto halfway = RenderTexture::Create(width, height);
    setSpread(spread);
    blurred->Blit(source, &material, kDownsample);
    // Each round ends in `blurred`, which is why that one is returned. The defaults give spreads
    // of 0.75 and 1.75; with no rounds the result is just the shrunken picture.
    for (int round = 0; round < m_BlurIterations; ++round) {
        setSpread(spread + static_cast<float>(round));
        halfway->Blit(*blurred, &material, kBlurDown);
        blurred->Blit(*halfway, &material, kBlurAcross);
    }
    return blurred;
}

std::shared_ptr<Sprite> RoomImagesController::CreateBlurredSprite(const Sprite& nonBlurred) {
    return Sprite::Create(CreateBlurredTexture(*nonBlurred.GetTexture()));
}

} // namespace KVB::Dravik
