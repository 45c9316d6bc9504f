#pragma once

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/ControllerBase.h"

namespace CleanProject {

// Owns the two fighters: ticks them, prepares them before each level, brings them into play,
// turns taps into dashes, and spins them as a showcase while play is not live.
class PlayerControllerBase : public ControllerBase {
  public:
    // Set by the scene.
    engine::Ref<Player> _player;
    engine::Ref<Enemy> _enemy;

    const std::array<std::string, 45> _names{
        "James",   "Robert",  "John",   "Michael", "William", "David",  "Richard", "Joseph",
        "Thomas",  "Charles", "Daniel", "Matthew", "Anthony", "Mark",   "Donald",  "Steven",
        "Paul",    "Andrew",  "Joshua", "Kenneth", "Kevin",   "Brian",  "George",  "Edward",
        "Ronald",  "Timothy", "Jason",  "Jeffrey", "Ryan",    "Jacob",  "Gary",    "Eric",
        "Steph",   "Larry",   "Justin", "Scott",   "Brandon", "Samuel", "Gregory", "Fran",
        "Raymond", "Patrick", "Jack",   "Dennis",  "Jerry"};

    static constexpr engine::Vector3 kEnemySpawn{4, 6, 0};
    static constexpr engine::Vector3 kPlayerSpawn{-4, 6, 0};
    static constexpr float kShowcaseDegreesPerSecond = 60;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    void OnTick(float dt) override;

    void ResetPosition();
    void PreloadGame();
    void GameStart();
    void OnTapLeft();
    void OnTapRight();
    void PlayerSpecial(bool ai);
    void SelectChar(int index);

  private:
    void AnnounceInTwoFrames();
    static void BringIntoPlay(Player& fighter);
    static void ReturnIfFallen(Player& fighter, engine::Vector3 spawn);
};

}  // namespace CleanProject
