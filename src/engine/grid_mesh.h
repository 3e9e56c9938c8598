// The mesh of a grid effect (the 3D wave): a node whose grid is active is drawn into a window-sized
// picture, which is then shown through this mesh. The mesh covers the window in points with
// (columns + 1) × (rows + 1) vertices; a grid action moves the vertices (the wave lifts them along z,
// toward the viewer), and the drawing side looks at the mesh through a perspective camera that maps the
// plane z = 0 onto the window exactly, so an undisturbed mesh shows the picture unchanged.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

class GridMesh {
  public:
    GridMesh(int columns, int rows, Size area);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // The window area in points the mesh covers, from (0, 0).
    Size area() const { return m_area; }

    // Vertex (i, j) is column i (0..columns, left to right) and row j (0..rows, bottom to top).
    const Vec3& vertex(int i, int j) const { return m_vertices[index(i, j)]; }
    const Vec3& originalVertex(int i, int j) const { return m_original[index(i, j)]; }
    void setVertex(int i, int j, const Vec3& v) { m_vertices[index(i, j)] = v; }
    const std::vector<Vec3>& vertices() const { return m_vertices; }

    // An active mesh takes part in drawing; it stays active after its action ended, showing the last
    // displacement, until a node clears it.
    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }

  private:
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(i * (m_rows + 1) + j); }

    int m_columns;
    int m_rows;
    Size m_area;
    std::vector<Vec3> m_original;
    std::vector<Vec3> m_vertices;
    bool m_active = false;
};

}  // namespace engine
