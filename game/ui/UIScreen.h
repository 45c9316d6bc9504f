#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
}  // namespace engine

namespace CleanProject {

// A full screen of the interface: a canvas with its own content, loaded, shown, hidden and
// ticked by the screen manager. Concrete screens override only the hooks they need.
class UIScreen : public engine::Behaviour {
  public:
    // Set by the scene.
    engine::Ref<engine::GraphicRaycaster> _raycaster;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::GameObject> _contentRoot;
    // Objects that follow the debug switch for the interface.
    std::vector<engine::Ref<engine::GameObject>> _uiToDisable;

    // True between a Show and the next Hide.
    bool active() const { return _active; }
    void SetActive(bool active) { _active = active; }

    void Init();
    void SetUI(bool enabled);
    // Applies the debug switch for the interface every time, then shows the screen if it is
    // not shown yet.
    void Show(bool withTransition);
    void Hide(bool withTransition);
    // Subscribing twice or unsubscribing what is not subscribed does nothing, so a screen is
    // never in a hub's list twice, and one that is destroyed while subscribed leaves it.
    void SubscribeEvents();
    void UnsubscribeEvents();
    void Tick(float dt);

    bool subscribed() const { return _subscribed; }

  protected:
    // How the content root goes when the screen is hidden: at once, or half a second of game
    // time later so the screen can animate out.
    enum class ContentExit { AtOnce, Later };
    // What a change of the debug switch for the interface does while the screen is subscribed:
    // nothing (the screen follows at its next Show), the _uiToDisable objects follow, or the
    // whole content root does.
    enum class SwitchFollow { AtNextShow, Listed, WholeContent };

    UIScreen() = default;
    UIScreen(ContentExit exit, SwitchFollow follow) : _exit(exit), _follow(follow) {}

    virtual void OnInit() {}
    virtual void OnShow(bool /*withTransition*/) {}
    virtual void OnHide(bool /*withTransition*/) {}
    virtual void OnSubscribeEvents() {}
    virtual void OnUnsubscribeEvents() {}
    virtual void OnTick(float /*dt*/) {}

    void OnDestroy() override;

    // Canvas, raycaster and scaler follow state; the content root comes at once and goes as
    // the screen's ContentExit says.
    void TurnScreen(bool state);

    static constexpr float kContentHideDelay = 0.5f;

  private:
    void SwitchCanvas(bool state);
    void DeactivateContentLater();
    // Also calls off a deactivation still pending: a screen shown again within the half second
    // must not lose its content when it runs out.
    void ActivateContent();
    void GUIOptionChanged(bool state);

    ContentExit _exit = ContentExit::AtOnce;
    SwitchFollow _follow = SwitchFollow::AtNextShow;
    bool _active = false;
    bool _subscribed = false;
    engine::RoutineHandle _contentHide;
};

}  // namespace CleanProject
