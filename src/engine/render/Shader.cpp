/*
 * Loads shader sources with their includes pasted in, keeps them for the whole run, and gives
 * property names small numbers. LoadResource looks in its cache, then opens, expands and stores
 * the file. A missing file gives null and is not remembered, so a later call looks again.
 */
#include "engine/render/Shader.h"

#include "engine/core/Paths.h"

#include <deque>
#include <fstream>

namespace Engine {
namespace {

struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    // Indexed by id; the empty name takes 0, so ids start at 1. A deque keeps the references from
    // PropertyName valid while names are added, where a vector would move them.
    std::deque<std::string> names{""};
};

PropertyNames& Properties() {
    static PropertyNames s_Properties;
    return s_Properties;
}

std::ifstream Open(const std::string& path) {
    // A path that leads outside gives a stream that is not open, just like a missing file.
    return Paths::StaysInside(path) ? std::ifstream(Paths::Content() / "shaders" / (path + ".glsl")) : std::ifstream();
}

/// Included files include nothing themselves. The compiler's messages number them 1, and the shader itself 0.
std::string Expand(std::ifstream& file, const std::string& path) {
    constexpr std::string_view kInclude = "#include \"";
    std::string source;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (!line.starts_with(kInclude)) {
            source += line + '\n';
            continue;
        }
        const std::string name = line.substr(kInclude.size(), line.rfind('"') - kInclude.size());
        std::ifstream included = Open("include/" + name);
        if (!included.is_open())
            throw ContentError(fmt::format("shaders/{}.glsl: line {}: there is no include \"{}\"", path, number, name));
        source += fmt::format("#line 1 1\n{}\n#line {} 0\n", std::string(std::istreambuf_iterator<char>(included), {}),
                              number + 1);
    }
    return source;
}

} // namespace

std::shared_ptr<Shader> Shader::LoadResource(const std::string& path) {
    // Shaders are small to keep and slow to compile, so they outlast the scenes that use them.
    static std::map<std::string, std::shared_ptr<Shader>> s_Loaded;
    if (const auto loaded = s_Loaded.find(path); loaded != s_Loaded.end())
        return loaded->second;
    std::ifstream file = Open(path);
    if (!file.is_open())
        return nullptr;
    auto shader = std::make_shared<Shader>();
    shader->SetPath(path);
    shader->m_Source = Expand(file, path);
    // The first mention is the declaration.
    shader->m_UsesTime = shader->m_Source.find("u_Time") != shader->m_Source.rfind("u_Time");
    return s_Loaded[path] = shader;
}

int Shader::PropertyToId(std::string_view name) {
    PropertyNames& properties = Properties();
    if (const auto known = properties.ids.find(name); known != properties.ids.end())
        return known->second;
    properties.names.emplace_back(name);
    // The name is already in the list, so its index is the size less one: the first makes two
    // entries and gets 1.
    return properties.ids[std::string(name)] = static_cast<int>(properties.names.size()) - 1;
}

const std::string& Shader::PropertyName(int id) {
    return Properties().names.at(id);
}

} // namespace Engine
