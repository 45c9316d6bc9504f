#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/LevelUpdatable.h"

namespace CleanProject {

// Clouds drift forward and wrap back, so the sky never runs out.
class LevelBGClouds : public LevelUpdatable {
  public:
    std::vector<engine::Ref<engine::Transform>> _clouds;

    void OnTick(float dt) override;

  private:
    static constexpr float kSpeed = 5;
    static constexpr float kFarEdge = 437;
    static constexpr float kWrap = 400;
};

}  // namespace CleanProject
