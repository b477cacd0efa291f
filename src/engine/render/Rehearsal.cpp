#include "engine/render/gpu/Program.h"
#include "engine/render/passes/Renderer.h"
#include "engine/scene/Component.h"

namespace Engine {
namespace {

constexpr int kStageSide = 8;
constexpr int kMostPasses = 3;

using MaterialPtr = std::shared_ptr<Material>;

std::shared_ptr<RenderTexture> Stage() {
    return RenderTexture::Create(kStageSide, kStageSide);
}

std::shared_ptr<Texture> Swatch(glm::ivec2 size, uint8_t alpha) {
    return Texture::FromBitmap(Bitmap(size.x, size.y, {0, 0, 0, alpha}));
}

void RehearseWidget(const std::function<void(WidgetBatch&)>& gather) {
    Renderer::Current()->WhenIdle([=] { Renderer::Current()->DrawWidgets(*Stage(), gather); });
}

void RehearsePicture(std::shared_ptr<Texture> texture, MaterialPtr material = nullptr,
                     std::shared_ptr<Sprite> mask = nullptr) {
    RehearseWidget([=](WidgetBatch& batch) {
        if (mask)
            batch.PushClip({0, 0, kStageSide, kStageSide}, mask.get());
        const WidgetBatch::Cuts whole{2, {0, kStageSide}, {0, 1}};
        batch.AddPicture(texture.get(), material.get(), whole, whole, texture ? kWhite : kWhite.WithAlpha(0.5f));
    });
}

/// A software renderer compiles a shader anew for each way of blending and sampling, when it first draws with it, and
/// a screen that brings many at once would stall. This draws its materials out of sight beforehand, one at a time.
class Rehearsal final : public Component {
public:
    static void Describe(Fields<Rehearsal>& fields) {
        fields.Add("pictures", &Rehearsal::m_Pictures);
        fields.Add("filters", &Rehearsal::m_Filters);
        fields.Add("surfaces", &Rehearsal::m_Surfaces);
    }

private:
    void OnCreated() override {
        if (!Renderer::Current())
            return;
        RehearsePlainWidgets();
        for (const MaterialPtr& material : m_Pictures)
            for (const uint8_t alpha : {255, 128})
                RehearsePicture(Swatch({3, 3}, alpha), material);
        for (const MaterialPtr& material : m_Filters)
            for (int pass = 0; pass < kMostPasses; ++pass)
                Renderer::Current()->WhenIdle([=] { Stage()->Blit(*Swatch({3, 3}, 255), material.get(), pass); });
        for (const MaterialPtr& material : m_Surfaces)
            if (material && material->shader)
                Renderer::Current()->WhenIdle([=] { Program::Use(*material->shader, {.material = material.get()}); });
        for (const bool multisampled : {false, true}) {
            Renderer::Current()->WhenIdle([=] { MeshPass::Rehearse(nullptr, multisampled); });
            for (const MaterialPtr& material : m_Surfaces)
                Renderer::Current()->WhenIdle([=] { MeshPass::Rehearse(material.get(), multisampled); });
        }
    }

    static void RehearsePlainWidgets() {
        // The compiler itself wakes with the first shader.
        Renderer::Current()->WhenIdle([] { Program::Use(BuiltInShader("Widget")); });
        // It even tells the sides that are a power of two from the others.
        for (const glm::ivec2& size : {glm::ivec2(3, 3), {4, 4}, {3, 4}, {4, 3}})
            RehearsePicture(Swatch(size, 128));
        RehearsePicture(Swatch({3, 3}, 255));
        RehearsePicture(Swatch({3, 3}, 128), nullptr, Sprite::Create(Swatch({4, 4}, 128)));
        RehearsePicture(nullptr);
        RehearseWidget([](WidgetBatch& batch) {
            batch.AddText(TextLayout(Shape("D", {}), {.size = kStageSide}, Vec2(kStageSide)), Vec2(0), kWhite);
        });
    }

    std::vector<MaterialPtr> m_Pictures;
    std::vector<MaterialPtr> m_Filters;
    std::vector<MaterialPtr> m_Surfaces;
};

REGISTER_TYPE(Rehearsal);

} // namespace
} // namespace Engine
