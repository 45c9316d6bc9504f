/*
 * Keeps the score of a level and decides when it ends. LevelLoaded sets the target and clears the
 * counters, GameStart lowers the boards, and each elimination then hides the fallen fighter, moves
 * the other to its own side and updates the board. A fall that reaches the target raises GameOver
 * or LevelPassed, which come back to this class's own handlers and lift the boards; any other fall
 * schedules a respawn. Punches feed a separate points tally that has no say in who wins.
 */
#include "game/combat/RoundController.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/util/Courutines.h"

namespace CleanProject {
namespace {

// The board's font draws a lower-case "o" as a circle.
std::string Circles(int n) {
    // Three gives "ooo". A negative count is raised to zero first, because cast to an unsigned
    // size it would become a huge length.
    return std::string(static_cast<std::size_t>(std::max(n, 0)), 'o');
}

void SetText(engine::TextMesh* label, const std::string& text) {
    if (label) label->SetText(text);
}

constexpr float kBoardTweenSeconds = 2;
constexpr float kRespawnDelay = 1;
// The player's side is at minus this x and the enemy's at plus, matching the spawn points in
// PlayerControllerBase.
constexpr float kSpawnX = 4;

}  // namespace

void RoundController::OnInit() {
    _bigboardsTr->SetLocalPosition({0, _yPos, 0});
}

void RoundController::OnSubscribeEvents() {
    GameEvents::LevelLoaded += {this, &RoundController::LevelLoaded};
    GameEvents::GameOver += {this, &RoundController::GameOver};
    GameEvents::GameStart += {this, &RoundController::GameStart};
    GameEvents::LevelPassed += {this, &RoundController::LevelPassed};
    // The delegate type is spelled out because PlayerEliminated is overloaded; it selects the
    // version that takes a Player pointer.
    GameplayEvents::PlayerEliminated +=
        engine::Delegate<Player*>(this, &RoundController::PlayerEliminated);
    GameplayEvents::OnPunch += {this, &RoundController::OnPunch};
}

void RoundController::OnUnsubscribeEvents() {
    GameEvents::LevelLoaded -= {this, &RoundController::LevelLoaded};
    GameEvents::GameOver -= {this, &RoundController::GameOver};
    GameEvents::GameStart -= {this, &RoundController::GameStart};
    GameEvents::LevelPassed -= {this, &RoundController::LevelPassed};
    GameplayEvents::PlayerEliminated -=
        engine::Delegate<Player*>(this, &RoundController::PlayerEliminated);
    GameplayEvents::OnPunch -= {this, &RoundController::OnPunch};
}

void RoundController::LevelLoaded(Level* level) {
    _bigboardsTr->SetLocalPosition({0, _yPos, 0});
    // Without a level the target falls back to 1, so the first fall on either side ends the match.
    const int target = level ? level->eliminationsToWin : 1;
    SetText(_playerScoreCircleTarget.get(), Circles(target));
    SetText(_enemyScoreCircleTarget.get(), Circles(target));
    SetText(_playerScoreCircle.get(), "");
    SetText(_enemyScoreCircle.get(), "");
    for (engine::TextMesh* label :
         {_playerScore.get(), _enemyScore.get(), _playerPoints.get(), _enemyPoints.get()}) {
        SetText(label, "0");
    }
    _playerEliminationCounter = 0;
    _enemyEliminationCounter = 0;
    _playerPointsCounter = 0;
    _enemyPointsCounter = 0;
    _eliminationsOnRound = target;
}

void RoundController::GameStart() {
    engine::Tween::MoveLocalY(_bigboardsTr.get(), 0, kBoardTweenSeconds)
        .SetEase(engine::Ease::OutElastic);
}

void RoundController::LevelPassed() {
    LiftBoards();
}

void RoundController::GameOver() {
    LiftBoards();
}

void RoundController::LiftBoards() {
    engine::Tween::MoveLocalY(_bigboardsTr.get(), _yPos, kBoardTweenSeconds)
        .SetEase(engine::Ease::InElastic);
}

void RoundController::ChangeScore(engine::TextMesh* score, engine::TextMesh* circles, int counter) {
    SetText(circles, Circles(counter));
    SetText(score, std::to_string(counter));
}

void RoundController::OnPunch(Player* player, engine::Vector3) {
    const bool user = player && player->controlledByPlayer();
    // A reference, so the increment below lands in the chosen side's member. It comes before the
    // label check, so points are counted even with no label to show them.
    int& counter = user ? _playerPointsCounter : _enemyPointsCounter;
    engine::TextMesh* label = user ? _playerPoints.get() : _enemyPoints.get();
    ++counter;
    if (!label) return;
    // The label shows ten points a hit while the counter holds plain hits: after three punches it
    // runs up to "30" and the getter returns 3.
    engine::Tween::Text(
        label, [label] { return label->text(); },
        [label](const std::string& text) { label->SetText(text); }, std::to_string(counter * 10),
        0.3f);
}

void RoundController::PlayerEliminated(Player* player) {
    if (player && player->controlledByPlayer()) {
        PlayerEliminated();
    } else {
        EnemyEliminated();
    }
}

// The counter holds the player's own falls, which are the enemy's score, so the enemy's labels
// show it. The enemy goes back to x 4 and the player returns at x -4, so the two do not land on
// each other.
void RoundController::PlayerEliminated() {
    if (Eliminate(*_player, *_enemy, {kSpawnX, 6, 0}, _playerEliminationCounter, _enemyScore.get(),
                  _enemyScoreCircle.get())) {
        GameEvents::GameOver();
        return;
    }
    Respawn(*_player, -kSpawnX);
}

void RoundController::EnemyEliminated() {
    if (Eliminate(*_enemy, *_player, {-kSpawnX, 6, 0}, _enemyEliminationCounter, _playerScore.get(),
                  _playerScoreCircle.get())) {
        GameEvents::LevelPassed();
        return;
    }
    Respawn(*_enemy, kSpawnX);
}

// Counts the fall before comparing, so with a target of 3 the first two falls return false and the
// third returns true. The caller must respawn the fallen fighter on false, since it is left hidden
// here.
bool RoundController::Eliminate(Player& fallen, Player& other, engine::Vector3 otherSpawn,
                                int& counter, engine::TextMesh* score, engine::TextMesh* circles) {
    ++counter;
    fallen.gameObject()->SetActive(false);
    other.transform()->SetPosition(otherSpawn);
    ChangeScore(score, circles, counter);
    // An equality: the level ends on exactly the fall that reaches the target.
    return counter == _eliminationsOnRound;
}

void RoundController::Respawn(Player& fallen, float spawnX) {
    // The delayed lambda outlives this call, so it holds a Ref and checks it when it runs instead
    // of keeping the parameter's reference.
    engine::Ref<Player> ref = &fallen;
    NorboExtension::Courutines::Extensions::Delay(this, kRespawnDelay, [ref, spawnX] {
        Player* p = ref.get();
        if (!p) return;
        const int k = engine::Random::Range(1, 3);
        // A k of 1 gives a height of 11 and a k of 2 gives 16, both above the 6 where the other
        // fighter was placed.
        p->transform()->SetPosition({spawnX, 5.0f * static_cast<float>(k) + 6, 0});
        GameplayEvents::PlayerSpawned(p);
        p->gameObject()->SetActive(true);
        // Starts from nothing so that the tween can grow the fighter to its full scale of 2 within
        // a second.
        p->transform()->SetLocalScale(engine::Vector3::zero());
        engine::Tween::Scale(p->transform(), {2, 2, 2}, 1).SetEase(engine::Ease::OutElastic);
    });
}

}  // namespace CleanProject
