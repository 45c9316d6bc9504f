#pragma once

#include <memory>

#include "game/core/ControllerBase.h"

namespace CleanProject {

class LevelCatalog;

// Moves the saved level progress on when a level is won, and reports the start,
// failure and completion of every attempt.
class ProgressController : public ControllerBase {
  public:
    // Set by the scene. Above 0, every start of the game scene begins at this
    // level.
    int _startFromLv = -1;
    std::shared_ptr<const LevelCatalog> _catalog;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

    void GameOver();
    void LevelPassed();
    void GameStart();
};

}  // namespace CleanProject
