#pragma once

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A 4 x 4 matrix in OpenGL's column-major order, for the renderer's transforms.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to the camera's own axes (x right, y up, z ahead).
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // The camera's axes to clip space; the camera looks down +z.
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float near, float far);
    // Pixels (origin bottom-left) to clip space.
    static Matrix4 Ortho(float width, float height);

    Vector3 MultiplyPoint(Vector3 p) const;
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
};

}  // namespace engine
