/*
 * Finds which parts of a frame need drawing again by comparing its tiles with those of the last
 * frame. Begin lays out empty tiles, Add changes the tiles that something touches, and End
 * compares them, returns bands and keeps the tiles for the next frame, so the calls must come in
 * that order.
 */
#include "engine/render/passes/Damage.h"

#include <GLES3/gl3.h>

#include <utility>

namespace Engine {
namespace {

/// The software renderer shares out its work in squares of this size.
constexpr int kTile = 64;

} // namespace

void SetViewport(const PixelArea& area) {
    glViewport(area.min.x, area.min.y, area.Size().x, area.Size().y);
}

Scissor::Scissor(const PixelArea& area) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.min.x, area.min.y, area.Size().x, area.Size().y);
}

Scissor::~Scissor() {
    glDisable(GL_SCISSOR_TEST);
}

void Damage::Begin(glm::ivec2 frameSize) {
    if (std::exchange(m_Size, frameSize) != frameSize)
        Forget();
    // Rounds up: 1000 pixels need 16 tiles, the last one partly outside.
    const glm::ivec2 count = (frameSize + kTile - 1) / kTile;
    m_Columns = count.x;
    m_Tiles.assign(count.x * count.y, {});
}

void Damage::ForEachTile(const PixelArea& area, const auto& visit) {
    // Clipping keeps the indices within m_Tiles.
    const PixelArea seen = area.Within({glm::ivec2(0), m_Size});
    if (seen.IsEmpty())
        return;
    for (int row = seen.min.y / kTile; row * kTile < seen.max.y; ++row)
        for (int column = seen.min.x / kTile; column * kTile < seen.max.x; ++column)
            visit(m_Tiles[row * m_Columns + column]);
}

void Damage::Add(const Mark& mark) {
    ForEachTile(mark.area, [&](Tile& tile) { tile.look.Add(mark.look); });
}

void Damage::Add(const PixelArea& area) {
    ForEachTile(area, [](Tile& tile) { tile.hasChanged = true; });
}

std::vector<PixelArea> Damage::End() {
    std::vector<PixelArea> bands;
    for (int i = 0; i < std::ssize(m_Tiles); ++i) {
        if (!m_Last.empty() && !m_Tiles[i].hasChanged && m_Tiles[i].look == m_Last[i].look)
            continue;
        const glm::ivec2 corner = glm::ivec2(i % m_Columns, i / m_Columns) * kTile;
        // Rows that touch share a band: changes in rows 0, 1 and 3 give one band from 0 to 128 and
        // another from 192.
        if (bands.empty() || bands.back().max.y < corner.y)
            bands.emplace_back();
        bands.back().Add({corner, glm::min(corner + kTile, m_Size)});
    }
    m_Last.swap(m_Tiles);
    return bands;
}

} // namespace Engine
