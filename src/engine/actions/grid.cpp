/*
 * Bends a window-sized mesh on the target node into moving waves. Starting the action makes sure
 * the node carries a fitting, active mesh; each update then rewrites the vertices of whatever mesh
 * the node holds at that moment.
 */
#include "engine/actions/grid.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/director.h"
#include "engine/grid_mesh.h"
#include "engine/node.h"

namespace engine {

RefPtr<Waves3D> Waves3D::create(float duration, GridSize grid, int waves, float amplitude) {
    // A mesh needs at least one cell each way, so callers must expect null for a zero or negative
    // size.
    if (grid.columns <= 0 || grid.rows <= 0) return nullptr;
    return RefPtr<Waves3D>(new Waves3D(duration, grid, waves, amplitude));
}

RefPtr<Action> Waves3D::clone() const {
    RefPtr<Waves3D> copy = create(duration(), m_grid, m_waves, m_amplitude);
    copy->setAmplitudeRate(m_amplitudeRate);
    return copy;
}

GridMesh* Waves3D::mesh() const {
    Node* node = target();
    return node ? node->grid() : nullptr;
}

void Waves3D::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    const Size area = Director::instance().winSize();
    GridMesh* current = target->grid();
    // A mesh of the same cells and area is kept; any other is replaced.
    if (!current || current->columns() != m_grid.columns || current->rows() != m_grid.rows ||
        !(current->area() == area)) {
        target->setGrid(std::make_shared<GridMesh>(m_grid.columns, m_grid.rows, area));
    }
    target->grid()->setActive(true);
}

void Waves3D::update(float t) {
    GridMesh* grid = mesh();
    if (!grid) return;
    const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(m_waves) * t;
    const float lift = m_amplitude * m_amplitudeRate;
    for (int i = 0; i <= grid->columns(); ++i) {
        for (int j = 0; j <= grid->rows(); ++j) {
            // Starting from the original vertex keeps the lifts from adding up over updates. Both
            // loops include the last index, as 10 columns have 11 lines of vertices. With 2 waves
            // at t = 0.125 the phase is π/2, so a vertex at (0, 0) rises by the full lift.
            Vec3 v = grid->originalVertex(i, j);
            v.z += std::sin(phase + (v.x + v.y) * kWavePhasePerPoint) * lift;
            grid->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
