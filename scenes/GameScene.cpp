#include "engine/core/GameObject.h"
#include "game/app/AppBuildSettings.h"
#include "game/app/ApplicationController.h"
#include "game/app/GameEventsHelper.h"
#include "scenes/GameScenes.h"
#include "scenes/ProgressContent.h"

namespace scenes {
namespace {

// The main loop's grouping objects, in the order their controllers run.
const char* const kControllerGroups[] = {"Level",    "Players",      "Input", "Round",   "Time",
                                         "Progress", "Presentation", "Audio", "Feedback"};

void BuildMainLoop() {
    auto* loop = engine::GameObject::Create("ApplicationController");
    for (const char* group : kControllerGroups)
        engine::GameObject::Create(group, loop->transform());
    BuildProgressContent(loop->transform(), nullptr);
    auto* controller = loop->AddComponent<CleanProject::ApplicationController>();
    controller->UpdateList();
}

}  // namespace

void BuildGameScene() {
    BuildMainLoop();
    engine::GameObject::Create("GameEventsHelper")->AddComponent<CleanProject::GameEventsHelper>();
    auto* build = engine::GameObject::Create("AppBuildSettings")
                      ->AddComponent<CleanProject::AppBuildSettings>();
    build->_name = "hopbrawl";
    build->_version = 0.1f;
    build->_build = 1;
}

}  // namespace scenes
