/*
 * Builds the matrices that the GL drawing side multiplies together. The builders start from the
 * identity that Mat4 defaults to and write just the cells that differ, so an untouched cell is 0
 * or, on the diagonal, 1.
 */
#include "engine/gl/matrix.h"

#include <cmath>

namespace engine::gl {
namespace {

constexpr float kFieldOfViewDegrees = 60.0f;
constexpr float kPi = 3.14159265358979f;

}  // namespace

// Composes right to left: the product applies b to a column vector first, then a.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            product.at(row, column) = sum;
        }
    }
    return product;
}

Mat4 Ortho(float left, float right, float bottom, float top, float depth) {
    Mat4 p;
    p.at(0, 0) = 2 / (right - left);
    p.at(1, 1) = 2 / (top - bottom);
    // The sign makes larger z nearer: z = depth lands on -1, the near side of clip space.
    p.at(2, 2) = -1 / depth;
    p.at(0, 3) = -(right + left) / (right - left);
    p.at(1, 3) = -(top + bottom) / (top - bottom);
    return p;
}

Mat4 PlaneCamera(float width, float height) {
    const float halfTan = std::tan(kFieldOfViewDegrees * 0.5f * kPi / 180.0f);
    // For a height of 1024 this is 512 / 0.577, about 887.
    const float eye = height * 0.5f / halfTan;  // the distance at which the plane's height fills the view
    const float nearPlane = eye * 0.05f;
    const float farPlane = eye * 2.0f;
    const float aspect = width / height;

    Mat4 projection;
    projection.at(0, 0) = 1 / (halfTan * aspect);
    projection.at(1, 1) = 1 / halfTan;
    projection.at(2, 2) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    projection.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    projection.at(3, 2) = -1;
    projection.at(3, 3) = 0;

    // Runs before the projection, so w becomes eye - z, and raised points are divided by less.
    Mat4 view;  // the eye above the centre of the plane
    view.at(0, 3) = -width * 0.5f;
    view.at(1, 3) = -height * 0.5f;
    view.at(2, 3) = -eye;
    return projection * view;
}

Mat4 Affine(float a, float b, float c, float d, float tx, float ty) {
    Mat4 t;
    t.at(0, 0) = a;
    t.at(1, 0) = b;
    t.at(0, 1) = c;
    t.at(1, 1) = d;
    t.at(0, 3) = tx;
    t.at(1, 3) = ty;
    return t;
}

}  // namespace engine::gl
