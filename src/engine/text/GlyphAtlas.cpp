/*
 * Draws glyphs with FreeType, turns their coverage into signed distances and packs the results
 * into one square picture. Find picks a resolution and looks the glyph up; only a miss goes on to
 * Add, which calls Rasterise, reserves a cell, runs DistanceField and writes the bytes. Add also
 * widens the range of changed rows, which TakeChangedRows hands out and resets. Once a cell finds
 * no room the atlas counts as full until Clear starts the packing over.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

// Marks a cell with no known distance. It is finite, so the roots and differences taken later stay
// finite too.
constexpr float kFar = 1e9f;

/// Turns squared distances known at some cells of a line into squared distances to the nearest of them: the lower
/// envelope of one parabola per cell.
void SpreadAlong(std::vector<float>& grid, int first, int stride, int count) {
    // `apex` is the cell's place on the line, `height` its squared distance, and `from` the place
    // after which this parabola is the lowest.
    struct Parabola {
        float apex, height, from;
    };
    // Kept between calls to save allocations, so only one call may run at a time.
    static std::vector<Parabola> s_Envelope;
    s_Envelope.clear();
    for (int i = 0; i < count; ++i) {
        Parabola next{static_cast<float>(i), grid[first + i * stride], -kFar};
        if (next.height >= kFar)
            continue;
        for (; !s_Envelope.empty(); s_Envelope.pop_back()) {
            const Parabola& last = s_Envelope.back();
            // Where the two parabolas cross. With apexes 0 and 4 and heights 0 and 8 that is (8 /
            // 4 + 4) / 2 = 3. If the new one takes over before the last one even starts, the last
            // is nowhere lowest and is dropped.
            next.from = ((next.height - last.height) / (next.apex - last.apex) + next.apex + last.apex) / 2;
            if (next.from > last.from)
                break;
        }
        s_Envelope.push_back(next);
    }
    size_t lowest = 0;
    // Heights were copied into the envelope, so the grid can be overwritten in place. A line with
    // no known cell has an empty envelope and stays far.
    for (int i = 0; i < count && !s_Envelope.empty(); ++i) {
        const auto at = static_cast<float>(i);
        while (lowest + 1 < s_Envelope.size() && s_Envelope[lowest + 1].from < at)
            ++lowest;
        const Parabola& parabola = s_Envelope[lowest];
        grid[first + i * stride] = parabola.height + (at - parabola.apex) * (at - parabola.apex);
    }
}

/// Signed distances in pixels, positive inside, for a coverage bitmap with `margin` pixels added all round.
std::vector<float> DistanceField(const FT_Bitmap& bitmap, int margin) {
    const int width = static_cast<int>(bitmap.width) + 2 * margin;
    const int height = static_cast<int>(bitmap.rows) + 2 * margin;
    // Everything starts as paper, which is already right for the margin.
    std::vector<float> toInk(width * height, kFar);
    std::vector<float> toPaper(width * height, 0);
    for (int y = margin; y < height - margin; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            // The pitch is the step from row to row in bytes and may be more than the width.
            const uint8_t coverage = bitmap.buffer[(y - margin) * bitmap.pitch + x - margin];
            if (coverage == 0)
                continue;
            // A partly covered pixel tells how far from its centre the outline runs.
            const float inside = coverage / 255.0f - 0.5f;
            // Coverage 64 gives -0.249: the ink is 0.249 pixels away and the squared distance
            // 0.062 is stored, while the distance to paper stays 0. Coverage 191 gives the mirror
            // image.
            toInk[y * width + x] = inside < 0 ? inside * inside : 0;
            toPaper[y * width + x] = coverage == 255 ? kFar : inside > 0 ? inside * inside : 0;
        }
    }
    // Squared distances add up over the axes, so a pass down the columns and then one along the
    // rows gives the true distance in the plane.
    for (std::vector<float>* grid : {&toInk, &toPaper}) {
        for (int x = 0; x < width; ++x)
            SpreadAlong(*grid, x, width, height);
        for (int y = 0; y < height; ++y)
            SpreadAlong(*grid, y * width, 1, width);
    }
    std::ranges::transform(toPaper, toInk, toInk.begin(),
                           [](float paper, float ink) { return std::sqrt(paper) - std::sqrt(ink); });
    return toInk;
}

// Few steps let nearby text sizes share an entry: 30 pixels per em gives 48, 40 gives 96 and 200
// gives 192.
int ResolutionFor(float pixelsPerEm) {
    return pixelsPerEm <= 36 ? 48 : pixelsPerEm <= 90 ? 96 : 192;
}

} // namespace

// Faces and entries are keyed by the address of the font, so a font must stay in place as long as
// the atlas uses it.
struct GlyphAtlas::State {
    FT_Library library = nullptr;
    std::unordered_map<const Font*, FT_Face> faces;
    std::map<std::tuple<uint32_t, int, const Font*>, Entry> entries;
    std::vector<uint8_t> pixels;
    stbrp_context packer{};
    // Working memory the packer points into, so it must not be resized. One node per pixel of
    // width lets the packer place cells without rounding their widths up.
    std::vector<stbrp_node> skyline = std::vector<stbrp_node>(kSize);
    bool full = false;
    // From above to means that no row has changed.
    int changedFrom = kSize;
    int changedTo = 0;

    // The slot returned belongs to the face and is overwritten by its next load, so it must be
    // used up before then. Hinting is off because it would bend the outline to one pixel size,
    // while entries are measured in ems.
    FT_GlyphSlot Rasterise(const Font& font, uint32_t glyph, int resolution) {
        FT_Face& face = faces[&font];
        if (!face && FT_New_Face(library, font.File().c_str(), 0, &face) != 0)
            return nullptr;
        FT_Set_Pixel_Sizes(face, 0, resolution);
        return FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0 ? face->glyph : nullptr;
    }

    Entry Add(const Font& font, uint32_t glyph, int resolution) {
        const FT_GlyphSlot slot = Rasterise(font, glyph, resolution);
        // Spaces and glyphs that fail to load get an entry without ink.
        if (!slot || slot->bitmap.width == 0)
            return {};
        // The margin holds the whole reach of the field: 48 * 0.125 = 6 pixels on each side.
        const int margin = static_cast<int>(static_cast<float>(resolution) * kReach);
        stbrp_rect cell{};
        cell.w = static_cast<int>(slot->bitmap.width) + 2 * margin;
        cell.h = static_cast<int>(slot->bitmap.rows) + 2 * margin;
        if (!stbrp_pack_rects(&packer, &cell, 1)) {
            full = true;
            return {};
        }

        // Grows to the last used row and never shrinks.
        pixels.resize(std::max<size_t>(pixels.size(), (cell.y + cell.h) * kSize));
        const std::vector<float> field = DistanceField(slot->bitmap, margin);
        for (int y = 0; y < cell.h; ++y) {
            for (int x = 0; x < cell.w; ++x) {
                // The outline lands on 128. With a margin of 6, a pixel 3 outside gets 64, and
                // those 6 or more away are clamped to 0 or 255.
                const float level = 128 + 127.5f * field[y * cell.w + x] / static_cast<float>(margin);
                pixels[(cell.y + y) * kSize + cell.x + x] = static_cast<uint8_t>(std::clamp(level, 0.0f, 255.0f));
            }
        }
        changedFrom = std::min(changedFrom, cell.y);
        changedTo = std::max(changedTo, cell.y + cell.h);

        // FreeType measures the top upwards from the baseline. With top 30, 30 rows and margin 6
        // the cell is 42 high and its bottom is at 30 + 6 - 42 = -6.
        const Vec2 min(slot->bitmap_left - margin, slot->bitmap_top + margin - cell.h);
        const auto em = static_cast<float>(resolution);
        // Rows of the picture run down while ems run up, so the lower corner takes the cell's last
        // row.
        return {min / em, (min + Vec2(cell.w, cell.h)) / em, Vec2(cell.x, cell.y + cell.h) / float{kSize},
                Vec2(cell.x + cell.w, cell.y) / float{kSize}};
    }
};

GlyphAtlas::GlyphAtlas() : m_State(std::make_unique<State>()) {
    FT_Init_FreeType(&m_State->library);
    // With room for the whole square set aside, later growth does not move the pixels.
    m_State->pixels.reserve(kSize * kSize);
    Clear();
}

GlyphAtlas::~GlyphAtlas() {
    // This also closes the faces opened from the library.
    FT_Done_FreeType(m_State->library);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const Font& font, uint32_t glyph, float pixelsPerEm) {
    const int resolution = ResolutionFor(pixelsPerEm);
    // An empty result is stored as well, so a glyph refused for lack of room stays without ink
    // until Clear. References stay good until then, as map nodes do not move.
    const auto [entry, isNew] = m_State->entries.try_emplace({glyph, resolution, &font});
    if (isNew)
        entry->second = m_State->Add(font, glyph, resolution);
    return entry->second;
}

bool GlyphAtlas::IsFull() const {
    return m_State->full;
}

// Pixels and open faces are kept; new cells overwrite their whole rectangle, margin included.
void GlyphAtlas::Clear() {
    m_State->entries.clear();
    m_State->full = false;
    stbrp_init_target(&m_State->packer, kSize, kSize, m_State->skyline.data(), kSize);
}

std::span<const uint8_t> GlyphAtlas::Pixels() const {
    return m_State->pixels;
}

std::pair<int, int> GlyphAtlas::TakeChangedRows() {
    const int from = std::exchange(m_State->changedFrom, kSize);
    // Changes in rows 100 to 141 give {100, 42}. With none, 0 - 2048 is raised to 0, giving {2048,
    // 0}.
    return {from, std::max(std::exchange(m_State->changedTo, 0) - from, 0)};
}

} // namespace Engine
