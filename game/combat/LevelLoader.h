#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/combat/Level.h"
#include "game/combat/LevelCatalog.h"
#include "game/core/ControllerBase.h"

namespace CleanProject {

// Builds one level at a time under the arena's container, ticks it, and clears it away.
class LevelLoader : public ControllerBase {
  public:
    // Set by the scene.
    engine::Ref<engine::Transform> _container;
    std::shared_ptr<const LevelCatalog> _catalog;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    void OnTick(float dt) override;

    void LoadLevel();
    void RestartLevel();
    void OnEndSession();
    void CleanCntainer();
    void CreateAndSetupLevel(const std::vector<engine::Template>& list, int index);
    void SendInfo(int) {}

    Level* currentLevel() const { return _currentLevel.get(); }

  private:
    engine::Ref<Level> _currentLevel;
};

}  // namespace CleanProject
