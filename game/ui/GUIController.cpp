/*
 * Reacts to the flow events by swapping screens. Start builds the menu. The first level start
 * builds the game and result screens and destroys the menu, and from then on the handlers switch
 * between those two. ShowScreen alone sets _activeScreen, and LateUpdate ticks whatever it holds.
 * The face-off from PreloadGame stays outside this scheme: no field keeps it, it is not ticked
 * here, and it goes by its own timer.
 */
#include "game/ui/GUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/debug/DebugMsg.h"
#include "game/ui/AutoDestroy.h"

namespace CleanProject {
namespace {

const char* const kSource = "GuiController";
const char* const kNoScreen = "newScreen is null";

}  // namespace

// Each subscription here needs its twin in OnDisable, or a disabled controller would go on
// switching screens. EndGameSession and GameRestart share one handler.
void GUIController::OnEnable() {
    GameEvents::PreloadGame += {this, &GUIController::PreloadGame};
    GameEvents::GameStart += {this, &GUIController::OnLoadLevel};
    GameEvents::EndGameSession += {this, &GUIController::OnGameRestart};
    GameEvents::GameRestart += {this, &GUIController::OnGameRestart};
    GameEvents::Resume += {this, &GUIController::Resume};
    GameEvents::GameOver += {this, &GUIController::OnLoose};
    GameEvents::LevelPassed += {this, &GUIController::OnWin};
}

void GUIController::OnDisable() {
    GameEvents::PreloadGame -= {this, &GUIController::PreloadGame};
    GameEvents::GameStart -= {this, &GUIController::OnLoadLevel};
    GameEvents::EndGameSession -= {this, &GUIController::OnGameRestart};
    GameEvents::GameRestart -= {this, &GUIController::OnGameRestart};
    GameEvents::Resume -= {this, &GUIController::Resume};
    GameEvents::GameOver -= {this, &GUIController::OnLoose};
    GameEvents::LevelPassed -= {this, &GUIController::OnWin};
}

void GUIController::Start() {
    LoadScreen(_menuScreen, _menuScreenTemplate);
    ShowScreen(_menuScreen.get(), true);
}

void GUIController::LateUpdate() {
    UpdateScreen(_activeScreen.get());
}

void GUIController::UpdateScreen(UIScreen* activeScreen) {
    if (activeScreen) activeScreen->Tick(static_cast<float>(engine::Time::deltaTime()));
}

// Fills the field passed in only if it is empty, so a later GameStart keeps the game and result
// screens already built. If the template has no UIScreen the field stays empty, and ShowScreen
// then logs and changes nothing.
void GUIController::LoadScreen(engine::Ref<UIScreen>& screenToLoad,
                               const engine::Template& screenTemplate) {
    if (screenToLoad) return;
    engine::GameObject* instance = engine::Instantiate(screenTemplate);
    auto* screen = instance->GetComponent<UIScreen>();
    if (!screen) {
        engine::Debug::LogErrorf("screen template '{}' has no UIScreen; not loaded",
                                 screenTemplate.name);
        engine::Destroy(instance);
        return;
    }
    screenToLoad = screen;
    screen->Init();
    instance->transform()->SetParent(transform(), true);
    screen->SubscribeEvents();
}

// The screen's handlers are removed before its object is destroyed, so that no event reaches a
// dying screen. An empty field is left alone, as happens to the menu's on every level start after
// the first.
void GUIController::UnloadScreen(engine::Ref<UIScreen>& screenToUnload) {
    UIScreen* screen = screenToUnload.get();
    if (!screen) return;
    screen->UnsubscribeEvents();
    engine::Destroy(screen->gameObject());
    screenToUnload = nullptr;
}

// A null screen leaves _activeScreen as it was, so the previous screen goes on being ticked.
void GUIController::ShowScreen(UIScreen* screen, bool withTransition) {
    if (!screen) {
        DebugMsg::ForceSendInfo(kSource, kNoScreen);
        return;
    }
    screen->Show(withTransition);
    _activeScreen = screen;
}

void GUIController::HideScreen(UIScreen* screen, bool withTransition) {
    if (!screen) {
        DebugMsg::ForceSendInfo(kSource, kNoScreen);
        return;
    }
    screen->Hide(withTransition);
}

void GUIController::PreloadGame() {
    engine::GameObject* instance = engine::Instantiate(_preloadedTemplate, transform());
    auto* screen = instance->GetComponent<UIScreen>();
    // The lifetime is set before the null check, so an instance without a UIScreen also disappears
    // after 3 s.
    instance->AddComponent<AutoDestroy>()->Init(kPreloadedLifetime);
    if (!screen) {
        engine::Debug::LogErrorf("screen template '{}' has no UIScreen", _preloadedTemplate.name);
        return;
    }
    engine::Ref<UIScreen> shrinking = screen;
    // The shrink starts at 2 s and lasts 0.5 s, so the screen stops listening at 2.5 s, half a
    // second before it is destroyed. Delay plus shrink time must stay below kPreloadedLifetime for
    // this callback to run in time.
    engine::Tween::Scale(instance->transform(), engine::Vector3::zero(), kPreloadedShrinkTime)
        .SetDelay(kPreloadedShrinkDelay)
        .OnComplete([shrinking] {
            if (shrinking) shrinking->UnsubscribeEvents();
        });
    screen->Init();
    screen->Show(true);
    screen->SubscribeEvents();
}

void GUIController::OnLoadLevel() {
    LoadScreen(_gameScreen, _gameScreenTemplate);
    LoadScreen(_resultScreen, _resultScreenTemplate);
    UnloadScreen(_menuScreen);
    ShowScreen(_gameScreen.get(), true);
}

void GUIController::OnGameRestart() {
    HideScreen(_activeScreen.get(), true);
    ShowScreen(_gameScreen.get(), true);
}

void GUIController::Resume() {
    HideScreen(_activeScreen.get(), true);
    ShowScreen(_gameScreen.get(), true);
}

void GUIController::OnLoose() {
    // A second end event while the results are up is ignored. Hiding and showing the result screen
    // again would close a panel that is already open.
    if (_activeScreen && _activeScreen == _resultScreen) return;
    HideScreen(_activeScreen.get(), false);
    ShowScreen(_resultScreen.get(), false);
}

void GUIController::OnWin() {
    OnLoose();
}

}  // namespace CleanProject
