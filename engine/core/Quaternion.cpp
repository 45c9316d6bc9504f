/*
 * Builds, combines, blends and reads back rotations, taking and giving degrees but working in
 * radians. AngleAxis makes single turns and Euler multiplies three of them; eulerAngles solves
 * that same product backwards, so the multiplication order must change in both or in neither.
 * Rotating a vector relies on unit length, which AngleAxis and both blends restore before they
 * return.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // A quaternion holds half the turn: 90 degrees about y gives y = w = sin 45 = 0.7071.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return Quaternion{n.x * s, n.y * s, n.z * s, std::cos(half)}.normalized();
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. Rounding can lift the dot product
    // just above 1, where acos would give NaN.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Turns below about 0.16 degrees read as exactly 0, since acos is too coarse in floats this
    // close to 1.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    const Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                       a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    return r.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        // Negating b keeps its rotation but moves it to a's side, so the blend takes the shorter
        // arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Close to 1, sin(theta) nears zero and the divisions below would lose precision or divide by
    // zero; over so small an arc a straight blend is almost the same.
    if (cosTheta > 0.9995f) return Lerp(a, b, t);
    const float theta = std::acos(cosTheta);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb,
                      a.w * sa + b.w * sb}
        .normalized();
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to have a direction; dividing would give huge or NaN parts.
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of qy * qx * qz, read from the rotation matrix.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: x is at +-90 degrees and only y - z (or y + z) is defined; put it in y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * y - w * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        // At x = -90 the atan2 above yields -(y + z), so the sign is turned back; at +90 it yields
        // y - z directly.
        if (sinX < 0) ey = -ey;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

// Applies b first, then a, so swapping the operands changes the result. The product is not
// renormalised, so rounding builds up over long chains.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Gives q * v * inverse(q) with two cross products. For q = (0, 0.7071, 0, 0.7071) and v = (0, 0,
// 1), t is (1.4142, 0, 0) and the result (1, 0, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
