/*
 * Assembles the playing scene: gravity, camera, an empty container for the level, the fighters and
 * the scoreboards, then the tree of controllers. The world objects come first because the
 * controllers are handed pointers to them. BuildCombatControllers makes the first five groups, and
 * the progress, presentation, audio and feedback builders follow on the same main loop object. The
 * ApplicationController component is added to that object at the end.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextMesh.h"
#include "game/app/AppBuildSettings.h"
#include "game/app/ApplicationController.h"
#include "game/app/GameEventsHelper.h"
#include "game/combat/Enemy.h"
#include "game/combat/InputControllerBase.h"
#include "game/combat/LevelLoader.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/combat/RoundController.h"
#include "game/combat/TimeControllerBase.h"
#include "scenes/ArenaContent.h"
#include "scenes/AudioContent.h"
#include "scenes/FeedbackContent.h"
#include "scenes/GameScenes.h"
#include "scenes/PresentationContent.h"
#include "scenes/ProgressContent.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Transform;

// A grandchild of the main loop carrying one controller.
template <class Controller>
Controller* AddController(Transform* group, const char* name) {
    return GameObject::Create(name, group)->AddComponent<Controller>();
}

// Creates a new group at each call, without looking for one of the same name as MainLoopGroup
// does, so it is used once per name.
Transform* Group(GameObject* loop, const char* name) {
    return GameObject::Create(name, loop->transform())->transform();
}

// The order of the blocks here is the running order of these controllers: Level, Players, Input,
// Round, Time. Moving a block changes which controller acts first in a pass.
void BuildCombatControllers(GameObject* loop, const Fighters& fighters, Transform* levelContainer,
                            const Scoreboards& boards) {
    auto* loader = AddController<CleanProject::LevelLoader>(Group(loop, "Level"), "LevelLoader");
    loader->_container = levelContainer;
    // LevelCatalogAsset returns one shared catalogue, so the loader and the progress content built
    // later work from the same levels.
    loader->_catalog = LevelCatalogAsset();

    auto* players = AddController<CleanProject::PlayerControllerBase>(Group(loop, "Players"),
                                                                      "PlayerController");
    players->_player = fighters.player;
    players->_enemy = fighters.enemy;

    AddController<CleanProject::InputControllerBase>(Group(loop, "Input"), "InputController");

    auto* round =
        AddController<CleanProject::RoundController>(Group(loop, "Round"), "RoundController");
    // The same two fighters that the player controller holds; both controllers must be given the
    // same pair.
    round->_player = fighters.player;
    round->_enemy = fighters.enemy;
    round->_bigboardsTr = boards.root;
    round->_playerScoreCircle = boards.playerScoreCircle;
    round->_playerScoreCircleTarget = boards.playerScoreCircleTarget;
    round->_playerScore = boards.playerScore;
    round->_playerPoints = boards.playerPoints;
    round->_enemyScoreCircle = boards.enemyScoreCircle;
    round->_enemyScoreCircleTarget = boards.enemyScoreCircleTarget;
    round->_enemyScore = boards.enemyScore;
    round->_enemyPoints = boards.enemyPoints;

    AddController<CleanProject::TimeControllerBase>(Group(loop, "Time"), "TimeController");
}

}  // namespace

void BuildGameScene() {
    engine::Physics::SetGravity(ArenaTuning::kGravity);
    engine::Camera* camera = BuildCamera();
    Transform* levelContainer = GameObject::Create("Arena")->transform();
    const Fighters fighters = BuildFighters();
    const Scoreboards boards = BuildScoreboards();

    // The controllers run in the order of the groups, and within a group in creation order.
    GameObject* loop = GameObject::Create("ApplicationController");
    BuildCombatControllers(loop, fighters, levelContainer, boards);
    BuildProgressContent(loop->transform(), LevelCatalogAsset());
    BuildPresentationContent(loop->transform(), camera, fighters);
    BuildAudioContent(loop->transform());
    BuildFeedbackContent(loop->transform());
    // Comes after all the builders, so the groups are in place when UpdateList is called; a group
    // added below this line would come after that call.
    loop->AddComponent<CleanProject::ApplicationController>()->UpdateList();

    GameObject::Create("GameEventsHelper")->AddComponent<CleanProject::GameEventsHelper>();
    auto* build =
        GameObject::Create("AppBuildSettings")->AddComponent<CleanProject::AppBuildSettings>();
    build->_name = "hopbrawl";
    build->_version = 0.1f;
    build->_build = 1;
}

}  // namespace scenes
