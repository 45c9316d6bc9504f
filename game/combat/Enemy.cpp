/*
 * Runs the AI fighter on two countdown timers, one for attacks and one for recovery, on top of the
 * normal player tick. Difficulty is inverted: a smaller number means shorter waits between attacks
 * and likelier recoveries.
 */
#include "game/combat/Enemy.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/saves/PrefsData.h"

namespace CleanProject {
namespace {

// The sign of 0 counts as +1.
int Sign(float x) {
    return x < 0 ? -1 : 1;
}

}  // namespace

void Enemy::SetDifficulty() {
    const int level = PrefsData::LevelSystem::GameProgressIncrOnly();
    if (level == 1) {
        _difficulty = 10;
    } else if (level >= 2 && level <= 11) {
        // 2-3: 8, 4-5: 7, 6-7: 6, 8-9: 5, 10-11: 4.
        _difficulty = level <= 3 ? 8 : 9 - level / 2;
    } else if (level >= 12) {
        // The upper bound is excluded, so this draws 1 to 4 anew on each call.
        _difficulty = engine::Random::Range(1, 5);
    }
    if (DebugOptions::_difficulty > 1) _difficulty = 10 - DebugOptions::_difficulty;
}

void Enemy::OnTick(float dt) {
    Player::OnTick(dt);
    _attackTimer -= dt;
    _surviveTimer -= dt;
    if (_attackTimer <= 0) DecideAttack();
    // The timer may run out long before a fall, so the first check comes as soon as the fighter
    // starts to drop.
    if (_surviveTimer <= 0 && rb()->velocity().y < 0) DecideRecovery();
    if (_specialReady && _target &&
        engine::Vector3::Distance(transform()->position(), _target->position()) < kSpecialReach) {
        DoSpecial();
        GameplayEvents::PlayerSpecial(true);
    }
}

void Enemy::DecideAttack() {
    // An empty range [d, 2d) gives d itself.
    const int r = engine::Random::Range(_difficulty, 2 * _difficulty);
    // Difficulty 10 waits 10 to 19 attack rates, difficulty 4 only 4 to 7. The timer restarts even
    // without a target.
    _attackTimer = _attackRate * static_cast<float>(r);
    if (!_target) return;
    const float targetX = _target->position().x;
    if (std::fabs(targetX) < kTargetOverArena) Strafe(Sign(targetX - transform()->position().x));
}

void Enemy::DecideRecovery() {
    _surviveTimer = kSurviveInterval;
    const float ownX = transform()->position().x;
    // Difficulty 10 draws 1 to 9 and recovers in 2 of 9 checks; difficulty 4 draws 1 to 3 and
    // recovers in 2 of 3.
    if (std::fabs(ownX) > kNearEdge && engine::Random::Range(1, _difficulty) <= 2) {
        Strafe(Sign(-ownX));
    }
}

}  // namespace CleanProject
