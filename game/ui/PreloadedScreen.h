#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIScreen.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace CleanProject {

class Player;

// The short face-off before a level: both portraits slide in and glide on, the opponent's name
// and a tip are shown. A fresh instance per match; it removes itself.
class PreloadedScreen : public UIScreen {
  public:
    PreloadedScreen() : UIScreen(ContentExit::Later, SwitchFollow::WholeContent) {}

    // Set by the scene.
    engine::Ref<engine::Text> _playerName;
    engine::Ref<engine::Text> _enemyName;
    engine::Ref<engine::Text> _tips;
    engine::Ref<engine::Image> _playerImage;
    engine::Ref<engine::Image> _enemyImage;
    engine::Ref<engine::ParticleSystem> _playerPS;
    engine::Ref<engine::ParticleSystem> _enemyPS;

    std::vector<std::string> _tipsList{"Tip: Do not fall out from arena",
                                       "Tip: Push the enemy out of arena"};

    // Canvas units per second of game time the portraits glide once in place.
    static constexpr float kGlideSpeed = 17;
    static constexpr float kSlideTime = 0.2f;

  protected:
    void Update() override;
    void OnShow(bool withTransition) override;
    void OnHide(bool withTransition) override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

  private:
    void PlayerSpawned(Player* player);
};

}  // namespace CleanProject
