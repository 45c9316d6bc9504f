/*
 * Keeps a list of the enabled cameras, filled and emptied by the enable and disable hooks, in
 * which the main one is looked up, and projects world points to pixels. The projection goes from
 * world to camera space, then to -1..1 across the viewport, then to pixels of the whole screen.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : enabled_) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    enabled_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabled_, this);
}

float Camera::aspect() const {
    const float w = static_cast<float>(Screen::width()) * rect.width;
    const float h = static_cast<float>(Screen::height()) * rect.height;
    return h > 0 ? w / h : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 local =
        Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    const float depth = local.z;
    const float halfHeight = std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    // Keeps the divisions below finite for a point level with the camera; the returned z is still
    // the unchanged depth.
    const float safeDepth = std::fabs(depth) < 1e-6f ? 1e-6f : depth;
    const float ndcX = local.x / (safeDepth * halfHeight * aspect());
    const float ndcY = local.y / (safeDepth * halfHeight);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // With a full-screen rect 1920 pixels wide, ndcX 0 gives 960 and ndcX 1 gives 1920.
    return {(rect.x + (ndcX + 1) * 0.5f * rect.width) * w,
            (rect.y + (ndcY + 1) * 0.5f * rect.height) * h, depth};
}

}  // namespace engine
