/*
 * Lays out the flat mesh of a grid effect and keeps an untouched copy beside the vertices that
 * actions move.
 */
#include "engine/grid_mesh.h"

#include <algorithm>

namespace engine {

GridMesh::GridMesh(int columns, int rows, Size area)
    : m_columns(std::max(1, columns)), m_rows(std::max(1, rows)), m_area(area) {
    // Take the clamped counts, as the steps below divide by them.
    columns = m_columns;
    rows = m_rows;
    const auto count = static_cast<std::size_t>((columns + 1) * (rows + 1));
    m_original.reserve(count);
    const float stepX = area.width / static_cast<float>(columns);
    const float stepY = area.height / static_cast<float>(rows);
    // Columns outside, rows inside: index() relies on this order.
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            m_original.push_back({static_cast<float>(i) * stepX, static_cast<float>(j) * stepY, 0});
        }
    }
    m_vertices = m_original;
}

}  // namespace engine
