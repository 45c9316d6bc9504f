/*
 * Builds the start-up scene in code: the publisher SDK objects first, then the daily rewards kit,
 * then the "App" object that carries the game's two initializers. The order matters, because the
 * kit has to exist before anything that subscribes to it.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/DailyRewards.h"
#include "game/app/AppInitializer.h"
#include "game/services/FacebookInitializer.h"
#include "scenes/GameScenes.h"
#include "scenes/PackagedResources.h"

namespace scenes {
namespace {

// Made before "Game" loads: the currency controller listens only to a kit that
// exists when it subscribes.
void BuildDailyRewards() {
    auto* holder = engine::GameObject::Create("DailyRewards");
    auto* kit = holder->AddComponent<engine::DailyRewards>();
    // Seven entries in order; the sixth is the only one whose flag is false, and it holds one skin
    // instead of an amount of coins.
    kit->rewards = {{true, 50, "50 coins"},   {true, 75, "75 coins"},   {true, 100, "100 coins"},
                    {true, 150, "150 coins"}, {true, 200, "200 coins"}, {false, 1, "Mystery skin"},
                    {true, 300, "300 coins"}};
    // Without this the kit would go away with the start-up scene when the next scene replaces it.
    engine::DontDestroyOnLoad(holder);
}

}  // namespace

void BuildStartupScene() {
    BuildPublisherSdk();
    BuildDailyRewards();
    auto* root = engine::GameObject::Create("App");
    auto* social = root->AddComponent<CleanProject::FacebookInitializer>();
    auto* initializer = root->AddComponent<CleanProject::AppInitializer>();
    // Set after AddComponent has returned, so code that runs inside that call does not see these
    // values yet.
    initializer->_initializeServices = true;
    initializer->_fbInitializer = social;
}

}  // namespace scenes
