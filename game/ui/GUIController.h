#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/ui/UIScreen.h"

namespace CleanProject {

// The screen manager. It decides nothing about the game: it reacts to the flow events by
// loading, showing, hiding and destroying screens, and ticks the screen it showed last.
class GUIController : public engine::Behaviour {
  public:
    // Set by the scene. Each template's root carries the screen's UIScreen.
    engine::Template _menuScreenTemplate;
    engine::Template _gameScreenTemplate;
    engine::Template _resultScreenTemplate;
    engine::Template _preloadedTemplate;

    // A face-off screen shrinks away from this age on, stops listening once shrunk and is
    // gone at kPreloadedLifetime.
    static constexpr float kPreloadedLifetime = 3;
    static constexpr float kPreloadedShrinkDelay = 2;
    static constexpr float kPreloadedShrinkTime = 0.5f;

    // For the automation snapshot and tests.
    UIScreen* activeScreen() const { return _activeScreen.get(); }
    UIScreen* menuScreen() const { return _menuScreen.get(); }
    UIScreen* gameScreen() const { return _gameScreen.get(); }
    UIScreen* resultScreen() const { return _resultScreen.get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void LoadScreen(engine::Ref<UIScreen>& screenToLoad, const engine::Template& screenTemplate);
    void UnloadScreen(engine::Ref<UIScreen>& screenToUnload);
    void ShowScreen(UIScreen* screen, bool withTransition);
    void HideScreen(UIScreen* screen, bool withTransition);

    void PreloadGame();
    void OnLoadLevel();
    void OnGameRestart();
    void Resume();
    void OnLoose();
    void OnWin();

    void UpdateScreen(UIScreen* activeScreen);

    engine::Ref<UIScreen> _menuScreen;
    engine::Ref<UIScreen> _gameScreen;
    engine::Ref<UIScreen> _resultScreen;
    engine::Ref<UIScreen> _activeScreen;
};

}  // namespace CleanProject
