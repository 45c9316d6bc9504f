#pragma once

#include "engine/core/Component.h"

namespace CleanProject {

// Entry points for interface controls and animation events bound in the scenes.
class GameEventsHelper : public engine::Behaviour {
  public:
    void StartGame();
    void RestartGame();
    void PauseGame();
    void UnpauseGame();
    void LoadGame();
    void WinGame() {}
    void LoseGame() {}
};

}  // namespace CleanProject
