/*
 * Builds the transform and projection matrices and applies them to column vectors. Initialisers of
 * m list whole columns, so translation sits in the last four values, while at() takes the row
 * first.
 */
#include "engine/core/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

// The columns are the rotated, scaled axes, so a point is scaled first, then rotated, then moved.
Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3{scale.x, 0, 0};
    const Vector3 y = rotation * Vector3{0, scale.y, 0};
    const Vector3 z = rotation * Vector3{0, 0, scale.z};
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

// Undoes the camera's placement: the translation is the negated position turned by the inverse
// rotation, so the camera's own position maps to zero.
Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const Vector3 x = inverse * Vector3{1, 0, 0};
    const Vector3 y = inverse * Vector3{0, 1, 0};
    const Vector3 z = inverse * Vector3{0, 0, 1};
    const Vector3 t = inverse * (Vector3{} - position);
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
    return r;
}

Matrix4 Matrix4::Perspective(float fieldOfViewDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * 0.5f * std::numbers::pi_v<float> / 180);
    Matrix4 r;
    // Clears the identity's diagonal; otherwise the 1 at (3, 3) would be added to w, which must
    // equal z.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth runs from -1 at near to 1 at far. With near 1 and far 3 the terms are 2 and -3: z = 1
    // gives -1 / 1, and z = 3 gives 3 / 3.
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2 * far * near / (far - near);
    r.at(3, 2) = 1;
    return r;
}

Matrix4 Matrix4::Ortho(float width, float height) {
    Matrix4 r;
    r.at(0, 0) = 2 / width;
    r.at(1, 1) = 2 / height;
    r.at(2, 2) = -1;
    // With width 800, x = 0 maps to -1 and x = 800 to 1.
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A point with w of zero has no finite image and is returned undivided.
    return w != 0 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

// The product applies b first, then a.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, column);
            r.at(row, column) = sum;
        }
    }
    return r;
}

}  // namespace engine
