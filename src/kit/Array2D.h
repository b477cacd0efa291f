/*
 * Stores a grid in one vector, row after row. Access by row and column goes through a checked
 * index, while Cells exposes the whole storage in the same order.
 */
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace KVB {

/// A rectangular array kept row by row. A cell outside it throws std::out_of_range.
template <class T>
class Array2D {
public:
    using value_type = T;

    Array2D() = default;
    // The cast comes before the multiplication, so the cell count is not computed in int.
    Array2D(int rows, int columns, const T& fill = {})
        : m_Rows(rows), m_Columns(columns), m_Cells(static_cast<std::size_t>(rows) * columns, fill) {}

    int Rows() const { return m_Rows; }
    int Columns() const { return m_Columns; }

    T& operator()(int row, int column) { return m_Cells[IndexOf(row, column)]; }
    const T& operator()(int row, int column) const { return m_Cells[IndexOf(row, column)]; }

    std::span<T> Cells() { return m_Cells; }
    std::span<const T> Cells() const { return m_Cells; }

    // Compares the dimensions too, so a 2 by 3 and a 3 by 2 array differ even with equal cells.
    bool operator==(const Array2D&) const = default;

private:
    std::size_t IndexOf(int row, int column) const {
        if (row < 0 || row >= m_Rows || column < 0 || column >= m_Columns)
            throw std::out_of_range("[Array2D] No such cell");
        // With 3 columns, row 1 and column 2 give index 5.
        return static_cast<std::size_t>(row) * m_Columns + column;
    }

    int m_Rows = 0;
    int m_Columns = 0;
    std::vector<T> m_Cells;
};

} // namespace KVB
