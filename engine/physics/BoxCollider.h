#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box centred on its transform's position, turned with it; each side scales with the
// matching axis of the transform's world scale.
class BoxCollider final : public Collider {
  public:
    Vector3 size() const { return size_; }
    // Takes effect before the next physics step. Negative or non-finite sides are refused with
    // an error.
    void SetSize(Vector3 size);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 worldScale) const override;

  private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
