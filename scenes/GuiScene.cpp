/*
 * Builds the interface scene: the event system, the GUI controller, the fade overlay and the FPS
 * display. The controller is handed its four screens as templates, so this code creates none of
 * those screens itself.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/debug/FPSDisplay.h"
#include "game/ui/FadeTransition.h"
#include "game/ui/GUIController.h"
#include "scenes/GameScenes.h"
#include "scenes/ScreenTemplates.h"

namespace scenes {
namespace {

// Over every screen, including the face-offs made after it.
constexpr int kOverlaySortingOrder = 100;

void BuildTransition() {
    engine::GameObject* root = engine::GameObject::Create("Transition");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kOverlaySortingOrder);
    auto* fade = root->AddComponent<CleanProject::FadeTransition>();
    // Fills the screen; the pointer goes through it to the screens below.
    auto* image =
        engine::GameObject::Create("Fade", root->transform())->AddComponent<engine::Image>();
    // Alpha starts at zero, so the overlay is invisible until something raises it.
    image->SetColor({0.04f, 0.05f, 0.09f, 0});
    image->SetRaycastTarget(false);
    fade->_image = image;
    // Runs from 0 to 1 over a time of 1, slow at both ends.
    fade->_transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

}  // namespace

void BuildGuiScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* gui = engine::GameObject::Create("GUI")->AddComponent<CleanProject::GUIController>();
    gui->_menuScreenTemplate = MenuScreenTemplate();
    gui->_gameScreenTemplate = GameScreenTemplate();
    gui->_resultScreenTemplate = ResultScreenTemplate();
    gui->_preloadedTemplate = PreloadedScreenTemplate();
    BuildTransition();
    engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>();
}

}  // namespace scenes
