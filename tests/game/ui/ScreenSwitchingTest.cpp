// How each of the four screens switches itself with the switching they share: when the content
// root goes after a hide, what a show within that time keeps, and what a change of the debug
// switch for the interface reaches while the screen listens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/DebugEvents.h"
#include "game/core/EventHubs.h"
#include "game/debug/DebugOptions.h"
#include "game/ui/GameScreen.h"
#include "game/ui/MainMenuScreen.h"
#include "game/ui/PreloadedScreen.h"
#include "game/ui/ResultScreen.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::UIScreen;
using engine::GameObject;

enum class Follow { AtNextShow, Listed, WholeContent };

struct Kind {
    std::string name;
    std::function<UIScreen*(GameObject&)> add;
    bool contentGoesLater;
    Follow follow;
};

template <class Screen>
std::function<UIScreen*(GameObject&)> Adder() {
    return [](GameObject& root) { return root.AddComponent<Screen>(); };
}

const Kind kKinds[] = {
    {"MainMenuScreen", Adder<CleanProject::MainMenuScreen>(), false, Follow::Listed},
    {"PreloadedScreen", Adder<CleanProject::PreloadedScreen>(), true, Follow::WholeContent},
    {"GameScreen", Adder<CleanProject::GameScreen>(), true, Follow::WholeContent},
    {"ResultScreen", Adder<CleanProject::ResultScreen>(), true, Follow::AtNextShow},
};

class ScreenSwitchingTest : public testing_support::EngineTest {
  protected:
    ScreenSwitchingTest() {
        CleanProject::ResetEventHubs();
        DebugOptions::_guiIsEnabled = true;
    }
    ~ScreenSwitchingTest() override {
        DebugOptions::_guiIsEnabled = true;
        CleanProject::ResetEventHubs();
    }

    // A bare screen of the kind: canvas, raycaster and scaler on its root, a content root, and
    // one listed object outside the content so the two ways of following stay apart.
    UIScreen& Make(const Kind& kind) {
        GameObject* root = GameObject::Create(kind.name);
        UIScreen* screen = kind.add(*root);
        screen->_canvas = root->AddComponent<engine::Canvas>();
        screen->_raycaster = root->AddComponent<engine::GraphicRaycaster>();
        screen->_canvasScaler = root->AddComponent<engine::CanvasScaler>();
        screen->_contentRoot = GameObject::Create("Content", root->transform());
        screen->_uiToDisable.emplace_back(GameObject::Create("Listed", root->transform()));
        return *screen;
    }

    void Seconds(double seconds) {
        const double until = engine().time().time + seconds - 1e-9;
        while (engine().time().time < until)
            Frames(1);
    }

    static bool CanvasOn(const UIScreen& screen) {
        return screen._canvas->enabled() && screen._raycaster->enabled() &&
               screen._canvasScaler->enabled();
    }
};

TEST_F(ScreenSwitchingTest, TheContentGoesAtOnceOrHalfASecondAfterAHideAndAShowMeanwhileKeepsIt) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        UIScreen& screen = Make(kind);
        GameObject& content = *screen._contentRoot;
        screen.Show(false);
        EXPECT_TRUE(CanvasOn(screen));
        EXPECT_TRUE(content.activeSelf());

        screen.Hide(false);
        EXPECT_FALSE(screen._canvas->enabled());
        EXPECT_FALSE(screen._raycaster->enabled());
        EXPECT_FALSE(screen._canvasScaler->enabled());
        EXPECT_EQ(content.activeSelf(), kind.contentGoesLater);
        Seconds(0.45);
        EXPECT_EQ(content.activeSelf(), kind.contentGoesLater);
        Seconds(0.1);
        EXPECT_FALSE(content.activeSelf());

        // Hidden and shown again within the half second: the content stays past it.
        screen.Show(false);
        screen.Hide(false);
        Seconds(0.2);
        screen.Show(false);
        Seconds(0.5);
        EXPECT_TRUE(content.activeSelf());
        EXPECT_TRUE(CanvasOn(screen));
    }
}

TEST_F(ScreenSwitchingTest, TheInterfaceSwitchReachesTheListedObjectsTheContentOrNothing) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        UIScreen& screen = Make(kind);
        GameObject& content = *screen._contentRoot;
        GameObject& listed = *screen._uiToDisable.front();
        screen.SubscribeEvents();
        screen.Show(false);

        CleanProject::DebugEvents::GUIOptionChanged(false);
        EXPECT_EQ(listed.activeSelf(), kind.follow != Follow::Listed);
        EXPECT_EQ(content.activeSelf(), kind.follow != Follow::WholeContent);
        CleanProject::DebugEvents::GUIOptionChanged(true);
        EXPECT_TRUE(listed.activeSelf());
        EXPECT_TRUE(content.activeSelf());

        // No longer listening: the switch leaves the screen as it is.
        screen.UnsubscribeEvents();
        CleanProject::DebugEvents::GUIOptionChanged(false);
        EXPECT_TRUE(listed.activeSelf());
        EXPECT_TRUE(content.activeSelf());
    }
}

}  // namespace
