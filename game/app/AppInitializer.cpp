/*
 * Runs the start of the game from Awake: with the services flag set, it lets the event sender send
 * before anything is reported, starts analytics and the social service, and reports the launch;
 * then it requests the two scenes. Missing singletons are skipped, so the absence of a sender does
 * not keep the scenes from loading.
 */
#include "game/app/AppInitializer.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "game/app/ScenesManager.h"
#include "game/saves/PrefsData.h"
#include "game/services/CustomEventsSender.h"
#include "game/services/FacebookInitializer.h"

namespace CleanProject {

void AppInitializer::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (_initializeServices) {
        // The sender exists from here on; without this step it is made on first
        // use, silent.
        if (CustomEventsSender* sender = CustomEventsSender::Instance()) {
            sender->SetAllowSendMsg(_initializeServices);
        }
        InitializeServeices();
    }
    LoadGame();
    engine::Application::SetTargetFrameRate(60);
}

void AppInitializer::InitializeServeices() {
    engine::AnalyticsService::Current().Initialize();
    if (FacebookInitializer* social = _fbInitializer.get()) {
        social->Initialize();
    } else {
        engine::Debug::LogWarning(
            "AppInitializer: no FacebookInitializer is set; the social "
            "service is not started");
    }
    CustomEventsSender* sender = CustomEventsSender::Instance();
    // A first launch is recorded even without a sender. With one, its event goes out before the
    // ordinary launch event, so a first launch reports both.
    if (PrefsData::Statistic::IsFirstLaunch()) {
        PrefsData::Statistic::PerformFirstLaunch();
        if (sender) sender->FirstAppLaunch();
    }
    if (sender) sender->AppLaunch();
}

void AppInitializer::LoadGame() {
    if (ScenesManager* scenes = ScenesManager::Instance()) {
        scenes->LoadGameScene(true, 0);
        scenes->LoadGuiScene(false, 0);
    }
}

}  // namespace CleanProject
