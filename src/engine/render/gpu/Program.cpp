/*
 * Compiles shaders into variants fitted to a draw and feeds them their uniforms. Program::Use
 * surveys a source once, reduces the inputs to a key of what that source mentions, links the
 * variant on its first use and makes it current. It also fills the uniforms that begin with an
 * underscore from the material. The caller sets the others through Set, which acts on the current
 * program and so must follow Use. SetBlend and DrawCalls work on the graphics context whatever the
 * variant.
 */
#include "engine/render/gpu/Program.h"

#include <GLES3/gl3.h>

#include <cctype>

namespace Engine {

struct Shader::Variants {
    /// The properties that the source asks about with HAS_Name.
    std::vector<int> switches;
    // Found by a plain text search, so a mention in a comment counts too and costs no more than
    // needless variants.
    bool hasPasses = false;
    bool hasLamps = false;
    bool hasShadows = false;
    // Keyed by pass, lamps, shadows, masked and the bits of the switches. A map does not move its
    // elements, so a reference from Use outlives later insertions.
    std::map<std::tuple<int, int, bool, bool, uint64_t>, Program> programs;
};

namespace {

// Material textures take the units from 1 up, so that setting the engine's own texture displaces
// none of them.
constexpr int kEngineTextureUnit = 0;

int s_DrawCalls = 0;

std::shared_ptr<Shader::Variants> Survey(const std::string& source) {
    auto variants = std::make_shared<Shader::Variants>();
    for (size_t at = source.find("HAS_"); at != std::string::npos; at = source.find("HAS_", at)) {
        // Skips "HAS" but keeps the underscore, which belongs to the property's name: HAS_MainTex
        // gives "_MainTex". At the end of the source the loop stops at the terminating zero.
        const size_t name = at += 3;
        while (std::isalnum(static_cast<unsigned char>(source[at])) || source[at] == '_')
            ++at;
        const int id = Shader::PropertyToId(source.substr(name, at - name));
        if (std::ranges::count(variants->switches, id) == 0)
            variants->switches.push_back(id);
    }
    variants->hasPasses = source.find("PASS") != std::string::npos;
    variants->hasLamps = source.find("LAMPS") != std::string::npos;
    variants->hasShadows = source.find("SHADOWS") != std::string::npos;
    return variants;
}

int MainTextureId() {
    static const int s_Id = Shader::PropertyToId("_MainTex");
    return s_Id;
}

void Attach(GLuint program, GLenum stage, const std::string& defines, const std::string& source) {
    const std::string text = fmt::format("#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n"
                                         "precision highp sampler2DShadow;\n#define VERTEX {:d}\n{}#line 1\n{}",
                                         stage == GL_VERTEX_SHADER, defines, source);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion and goes with its program, so this can come
    // before the throw.
    glDeleteShader(shader);
    if (!compiled)
        throw ContentError(log.data());
}

} // namespace

Program& Program::Use(const Shader& shader, const ShaderInputs& inputs) {
    if (!shader.variants)
        shader.variants = Survey(shader.Source());
    Shader::Variants& variants = *shader.variants;

    const auto has = [&](int id) {
        return (id == MainTextureId() && inputs.mainTexture) || (inputs.material && inputs.material->Has(id));
    };
    // One bit per switch, the first found being the highest: with two switches of which only the
    // first is set, 0 becomes 1 and then 2.
    uint64_t switches = 0;
    for (const int id : variants.switches)
        switches = switches << 1 | has(id);
    // What the source does not mention becomes 0, so that draws differing only in that share a
    // variant.
    const int pass = variants.hasPasses ? inputs.pass : 0;
    const int lamps = variants.hasLamps ? inputs.lamps : 0;
    const bool shadows = variants.hasShadows && inputs.shadows;

    Program& program = variants.programs[{pass, lamps, shadows, inputs.masked, switches}];
    if (!program.m_Handle && !program.m_IsBroken) {
        std::string defines =
            fmt::format("#define PASS {}\n#define LAMPS {}\n#define SHADOWS {:d}\n#define MASKED {:d}\n", pass, lamps,
                        shadows, inputs.masked);
        for (const int id : variants.switches)
            defines += fmt::format("#define HAS{} {:d}\n", Shader::PropertyName(id), has(id));
        try {
            program.Link(shader, defines);
        } catch (const ContentError& error) {
            // Remembered, as the empty handle alone would have the variant compiled and logged
            // again at every draw.
            program.m_IsBroken = true;
            Log::Error("shaders/{}.glsl: {}", shader.Path(), error.what());
        }
    }
    glUseProgram(program.m_IsBroken ? 0 : program.m_Handle.Name());
    program.SetProperties(inputs);
    return program;
}

// The handle is taken over only at the end, so a throw leaves m_Handle empty and both lists
// cleared, and SetProperties then has nothing to set.
void Program::Link(const Shader& shader, const std::string& defines) {
    m_Properties.clear();
    m_Locations.clear();
    GpuHandle handle(GpuHandle::Kind::Program);
    Attach(handle.Name(), GL_VERTEX_SHADER, defines, shader.Source());
    Attach(handle.Name(), GL_FRAGMENT_SHADER, defines, shader.Source());
    glLinkProgram(handle.Name());
    GLint linked = 0;
    glGetProgramiv(handle.Name(), GL_LINK_STATUS, &linked);
    std::array<char, 1024> text{};
    if (!linked) {
        glGetProgramInfoLog(handle.Name(), text.size(), nullptr, text.data());
        throw ContentError(text.data());
    }

    GLint count = 0;
    glGetProgramiv(handle.Name(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(handle.Name(), i, text.size(), nullptr, &size, &type, text.data());
        if (text.front() == '_')
            m_Properties.push_back(
                {Shader::PropertyToId(text.data()), glGetUniformLocation(handle.Name(), text.data()), type});
    }
    m_Handle = std::move(handle);
}

void Program::SetProperties(const ShaderInputs& inputs) {
    static const auto s_Unset = std::make_shared<const Material>();
    const Material& material = inputs.material ? *inputs.material : *s_Unset;
    int unit = kEngineTextureUnit;
    for (const Property& property : m_Properties) {
        if (property.type == GL_SAMPLER_2D) {
            const std::shared_ptr<Texture> texture = material.GetTexture(property.id);
            TextureView view;
            // A flatWidth of 100 and a texture 400 wide make 0.25 pixels per texel. A sampler
            // without a texture gets the white view.
            if (property.id == MainTextureId() && inputs.mainTexture)
                view = *inputs.mainTexture;
            else if (texture && inputs.flatWidth > 0)
                view = FlatView(*texture, inputs.flatWidth / texture->Size().x);
            else
                view = texture ? SurfaceView(*texture) : WhiteView();
            view.Bind(++unit);
            glUniform1i(property.location, unit);
            continue;
        }
        const Vec4 value = material.GetVector(property.id);
        switch (property.type) {
        case GL_FLOAT: glUniform1f(property.location, value.x); break;
        case GL_FLOAT_VEC2: glUniform2fv(property.location, 1, &value.x); break;
        case GL_FLOAT_VEC3: glUniform3fv(property.location, 1, &value.x); break;
        case GL_FLOAT_VEC4: glUniform4fv(property.location, 1, &value.x); break;
        }
    }
}

// Compares pointers and not text, which is why names must be literals: a buffer refilled with
// another name would find the old location. The same text at two addresses merely takes two
// entries.
int Program::LocationOf(const char* name) {
    for (const auto& [known, location] : m_Locations) {
        if (known == name)
            return location;
    }
    return m_Locations.emplace_back(name, m_IsBroken ? -1 : glGetUniformLocation(m_Handle.Name(), name)).second;
}

void Program::Set(const char* name, float value) {
    glUniform1f(LocationOf(name), value);
}

void Program::Set(const char* name, Vec2 value) {
    glUniform2fv(LocationOf(name), 1, &value.x);
}

void Program::Set(const char* name, Vec3 value) {
    glUniform3fv(LocationOf(name), 1, &value.x);
}

void Program::Set(const char* name, Vec4 value) {
    glUniform4fv(LocationOf(name), 1, &value.x);
}

void Program::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(LocationOf(name), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* name, const Mat4& value) {
    glUniformMatrix4fv(LocationOf(name), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* name, std::span<const Vec4> values) {
    if (!values.empty())
        glUniform4fv(LocationOf(name), static_cast<GLsizei>(values.size()), &values.front().x);
}

void Program::Set(const char* name, TextureView texture) {
    texture.Bind(kEngineTextureUnit);
    glUniform1i(LocationOf(name), kEngineTextureUnit);
}

const Shader& BuiltInShader(const std::string& path) {
    const std::shared_ptr<Shader> shader = Shader::LoadResource(path);
    if (!shader)
        throw ContentError(fmt::format("shaders/{}.glsl: there is no such file", path));
    return *shader;
}

// Colours have their alpha multiplied in, so the usual blend takes the source as it is. The other
// two blends keep the target's alpha. With Multiply, 0.5 at alpha 1 over 0.8 makes 0.4, and a
// clear source leaves 0.8.
void SetBlend(Material::Blend blend) {
    (blend == Material::Blend::Opaque ? glDisable : glEnable)(GL_BLEND);
    if (blend == Material::Blend::Additive)
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    else if (blend == Material::Blend::Multiply)
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// `first` counts indices while the offset is in bytes: 6 becomes 24.
void DrawCalls::Indexed(size_t first, size_t count) {
    ++s_DrawCalls;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

// The corners have no vertex data, so the shader must place them by their number. The default
// vertex array stays bound, so a later Indexed needs its own bound again.
void DrawCalls::FillViewport() {
    ++s_DrawCalls;
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

int DrawCalls::TakeCount() {
    return std::exchange(s_DrawCalls, 0);
}

} // namespace Engine
