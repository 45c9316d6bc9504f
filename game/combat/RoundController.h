#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/combat/Enemy.h"
#include "game/combat/Level.h"
#include "game/combat/Player.h"
#include "game/core/ControllerBase.h"

namespace engine {
class TextMesh;
}

namespace CleanProject {

// Referees a level: counts eliminations, respawns the fallen, ends the level, and drives the
// arena's scoreboards.
class RoundController : public ControllerBase {
  public:
    // Set by the scene.
    engine::Ref<Player> _player;
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::Transform> _bigboardsTr;
    engine::Ref<engine::TextMesh> _playerScoreCircle;
    engine::Ref<engine::TextMesh> _playerScoreCircleTarget;
    engine::Ref<engine::TextMesh> _playerScore;
    engine::Ref<engine::TextMesh> _enemyScoreCircle;
    engine::Ref<engine::TextMesh> _enemyScoreCircleTarget;
    engine::Ref<engine::TextMesh> _enemyScore;
    engine::Ref<engine::TextMesh> _enemyPoints;
    engine::Ref<engine::TextMesh> _playerPoints;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

    void LevelLoaded(Level* level);
    void GameOver();
    void GameStart();
    void LevelPassed();
    void PlayerEliminated(Player* player);
    void OnPunch(Player* player, engine::Vector3 position);
    void ChangeScore(engine::TextMesh* score, engine::TextMesh* circles, int counter);
    void PlayerEliminated();
    void EnemyEliminated();

    // Read by the automation state and by tests.
    int playerEliminations() const { return _playerEliminationCounter; }
    int enemyEliminations() const { return _enemyEliminationCounter; }
    int target() const { return _eliminationsOnRound; }
    int playerPoints() const { return _playerPointsCounter; }
    int enemyPoints() const { return _enemyPointsCounter; }

  private:
    // Takes the fighter out and, unless that ends the level, drops it back in a second later.
    bool Eliminate(Player& fallen, Player& other, engine::Vector3 otherSpawn, int& counter,
                   engine::TextMesh* score, engine::TextMesh* circles);
    void Respawn(Player& fallen, float spawnX);
    void LiftBoards();

    int _playerEliminationCounter = 0;
    int _enemyEliminationCounter = 0;
    int _eliminationsOnRound = -1;
    float _yPos = 50;
    int _enemyPointsCounter = 0;
    int _playerPointsCounter = 0;
};

}  // namespace CleanProject
