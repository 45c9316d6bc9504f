#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere about its transform's position; the radius scales with the largest axis of the
// transform's world scale.
class SphereCollider final : public Collider {
  public:
    float radius() const { return radius_; }
    // Takes effect before the next physics step. A negative or non-finite radius is refused
    // with an error.
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 worldScale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
