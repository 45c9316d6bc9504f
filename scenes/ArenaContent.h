#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace CleanProject {
class Player;
class Enemy;
class LevelCatalog;
}  // namespace CleanProject

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

namespace scenes {

// Tags the fighters and the levels share.
inline const std::string kGroundTag = "Ground";
inline const std::string kDeathZoneTag = "DeathZone";
inline const std::string kPlayerTag = "Player";
inline const std::string kEnemyTag = "Enemy";

// The arena's tuning, in world units and seconds. See docs/DESIGN.md for how they were chosen.
struct ArenaTuning {
    static constexpr engine::Vector3 kGravity{0, -25, 0};
    static constexpr float kFighterMass = 2;
    static constexpr float kFighterDrag = 0.2f;
    static constexpr float kFighterScale = 2;
    static constexpr float kFloorHalfWidth = 14;
    static constexpr float kFloorDepth = 12;
    // The death zone starts this far below the floor's top and this far out from the middle:
    // beyond the 14-unit reach of a blast fired from anywhere over the arena.
    static constexpr float kDeathZoneDepth = 20;
    static constexpr float kDeathZoneSide = 32;
};

struct Fighters {
    CleanProject::Player* player = nullptr;
    CleanProject::Enemy* enemy = nullptr;
};

struct Scoreboards {
    engine::Transform* root = nullptr;
    engine::TextMesh* playerScoreCircle = nullptr;
    engine::TextMesh* playerScoreCircleTarget = nullptr;
    engine::TextMesh* playerScore = nullptr;
    engine::TextMesh* playerPoints = nullptr;
    engine::TextMesh* enemyScoreCircle = nullptr;
    engine::TextMesh* enemyScoreCircleTarget = nullptr;
    engine::TextMesh* enemyScore = nullptr;
    engine::TextMesh* enemyPoints = nullptr;
};

Fighters BuildFighters();
Scoreboards BuildScoreboards();
engine::Camera* BuildCamera();

// The level templates, the gentlest first; one asset for the whole run.
std::shared_ptr<const CleanProject::LevelCatalog> LevelCatalogAsset();

}  // namespace scenes
