#pragma once

#include "engine/render/Material.h"
#include "engine/render/gpu/GpuPicture.h"

#include <span>

namespace Engine {

/// What a draw asks of a shader.
struct ShaderInputs {
    const Material* material = nullptr;
    /// Stands in for the material's "_MainTex".
    std::optional<TextureView> mainTexture;
    /// For a flat picture, the width that the material's textures have on the target; 0 for a mesh.
    float flatWidth = 0;
    int pass = 0;
    int lamps = 0;
    bool shadows = false;
    bool masked = false;
};

/// One compiled variant of a shader. A software renderer pays for both sides of every branch, so shaders are
/// specialised by the preprocessor, and each variant is compiled when first used.
class Program {
public:
    /// Makes the fitting variant current and sets its properties. One that does not compile is logged once, and
    /// draws nothing.
    static Program& Use(const Shader& shader, const ShaderInputs& inputs = {});

    /// `name` must be a literal. A uniform that the variant lacks is ignored.
    void Set(const char* name, float value);
    void Set(const char* name, Vec2 value);
    void Set(const char* name, Vec3 value);
    void Set(const char* name, Vec4 value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const Mat4& value);
    void Set(const char* name, std::span<const Vec4> values);
    /// For the engine's own texture: the mask or the shadow map.
    void Set(const char* name, TextureView texture);

private:
    struct Property {
        int id;
        int location;
        unsigned type;
    };

    void Link(const Shader& shader, const std::string& defines);
    void SetProperties(const ShaderInputs& inputs);
    int LocationOf(const char* name);

    GpuHandle m_Handle;
    bool m_IsBroken = false;
    std::vector<Property> m_Properties;
    std::vector<std::pair<const char*, int>> m_Locations;
};

/// A shader that the engine itself draws with; throws if the content lacks it.
const Shader& BuiltInShader(const std::string& path);

/// Sets how the following draws combine with the target.
void SetBlend(Material::Blend blend);

/// Draws and counts. Vertex arrays and programs are the caller's business.
namespace DrawCalls {

/// Triangles from the bound 32-bit index buffer.
void Indexed(size_t first, size_t count);
/// The whole viewport, for a shader that includes "Blit".
void FillViewport();
/// The count since the last call.
int TakeCount();

} // namespace DrawCalls

} // namespace Engine
