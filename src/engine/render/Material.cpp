/*
 * Stores a material's property values by id, numbers in one map and textures in another, and reads
 * them from data. Drawing code can compare `Look` results to notice a change, and `Own` gives a
 * caller a material to alter without touching one that is shared.
 */
#include "engine/render/Material.h"

#include "engine/core/Time.h"
#include "engine/render/gpu/GpuPicture.h"

namespace Engine {

REGISTER_TYPE(Material);

void Material::Describe(Fields<Material>& fields) {
    fields.Add("shader", &Material::shader);
    fields.Add("blend", &Material::blend);
    fields.Add("twoSided", &Material::twoSided);
    fields.Add("depthTest", &Material::depthTest);
    fields.Add("depthWrite", &Material::depthWrite);
    fields.Add("decal", &Material::decal);
    fields.Add("order", &Material::order);
    fields
        .Add(
            "properties", [](const Material&) { return DataNode(); }, &Material::ReadProperties)
        .Alias();
}

void Material::ReadProperties(const DataNode& properties) {
    for (const auto& [name, value] : properties.Members()) {
        if (!name.starts_with('_'))
            value.Fail("the name of a property begins with an underscore");
        if (value.IsNumber()) {
            SetFloat(name, value.AsFloat());
        } else if (value.IsArray()) {
            // Numbers left out keep these values: [1, 0.5] becomes (1, 0.5, 0, 1), opaque if read
            // as a colour.
            Vec4 numbers(0, 0, 0, 1);
            const std::vector<DataNode> items = value.Items();
            if (items.size() > 4)
                value.Fail("expected at most 4 numbers");
            for (int i = 0; i < std::ssize(items); ++i)
                numbers[i] = items[i].AsFloat();
            // A string with a slash, or one that loads as a texture, is a texture; the rest must
            // be colours. The slash test comes first, so a mistyped path is not taken for a
            // colour.
            SetVector(name, numbers);
        } else if (value.AsString().find('/') != std::string::npos || Resources::Load<Texture>(value.AsString())) {
            SetTexture(name, ValueOf<std::shared_ptr<Texture>>(value));
        } else {
            SetColor(name, ValueOf<Color>(value));
        }
    }
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
    std::shared_ptr<Material> material = Make<Material>();
    material->shader = std::move(shader);
    return material;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderPath) {
    std::shared_ptr<Shader> shader = Resources::Load<Shader>(shaderPath);
    if (!shader)
        throw ContentError(fmt::format("there is no shader \"{}\"", shaderPath));
    return Create(std::move(shader));
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy no longer stands for the loaded asset, so `Own` can hand it out again without
    // another copy.
    copy->SetPath({});
    return copy;
}

Material& Material::Own(std::shared_ptr<Material>& slot, std::string_view shaderPath) {
    // A path marks a loaded asset, which is copied even when this slot is its sole holder.
    if (!slot)
        slot = Create(shaderPath);
    else if (slot.use_count() > 1 || !slot->Path().empty())
        slot = slot->Copy();
    return *slot;
}

Fingerprint Material::Look() const {
    Fingerprint look;
    // Adds the depth setting in effect, so spelling out the default changes nothing. The maps run
    // in order of id, so the order in which properties were set does not matter either.
    look.Add(shader.get(), blend, twoSided, depthTest, depthWrite.value_or(blend == Blend::Opaque), decal, order);
    for (const auto& [id, value] : m_Numbers)
        look.Add(id, value);
    // No texture here is null, because `SetTexture` erases the entry instead.
    for (const auto& [id, texture] : m_Textures)
        look.Add(id, texture->Gpu().Revision(), texture->filter, texture->repeats, texture->mipmaps);
    return shader && shader->UsesTime() ? look.Add(Time::Now()) : look;
}

bool Material::Has(PropertyKey key) const {
    return m_Numbers.contains(key.id) || m_Textures.contains(key.id);
}

Vec4 Material::GetVector(PropertyKey key) const {
    if (const auto found = m_Numbers.find(key.id); found != m_Numbers.end())
        return found->second;
    // An unset "_ST" reads as scale 1 and offset 0, so the texture is not collapsed to a point.
    const std::string& name = Shader::PropertyName(key.id);
    return name == "_Color" ? Vec4(1) : name.ends_with("_ST") ? Vec4(1, 1, 0, 0) : Vec4(0);
}

std::shared_ptr<Texture> Material::GetTexture(PropertyKey key) const {
    const auto found = m_Textures.find(key.id);
    return found != m_Textures.end() ? found->second : nullptr;
}

void Material::SetTexture(PropertyKey key, std::shared_ptr<Texture> texture) {
    if (texture)
        m_Textures[key.id] = std::move(texture);
    else
        m_Textures.erase(key.id);
}

void Material::SetTextureOffset(const std::string& texture, Vec2 offset) {
    const PropertyKey key(texture + "_ST");
    // Keeps the scale in the first two numbers: an unset property with offset (0.5, 0) becomes (1,
    // 1, 0.5, 0).
    SetVector(key, Vec4(Vec2(GetVector(key)), offset));
}

} // namespace Engine
