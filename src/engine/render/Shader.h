#pragma once

#include "engine/core/Fields.h"

namespace Engine {

/// The GLSL ES 3.0 source `content/shaders/<path>.glsl`, which holds both stages; see docs/engine.md.
class Shader final : public Asset {
public:
    static std::shared_ptr<Shader> LoadResource(const std::string& path);

    /// A number above 0 that stands for a property's name while the program runs.
    static int PropertyToId(std::string_view name);
    static const std::string& PropertyName(int id);

    /// With its includes expanded.
    const std::string& Source() const { return m_Source; }
    /// Whether it draws something else as time goes by.
    bool UsesTime() const { return m_UsesTime; }

    /// The compiled variants, which the renderer keeps here.
    struct Variants;
    mutable std::shared_ptr<Variants> variants;

private:
    std::string m_Source;
    bool m_UsesTime = false;
};

} // namespace Engine
