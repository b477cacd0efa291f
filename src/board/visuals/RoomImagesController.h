#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "kit/CustomTools.h"
#include "kit/Kit.h"

namespace KVB::Dravik {

/// Loads the pictures of the active board's rooms by card id, and blurs them. Whatever is missing is none.
class RoomImagesController final : public Component {
public:
    static void Describe(Fields<RoomImagesController>& fields);

    /// `T` is `Sprite` or `Texture`.
    template <class T>
    static std::shared_ptr<T> LoadResolutionDependentRoomTexture(const std::string& assetName) {
        return Resources::Load<T>(CustomTools::ModifyPathForResourcesLoading(assetName));
    }

    std::shared_ptr<Sprite> LoadRoomBackground(int cardId) const;
    std::shared_ptr<Texture> LoadRoomMidnightOverlay(int cardId) const;
    std::shared_ptr<Sprite> LoadStairsBackground(const std::string& path) const;
    /// Templates, to be cloned.
    Ref<Object> LoadRoomBackgroundDetail(int cardId) const;
    Ref<Object> LoadAccusationRoomBackgroundDetail(int cardId) const;

    Material& m_BlurMaterial();
    /// A smaller, blurred copy.
    std::shared_ptr<RenderTexture> CreateBlurredTexture(Texture& source);
    std::shared_ptr<Sprite> CreateBlurredSprite(const Sprite& nonBlurred);

private:
    std::shared_ptr<Shader> m_BlurShader;
    /// How often the picture is halved.
    int m_Downsample = 2;
    float m_BlurSize = 3;
    int m_BlurIterations = 2;
    bool _deviceSupportsHighResImages = true;
    std::shared_ptr<Material> m_Material;
};

} // namespace KVB::Dravik
