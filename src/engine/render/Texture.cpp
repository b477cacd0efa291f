/*
 * Makes textures, render targets and sprites from files, bitmaps or bytes, and draws one texture
 * into another through a shader. A Texture holds the size and leaves the pixels to its GpuPicture,
 * which decodes and uploads them on demand, so loading needs no graphics context. Without a
 * context, Prefetch and Blit do nothing.
 */
#include "engine/render/Texture.h"

#include "engine/core/Paths.h"
#include "engine/render/gpu/Program.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>

namespace Engine {
namespace {

std::filesystem::path BakedFile(const std::string& path, std::string_view extension) {
    return Paths::Baked() / "art" / (path + std::string(extension));
}

} // namespace

Texture::Texture() : Texture(0, 0, std::make_unique<GpuPicture>(Bitmap())) {}

Texture::Texture(int width, int height, std::unique_ptr<GpuPicture> gpu)
    : m_Width(width), m_Height(height), m_Gpu(std::move(gpu)) {}

// Defined here, where GpuPicture is a complete type, because the unique_ptr needs that to delete
// it.
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::LoadResource(const std::string& path) {
    const std::filesystem::path file = BakedFile(path, ".png");
    int width = 0;
    int height = 0;
    // Reads just the header, so the size is known while decoding waits. A missing or unreadable
    // file gives null.
    if (!stbi_info(file.c_str(), &width, &height, nullptr))
        return nullptr;
    std::shared_ptr<Texture> texture(new Texture(width, height, std::make_unique<GpuPicture>(file, width, height)));
    texture->repeats = texture->mipmaps = true;
    return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
    // Both sizes are taken before the move below, as the order in which arguments are evaluated is
    // not fixed.
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    return std::shared_ptr<Texture>(new Texture(width, height, std::make_unique<GpuPicture>(std::move(bitmap))));
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
    std::optional<Bitmap> bitmap = Bitmap::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    return bitmap ? FromBitmap(std::move(*bitmap)) : nullptr;
}

void Texture::Prefetch() const {
    if (GpuContext::Exists())
        m_Gpu->Prefetch();
}

Bitmap Texture::ReadPixels() const {
    return m_Gpu->Read();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    // A texture without area could not get storage.
    return std::make_shared<RenderTexture>(std::max(width, 1), std::max(height, 1));
}

RenderTexture::RenderTexture(int width, int height)
    : Texture(width, height, std::make_unique<GpuPicture>(width, height)) {}

void RenderTexture::Blit(const Texture& source, const Material* material, int pass) {
    if (!GpuContext::Exists())
        return;
    // One bilinear tap averages two texels each way, so the source may be twice as fine as the target.
    const float flatWidth = 2 * Size().x;
    // A source 400 wide drawn into 100 gives 2 * 100 / 400 = 0.5 pixels per texel, so Flat picks
    // the level 200 wide and the filter does the last halving. The lower bound keeps an empty
    // source from dividing by zero.
    const TextureView view = FlatView(source, flatWidth / std::max(source.Size().x, 1.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, Gpu().Framebuffer());
    glViewport(0, 0, Width(), Height());
    const Material::Blend blend = material ? material->blend : Material::Blend::Opaque;
    SetBlend(blend);
    const Shader& shader = material && material->shader ? *material->shader : BuiltInShader("Copy");
    Program::Use(shader, {.material = material, .mainTexture = view, .flatWidth = flatWidth, .pass = pass})
        .Set("u_PixelSize", 1.0f / Size());
    DrawCalls::FillViewport();
    Gpu().MarkChanged();
    // A blurred backdrop then hides what lies below it, as the sharp one does.
    Gpu().SetOpaque(blend == Material::Blend::Opaque && source.Gpu().IsOpaque());
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path) {
    std::shared_ptr<Sprite> sprite = Create(Resources::Load<Texture>(path));
    // A missing texture leaves the sprite null, and without a sidecar the slice stays 0.
    if (const std::filesystem::path sidecar = BakedFile(path, ".json"); sprite && std::filesystem::exists(sidecar))
        sprite->m_Slice = ValueOr(DataNode::Load(sidecar), "slice", Vec4(0));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::optional<Rect> area, Vec4 slice) {
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // Reads the texture's size, so it must come before the move below.
    sprite->m_Area = area.value_or(Rect{0, 0, texture->Size().x, texture->Size().y});
    sprite->m_Slice = slice;
    sprite->m_Texture = std::move(texture);
    return sprite;
}

} // namespace Engine
