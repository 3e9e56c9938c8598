// 4 × 4 matrices in the column-major order GL takes them: the projections of the window and of render
// targets, and the perspective camera the 3D grid effects are seen through.
#pragma once

#include <array>

namespace engine::gl {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }
};

Mat4 operator*(const Mat4& a, const Mat4& b);

// Maps x in [left, right] and y in [bottom, top] to clip space; z in [-depth, depth] stays visible.
Mat4 Ortho(float left, float right, float bottom, float top, float depth);

// A camera looking down the z axis at the plane z = 0, with a 60 degree vertical field of view, placed so
// that the rectangle (0, 0)-(width, height) of that plane fills the view exactly: at z = 0 it maps points
// as Ortho does, and a point raised toward the viewer grows.
Mat4 PlaneCamera(float width, float height);

// The 2D affine map x' = a x + c y + tx, y' = b x + d y + ty as a 4 × 4 matrix.
Mat4 Affine(float a, float b, float c, float d, float tx, float ty);

}  // namespace engine::gl
