#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/Player.h"

namespace CleanProject {

// The AI fighter: decides when to dash at the user's fighter, when to dash back toward the
// middle while falling off an edge, and when to fire its special.
class Enemy : public Player {
  public:
    // Set by the scene.
    engine::Ref<engine::Transform> _target;
    int _difficulty = 10;

    void SetDifficulty();
    void OnTick(float dt) override;

    int difficulty() const { return _difficulty; }

    static constexpr float kTargetOverArena = 16;
    static constexpr float kNearEdge = 13;
    static constexpr float kSpecialReach = 7;
    static constexpr float kSurviveInterval = 0.5f;

  private:
    void DecideAttack();
    void DecideRecovery();

    float _attackTimer = 1;
    float _surviveTimer = 1;
};

}  // namespace CleanProject
