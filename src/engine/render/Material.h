#pragma once

#include "engine/render/Fingerprint.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

/// Names a material property, by its name or by the id from `Shader::PropertyToId`.
struct PropertyKey {
    PropertyKey(int id) : id(id) {}
    PropertyKey(const char* name) : id(Shader::PropertyToId(name)) {}
    PropertyKey(const std::string& name) : id(Shader::PropertyToId(name)) {}

    int id;
};

/// A shader with values for its properties, the uniforms whose names begin with an underscore. A property that was
/// never set reads as zero; "_Color" and textures read as white.
class Material final : public Asset {
public:
    /// On a widget, `Opaque` blends wherever its picture or colour is not opaque.
    enum class Blend { Opaque, Alpha, Additive, Multiply };

    static void Describe(Fields<Material>& fields);
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
    static std::shared_ptr<Material> Create(std::string_view shaderPath = "Lit");

    /// An independent material with the same values.
    std::shared_ptr<Material> Copy() const;
    /// The material in `slot`, first replaced by a copy if anyone else may use it, or by a new one if there is none.
    static Material& Own(std::shared_ptr<Material>& slot, std::string_view shaderPath);

    /// Changes whenever what the material draws may.
    Fingerprint Look() const;

    bool Has(PropertyKey key) const;
    float GetFloat(PropertyKey key) const { return GetVector(key).x; }
    Vec4 GetVector(PropertyKey key) const;
    Color GetColor(PropertyKey key) const { return Color::FromVec4(GetVector(key)); }
    std::shared_ptr<Texture> GetTexture(PropertyKey key) const;

    void SetFloat(PropertyKey key, float value) { SetVector(key, Vec4(value)); }
    void SetVector(PropertyKey key, Vec4 value) { m_Numbers[key.id] = value; }
    void SetColor(PropertyKey key, Color value) { SetVector(key, value.ToVec4()); }
    void SetTexture(PropertyKey key, std::shared_ptr<Texture> texture);
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    /// A texture's scale and offset are the property "<texture>_ST".
    void SetTextureOffset(const std::string& texture, Vec2 offset);

    /// With none, "Lit" on a mesh and "Widget" on an image.
    std::shared_ptr<Shader> shader;
    Blend blend = Blend::Opaque;
    bool twoSided = false;
    bool depthTest = true;
    /// By default only opaque materials write depth.
    std::optional<bool> depthWrite;
    /// Pulls decals towards the camera, so that they do not flicker on the floor.
    bool decal = false;
    /// Among opaque materials, and among blended ones, a lower order is drawn first.
    int order = 0;

private:
    void ReadProperties(const DataNode& properties);

    std::map<int, Vec4> m_Numbers;
    std::map<int, std::shared_ptr<Texture>> m_Textures;
};

} // namespace Engine
