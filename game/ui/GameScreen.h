#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace CleanProject {

class Level;
class Player;

// The interface during play: both portraits, a row of elimination marks per side, and the
// special button with its charge gauge.
class GameScreen : public UIScreen {
  public:
    GameScreen() : UIScreen(ContentExit::Later, SwitchFollow::WholeContent) {}

    // Set by the scene.
    engine::Ref<engine::Button> _btnSpecial;
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::GameObject> _psSpecialReady;
    std::vector<engine::Ref<engine::GameObject>> _enemyDeaths;
    std::vector<engine::Ref<engine::GameObject>> _playerDeaths;
    engine::Ref<engine::Image> _playerIcon;
    engine::Ref<engine::Image> _enemyIcon;

    bool specialReady() const { return _specialReady; }

  protected:
    void OnInit() override;
    void OnShow(bool withTransition) override;
    void OnHide(bool withTransition) override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    void OnTick(float dt) override;

  private:
    void Special();
    void PlayerEliminated(Player* player);
    void PlayerSpawned(Player* player);
    void PlayerSpecialProgress(int progress, int max);
    void PlayerSpecialReady();
    void HideInterface() {}
    void LevelLoaded(Level*) {}

    bool _specialReady = false;
};

}  // namespace CleanProject
