#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/combat/LevelUpdatable.h"
#include "game/core/ComponentBase.h"

namespace CleanProject {

// The root of a level instance: its target and its animated background.
class Level : public NorboLib::ComponentBase {
  public:
    int eliminationsToWin = 1;
    std::vector<engine::Ref<LevelUpdatable>> updatables;

    void Init();
    // The background moves in menus and on result screens too; only a pause stops it.
    void OnTick(float dt);
    void UpdateUpdatable(float dt);
};

}  // namespace CleanProject
