#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/LevelUpdatable.h"

namespace CleanProject {

// The crowd: every spectator bobs with a phase set by where it stands.
class LevelBGAudience : public LevelUpdatable {
  public:
    std::vector<engine::Ref<engine::Transform>> _audience;

    void OnTick(float dt) override;
};

}  // namespace CleanProject
