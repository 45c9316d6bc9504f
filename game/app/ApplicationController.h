#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/ControllerBase.h"

namespace CleanProject {

// The main loop: the one place where the engine's frame and physics-step calls enter the game's
// controllers, always in the order of the list.
class ApplicationController final : public engine::Behaviour {
  public:
    enum class UpdateType { FixedStep = 0, Frame = 1, LateFrame = 2 };

    // Set by the scene: the controllers of the grandchildren, in hierarchy order.
    std::vector<engine::Ref<ControllerBase>> _levelControllersList;

    // Authoring step: rebuilds the list from the grandchildren of this object.
    void UpdateList();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

  private:
    void UpdateControllers(UpdateType type, float dt);
};

}  // namespace CleanProject
