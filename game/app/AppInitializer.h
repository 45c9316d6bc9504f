#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace CleanProject {

class FacebookInitializer;

// What runs first: launch services, then the game and interface scenes, then the frame rate.
class AppInitializer : public engine::Behaviour {
  public:
    // Set by the scene.
    bool _initializeServices = false;
    engine::Ref<FacebookInitializer> _fbInitializer;

    // The launch-service step; with no launch services present it does nothing.
    void InitializeServeices();
    void LoadGame();

  protected:
    void Awake() override;
};

}  // namespace CleanProject
