/*
 * Finds the grid cell for a point and blurs the grid in two passes, along the rows and then along
 * the columns.
 */
#include "board/scenery/Raster.h"

namespace KVB::Dravik::Board {

Raster::Raster(const Rect& area, float fill)
    : m_Area(area), m_Width(static_cast<int>(area.width * kCellsPerUnit)),
      m_Height(static_cast<int>(area.height * kCellsPerUnit)), m_Values(m_Width * m_Height, fill) {}

glm::ivec2 Raster::CellAt(Vec2 point) const {
    // The conversion to whole numbers cuts off: 0.12 from the edge times 20 is 2.4, so cell 2.
    return glm::clamp((point - m_Area.Min()) * kCellsPerUnit, Vec2(0), Vec2(m_Width - 1, m_Height - 1));
}

float Raster::At(Vec2 point) const {
    const glm::ivec2 cell = CellAt(point);
    return (*this)(cell.x, cell.y);
}

void Raster::Blur(int radius) {
    BlurLines(m_Height, m_Width, m_Width, 1, radius);
    BlurLines(m_Width, m_Height, 1, m_Width, radius);
}

void Raster::BlurLines(int lines, int length, int lineStep, int step, int radius) {
    std::vector<float> sums(length + 1);
    for (int line = 0; line < lines; ++line) {
        float* const values = m_Values.data() + line * lineStep;
        // The sums are complete before the line is overwritten in place, so no blurred value
        // enters a later average.
        for (int i = 0; i < length; ++i)
            sums[i + 1] = sums[i] + values[i * step];
        for (int i = 0; i < length; ++i) {
            // At the border the window shrinks: a radius of 3 averages 4 cells at i = 0.
            const int from = std::max(i - radius, 0), to = std::min(i + radius + 1, length);
            values[i * step] = (sums[to] - sums[from]) / static_cast<float>(to - from);
        }
    }
}

} // namespace KVB::Dravik::Board
