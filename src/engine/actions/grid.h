// Grid effects. The 3D wave lifts the vertices of a mesh over the window toward the viewer in waves that
// run diagonally: vertex (x, y) rises by sin(2π × waves × t + (x + y) × kWavePhasePerPoint) × amplitude ×
// amplitude rate at progress t. It gives its target a mesh of the grid size (reusing one of that size)
// and leaves it active at the end; the drawing follows GridMesh.
#pragma once

#include "engine/actions/action.h"

namespace engine {

class GridMesh;

inline constexpr float kWavePhasePerPoint = 0.01f;

struct GridSize {
    int columns = 0;
    int rows = 0;
};

class Waves3D : public IntervalAction {
  public:
    static RefPtr<Waves3D> create(float duration, GridSize grid, int waves, float amplitude);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float amplitude() const { return m_amplitude; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    // Scales the amplitude; screens animate it while the wave runs.
    float amplitudeRate() const { return m_amplitudeRate; }
    void setAmplitudeRate(float rate) { m_amplitudeRate = rate; }

  private:
    Waves3D(float duration, GridSize grid, int waves, float amplitude)
        : IntervalAction(duration), m_grid(grid), m_waves(waves), m_amplitude(amplitude) {}
    GridMesh* mesh() const;

    GridSize m_grid;
    int m_waves;
    float m_amplitude;
    float m_amplitudeRate = 1;
};

}  // namespace engine
