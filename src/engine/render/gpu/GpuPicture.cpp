/*
 * Keeps pictures in graphics memory at several levels, each half the size of the one before. Flat
 * chooses the level that suits the size on screen, then takes a prefetched picture, a finer level
 * already held or a fresh decode, and shrinks it step by step. Decode makes no graphics calls and
 * can run on another thread, while Upload needs the current context. When pictures from files take
 * too much memory, EndFrame drops the levels of those drawn longest ago, and the next draw decodes
 * them again.
 */
#include "engine/render/gpu/GpuPicture.h"

#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

constexpr int kInkSquare = 16;
constexpr int kUploadUnit = 15;
constexpr size_t kMemoryBudget = 40 << 20;
/// A picture that grows for a moment, as a popping button does, is not decoded again for that.
constexpr float kToleratedMagnification = 1.3f;

int64_t s_Frame = 0;

std::vector<GpuPicture*>& FromFiles() {
    // Never freed: assets that are released at exit still leave it.
    static auto* s_Pictures = new std::vector<GpuPicture*>;
    return *s_Pictures;
}

/// Binds a new framebuffer around a texture.
GpuHandle NewFramebuffer(GLenum binding, unsigned texture) {
    GpuHandle framebuffer(GpuHandle::Kind::Framebuffer);
    glBindFramebuffer(binding, framebuffer.Name());
    glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

/// A picture may be needed in the middle of a pass, which must not notice the work on it.
class TargetKeeper {
public:
    // The member's initialiser has read the scissor state before this turns it off. A scissor
    // would clip the blits and clears done meanwhile.
    TargetKeeper() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_Framebuffer);
        glDisable(GL_SCISSOR_TEST);
    }

    ~TargetKeeper() {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        if (m_WasScissored)
            glEnable(GL_SCISSOR_TEST);
    }

private:
    GLint m_Framebuffer = 0;
    bool m_WasScissored = glIsEnabled(GL_SCISSOR_TEST);
};

} // namespace

void TextureView::Bind(int unit) const {
    static std::array<GpuHandle, 16> s_Samplers;
    // There is one sampler for each mix of the four flags: repeats and mipmaps give 2 + 4 = 6. A
    // sampler overrules the texture's own settings, so one texture can be read in several ways.
    GpuHandle& sampler = s_Samplers[nearest | repeats << 1 | mipmaps << 2 | compares << 3];
    if (!sampler) {
        sampler = GpuHandle(GpuHandle::Kind::Sampler);
        const auto set = [&](GLenum what, GLint value) { glSamplerParameteri(sampler.Name(), what, value); };
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        set(GL_TEXTURE_MAG_FILTER, filter);
        // Blending two mipmaps would double what a software renderer spends on a floor.
        set(GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
        set(GL_TEXTURE_WRAP_S, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        set(GL_TEXTURE_WRAP_T, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        set(GL_TEXTURE_COMPARE_MODE, compares ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
    glBindSampler(unit, sampler.Name());
}

TextureView FlatView(const Texture& texture, float pixelsPerTexel) {
    const bool nearest = texture.filter == Texture::Filter::Nearest;
    // Nearest filtering asks for 1, which picks level 0, as a reduced level would have mixed the
    // texels already.
    return {.name = texture.Gpu().Flat(nearest ? 1 : pixelsPerTexel),
            .revision = texture.Gpu().Revision(),
            .nearest = nearest};
}

TextureView SurfaceView(const Texture& texture) {
    return {.name = texture.mipmaps ? texture.Gpu().Mipmapped() : texture.Gpu().Flat(1),
            .nearest = texture.filter == Texture::Filter::Nearest,
            .repeats = texture.repeats,
            .mipmaps = texture.mipmaps};
}

TextureView WhiteView() {
    // Not a power of two, so that in a rehearsal it stands for a picture that is made while the game runs.
    static GpuPicture s_White(Bitmap(3, 3, {255, 255, 255, 255}));
    return {.name = s_White.Flat(1)};
}

void BindForUpload(unsigned texture) {
    // Leaves textures bound to other units in place. This unit stays active afterwards, so code
    // that binds a texture has to choose its own.
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

GpuHandle NewTexture(unsigned format, int width, int height) {
    GpuHandle texture(GpuHandle::Kind::Texture);
    BindForUpload(texture.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    return texture;
}

GpuPicture::GpuPicture(std::filesystem::path file, int width, int height)
    : m_File(std::move(file)), m_Size(width, height) {
    // Only pictures from files are listed and so evicted: they can be decoded again, while what
    // was drawn into a target would be lost.
    FromFiles().push_back(this);
}

GpuPicture::GpuPicture(Bitmap bitmap) : m_Bitmap(std::move(bitmap)), m_Size(m_Bitmap->Width(), m_Bitmap->Height()) {}

GpuPicture::GpuPicture(int width, int height) : m_Size(width, height) {}

GpuPicture::~GpuPicture() {
    if (!m_File.empty())
        std::erase(FromFiles(), this);
}

void GpuPicture::EndFrame() {
    size_t total = 0;
    for (const GpuPicture* picture : FromFiles())
        total += picture->Bytes();
    // Puts those drawn longest ago first. With 50 MiB held and 12 in the first, dropping it leaves
    // 38, and the loop ends. Pictures drawn in this frame stay, even beyond the budget.
    if (total > kMemoryBudget)
        std::ranges::sort(FromFiles(), {}, &GpuPicture::m_LastDrawn);
    for (GpuPicture* picture : FromFiles()) {
        if (total <= kMemoryBudget || picture->m_LastDrawn == s_Frame)
            break;
        total -= picture->Bytes();
        picture->m_Levels = {};
    }
    ++s_Frame;
}

size_t GpuPicture::Bytes() const {
    size_t bytes = 0;
    for (int level = 0; level < kLevels; ++level)
        bytes += m_Levels[level] ? sizeof(Pixel) * SizeAt(level).x * SizeAt(level).y : 0;
    return bytes;
}

glm::ivec2 GpuPicture::SizeAt(int level) const {
    // Rounds up, so that no edge is lost: a side of 5 gives 3 at level 1 and 2 at level 2.
    return glm::max((m_Size + (1 << level) - 1) >> level, 1);
}

int GpuPicture::ScreenLevel() const {
    // At 0.5 pixels per unit, log2(1.02 / 0.5) is 1.03 and gives level 1. The extra 2 percent lets
    // a scale of 0.505 pass as well. Without a file, work starts from the full size.
    return m_File.empty() ? 0 : std::clamp(static_cast<int>(std::log2(1.02f / Screen::PixelsPerCanvasUnit())), 0, 2);
}

void GpuPicture::Ink::Add(const Bitmap& band, int top) {
    for (int y = 0; y < band.Height(); ++y) {
        // Squares count from the bottom, as texture coordinates do: a pixel row at height 40 falls
        // into row 40 / 16 = 2.
        uint8_t* square = &squares[(top - y) / kInkSquare * columns];
        const Pixel* row = &band.At(0, y);
        uint8_t everywhere = 255;
        for (int from = 0, width = band.Width(); from < width; from += kInkSquare) {
            uint8_t anywhere = 0;
            for (int x = from, to = std::min(from + kInkSquare, width); x < to; ++x) {
                anywhere |= row[x].a;
                everywhere &= row[x].a;
            }
            *square++ |= anywhere;
        }
        isOpaque &= everywhere == 255;
    }
}

GpuPicture::Decoded GpuPicture::Decode(int level) const {
    // A band stays in the processor's cache from the file to its place in the picture.
    constexpr int kBandRows = 1 << (kLevels - 1);
    std::optional<PngReader> file;
    if (!m_Bitmap)
        file.emplace(m_File);
    const glm::ivec2 size = SizeAt(level), squares = (m_Size + kInkSquare - 1) / kInkSquare;
    Decoded decoded{
        Bitmap(size.x, size.y), {m_Size.y > 0, squares.x, std::vector<uint8_t>(squares.x * squares.y)}, level};

    // The result holds the bottom row first, so y counts down as the bands go down the file. A
    // full band's height is a multiple of 2 to the level, so halving does not cut across bands;
    // the last may be shorter.
    for (int top = 0, y = size.y; top < m_Size.y; top += kBandRows) {
        Bitmap band(m_Size.x, std::min(kBandRows, m_Size.y - top));
        if (m_Bitmap)
            std::copy_n(&m_Bitmap->At(0, top), band.Pixels().size(), band.Pixels().data());
        else if (!file->Read(band))
            return {.level = level};
        decoded.ink.Add(band, m_Size.y - 1 - top);
        // Covers the bands so far. While they are opaque, premultiplying would change nothing, so
        // the earlier ones need no second look.
        if (!decoded.ink.isOpaque)
            band.Premultiply();
        for (int i = 0; i < level; ++i)
            band = band.Halved();
        for (int row = 0; row < band.Height(); ++row)
            std::copy_n(&band.At(0, row), size.x, &decoded.pixels.At(0, --y));
    }
    // Without squares, InkWithin returns its area unchanged.
    if (decoded.ink.isOpaque)
        decoded.ink.squares.clear();
    return decoded;
}

void GpuPicture::Prefetch() {
    if (!m_File.empty() && !m_Decoding.valid() && Bytes() == 0)
        m_Decoding = std::async(std::launch::async, &GpuPicture::Decode, this, ScreenLevel());
}

void GpuPicture::Upload(Decoded decoded) {
    const glm::ivec2 size = SizeAt(decoded.level);
    // A failed decode brings an empty bitmap, whose size does not match. One of the right size
    // takes its place, so the level counts as held and is not decoded anew at the next draw.
    if (decoded.pixels.Width() != size.x || decoded.pixels.Height() != size.y) {
        if (!m_File.empty())
            Log::Error("{}: the picture is damaged", m_File.string());
        decoded = {Bitmap(size.x, size.y), {}, decoded.level};
    }
    m_Levels[decoded.level] = GpuHandle(GpuHandle::Kind::Texture);
    BindForUpload(m_Levels[decoded.level].Name());
    // Unlike the one-level storage of NewTexture, this leaves room for glGenerateMipmap to add
    // levels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 decoded.pixels.Pixels().data());
    m_Ink = std::move(decoded.ink);
    // A new level 0 has no mipmaps yet.
    m_HasMipmaps &= decoded.level != 0;
}

void GpuPicture::Reduce(int from) {
    // Declared first and so destroyed last: it binds the caller's framebuffer again after the two
    // made here are deleted.
    const TargetKeeper keeper;
    const glm::ivec2 large = SizeAt(from), small = SizeAt(from + 1);
    m_Levels[from + 1] = NewTexture(GL_RGBA8, small.x, small.y);
    const GpuHandle source = NewFramebuffer(GL_READ_FRAMEBUFFER, m_Levels[from].Name());
    const GpuHandle target = NewFramebuffer(GL_DRAW_FRAMEBUFFER, m_Levels[from + 1].Name());
    glBlitFramebuffer(0, 0, large.x, large.y, 0, 0, small.x, small.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

unsigned GpuPicture::Flat(float pixelsPerTexel) {
    m_LastDrawn = s_Frame;
    if (IsTarget()) {
        Framebuffer();
        return m_Levels[0].Name();
    }
    if (m_Decoding.valid())
        Upload(m_Decoding.get());

    const auto levelAt = [&](float magnification) {
        return static_cast<int>(
            std::clamp(std::log2(magnification / std::max(pixelsPerTexel, 1e-3f)), 0.0f, kLevels - 1.0f));
    };
    // At 0.6 pixels per texel, log2(1.02 / 0.6) gives level 0 and log2(1.3 / 0.6) level 1. The
    // coarser one, slightly magnified, is taken only as far as ScreenLevel allows: with 1 it is
    // level 1, with 0 level 0.
    const int level = std::max(levelAt(1.02f), std::min(levelAt(kToleratedMagnification), ScreenLevel()));
    int source = level;
    while (source >= 0 && !m_Levels[source])
        --source;
    // Decodes no coarser than ScreenLevel, which leaves a finer level for a larger draw: if level
    // 2 is wanted and ScreenLevel is 1, it decodes level 1 and reduces that once.
    if (source < 0)
        Upload(Decode(source = std::min(level, ScreenLevel())));
    for (; source < level; ++source)
        Reduce(source);
    return m_Levels[level].Name();
}

unsigned GpuPicture::Mipmapped() {
    // Comes first, as it may upload a new level 0 and so clear the flag. The 1 makes it pick level
    // 0.
    const unsigned texture = Flat(1);
    if (!std::exchange(m_HasMipmaps, true)) {
        BindForUpload(texture);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return texture;
}

unsigned GpuPicture::Framebuffer() {
    // Made at first use, and again once its context is gone. New storage has undefined content,
    // hence the clear, and the keeper lifts any scissor that would limit it.
    if (!m_Framebuffer) {
        const TargetKeeper keeper;
        m_Levels[0] = NewTexture(GL_RGBA8, SizeAt(0).x, SizeAt(0).y);
        m_Framebuffer = NewFramebuffer(GL_FRAMEBUFFER, m_Levels[0].Name());
        const GLfloat clear[4] = {};
        glClearBufferfv(GL_COLOR, 0, clear);
    }
    return m_Framebuffer.Name();
}

Bitmap GpuPicture::Read() {
    if (m_Bitmap)
        return *m_Bitmap;
    if (!GpuContext::Exists())
        return {};
    if (!IsTarget())
        return Bitmap::Read(m_File).value_or(Bitmap());
    Bitmap bitmap(m_Size.x, m_Size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer());
    glReadPixels(0, 0, m_Size.x, m_Size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    // The rows arrive bottom first and with alpha multiplied in; both are undone to match what a
    // bitmap or file gives.
    bitmap.FlipRows();
    bitmap.Unpremultiply();
    return bitmap;
}

Rect GpuPicture::InkWithin(const Rect& area) const {
    // An opaque picture, or one not uploaded yet, has no squares, so nothing can be cut off.
    if (m_Ink.squares.empty() || area.width <= 0 || area.height <= 0)
        return area;
    // Filtering spreads ink a little beyond its squares.
    constexpr float kSpread = 0.25f;
    const Vec2 toSquares = Vec2(m_Size) / float{kInkSquare};
    const glm::ivec2 limit(m_Ink.columns - 1, std::ssize(m_Ink.squares) / m_Ink.columns - 1);
    const glm::ivec2 first = glm::clamp(glm::ivec2(area.Min() * toSquares), glm::ivec2(0), limit);
    // The 0.01 keeps an edge on a border from taking in the next square: in a picture 64 wide,
    // 0.25 to 0.75 covers squares 1 and 2.
    const glm::ivec2 last = glm::clamp(glm::ivec2(area.Max() * toSquares - 0.01f), glm::ivec2(0), limit);

    // Starts inside out, so that max stays below min if no square has ink.
    glm::ivec2 min = last + 1, max = first - 1;
    for (int y = first.y; y <= last.y; ++y) {
        const uint8_t* row = &m_Ink.squares[y * m_Ink.columns];
        int left = first.x, right = last.x;
        while (left <= right && !row[left])
            ++left;
        while (left < right && !row[right])
            --right;
        if (left <= right) {
            min = glm::min(min, {left, y});
            max = glm::max(max, {right, y});
        }
    }
    if (max.y < min.y)
        return {};
    // In that example, ink in square 2 alone runs from 1.75 / 4 = 0.4375 to 3.25 / 4 = 0.8125,
    // which the area cuts to 0.75.
    const Vec2 from = glm::max((Vec2(min) - kSpread) / toSquares, area.Min());
    const Vec2 to = glm::min((Vec2(max) + 1.0f + kSpread) / toSquares, area.Max());
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

} // namespace Engine
