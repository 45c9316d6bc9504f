// The screen framework on its own: screens and panels that count their hooks, a screen manager
// with templates of the test's making, the fade overlay and the self-destruct timer.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/ui/AutoDestroy.h"
#include "game/ui/FadeTransition.h"
#include "game/ui/GUIController.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UIScreen.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::GameEvents;
using engine::GameObject;

// How many times each hook ran. Tests compare these numbers to tell a call that changed a screen's
// state from one that was ignored.
struct Counts {
    int init = 0, show = 0, hide = 0, subscribe = 0, unsubscribe = 0, tick = 0;
};

// A screen that only counts. UIScreen decides when a hook runs, so the numbers describe the base
// class and not this one.
class CountingScreen : public CleanProject::UIScreen {
  public:
    Counts counts;

  protected:
    void OnInit() override { ++counts.init; }
    void OnShow(bool) override { ++counts.show; }
    void OnHide(bool) override { ++counts.hide; }
    void OnSubscribeEvents() override {
        ++counts.subscribe;
        // A real subscription, so that the event's handlerCount() shows whether a screen is still
        // listening. The handler itself does nothing; being registered is all that matters.
        CleanProject::GameplayEvents::CashSpent += {this, &CountingScreen::Spent};
    }
    void OnUnsubscribeEvents() override {
        ++counts.unsubscribe;
        // Removal has to name the same object and method as the subscription, or the handler would
        // stay registered.
        CleanProject::GameplayEvents::CashSpent -= {this, &CountingScreen::Spent};
    }
    void OnTick(float) override { ++counts.tick; }

  private:
    void Spent(int) {}
};

class CountingPanel : public CleanProject::UIPanel {
  public:
    Counts counts;

  protected:
    void OnShow() override { ++counts.show; }
    void OnHide() override { ++counts.hide; }
};

// Makes a template whose build step puts a counting screen and its canvas on the root, plus one
// child listed in _uiToDisable, so that the interface switch has something to turn. The name is
// what the manager prints when a template turns out to have no screen.
engine::Template ScreenTemplate(const char* name) {
    return {
        name, [](GameObject& root) {
            auto* screen = root.AddComponent<CountingScreen>();
            screen->_canvas = root.AddComponent<engine::Canvas>();
            screen->_uiToDisable.emplace_back(GameObject::Create("Switchable", root.transform()));
        }};
}

class FrameworkTest : public testing_support::EngineTest {
  protected:
    FrameworkTest() {
        CleanProject::ResetEventHubs();
        // The switch is static and outlives a test, so it is set before each test and again in the
        // destructor, which runs even when a failed assertion ends the test early.
        DebugOptions::_guiIsEnabled = true;
    }
    ~FrameworkTest() override {
        DebugOptions::_guiIsEnabled = true;
        CleanProject::ResetEventHubs();
    }

    // Builds a manager with all four templates. They can be assigned after AddComponent because
    // the menu is loaded only in the first frame, which is run at the end; a caller therefore gets
    // a manager whose menu is already up, or has already failed to load.
    CleanProject::GUIController* Manager(engine::Template menu = ScreenTemplate("Menu")) {
        auto* gui = GameObject::Create("GUI")->AddComponent<CleanProject::GUIController>();
        gui->_menuScreenTemplate = std::move(menu);
        gui->_gameScreenTemplate = ScreenTemplate("Game");
        gui->_resultScreenTemplate = ScreenTemplate("Result");
        gui->_preloadedTemplate = ScreenTemplate("Preloaded");
        Frames(1);  // its first frame loads and shows the menu
        return gui;
    }
    // The pointer must not be null. Casting to a reference throws std::bad_cast for a screen of
    // another type, so a wrong screen stops the test at once.
    static CountingScreen& Counting(CleanProject::UIScreen* screen) {
        return dynamic_cast<CountingScreen&>(*screen);
    }
};

TEST_F(FrameworkTest, ShowingAShownScreenReappliesTheSwitchOnlyAndHidingAHiddenOneDoesNothing) {
    auto* screen = GameObject::Create("S")->AddComponent<CountingScreen>();
    GameObject* switchable = GameObject::Create("Switchable");
    screen->_uiToDisable.emplace_back(switchable);

    // The screen has never been shown, so there is nothing to hide and the hook must stay silent.
    screen->Hide(true);
    EXPECT_EQ(screen->counts.hide, 0);
    screen->Show(true);
    EXPECT_TRUE(screen->active());
    DebugOptions::_guiIsEnabled = false;
    // The second Show finds the screen already shown: OnShow does not run again, but the switch is
    // read anew and turns the listed child off.
    screen->Show(false);
    EXPECT_EQ(screen->counts.show, 1);
    EXPECT_FALSE(switchable->activeSelf());
    DebugOptions::_guiIsEnabled = true;
    screen->Show(false);
    EXPECT_TRUE(switchable->activeSelf());
    EXPECT_EQ(screen->counts.show, 1);
    screen->Hide(false);
    screen->Hide(false);
    EXPECT_EQ(screen->counts.hide, 1);
    EXPECT_FALSE(screen->active());

    auto* panel = GameObject::Create("P")->AddComponent<CountingPanel>();
    // Of these five calls only the second and the fourth change the panel's state, hence one show
    // and one hide in the end.
    panel->Hide(true);
    panel->Show(true);
    panel->Show(false);
    panel->Hide(false);
    panel->Hide(true);
    EXPECT_EQ(panel->counts.show, 1);
    EXPECT_EQ(panel->counts.hide, 1);
}

TEST_F(FrameworkTest, TheManagerLoadsShowsAndTicksTheMenuThenSwapsItForTheGameScreen) {
    CleanProject::GUIController* gui = Manager();
    CountingScreen& menu = Counting(gui->menuScreen());
    EXPECT_EQ(gui->activeScreen(), gui->menuScreen());
    EXPECT_EQ(menu.counts.init, 1);
    EXPECT_EQ(menu.counts.subscribe, 1);
    EXPECT_EQ(menu.counts.show, 1);
    EXPECT_EQ(menu.transform()->parent(), gui->transform());
    // Taken as a base because the frame run in Manager() may itself have ticked the menu; only the
    // three frames that follow are counted.
    const int ticks = menu.counts.tick;
    Frames(3);
    EXPECT_EQ(menu.counts.tick, ticks + 3);

    // A Ref turns false when its object is destroyed, which the plain reference menu cannot tell.
    engine::Ref<CleanProject::UIScreen> menuRef = gui->menuScreen();
    GameEvents::GameStart();
    // The counters are read before the next frame runs, because the unloaded menu is destroyed in
    // it and the reference menu must not be used afterwards.
    EXPECT_EQ(menu.counts.unsubscribe, 1);
    EXPECT_EQ(menu.counts.hide, 0);  // unloaded without hiding
    ASSERT_NE(gui->gameScreen(), nullptr);
    ASSERT_NE(gui->resultScreen(), nullptr);
    EXPECT_EQ(gui->activeScreen(), gui->gameScreen());
    // The result screen is loaded together with the game screen but waits hidden until a level
    // ends.
    EXPECT_FALSE(gui->resultScreen()->active());
    Frames(1);
    EXPECT_FALSE(menuRef);
    EXPECT_EQ(Counting(gui->gameScreen()).counts.tick, 1);

    // The start after a hand-over finds everything loaded and re-applies the switch only.
    GameEvents::GameStart();
    EXPECT_EQ(Counting(gui->gameScreen()).counts.show, 1);
    // The game and the result screen. A third would mean that the second start had loaded its
    // screens again or that the menu had survived.
    EXPECT_EQ(engine::FindObjectsOfType<CountingScreen>().size(), 2u);
}

TEST_F(FrameworkTest, ALevelEndShowsTheResultOnceAndTheHandOverShowsTheGameScreenAgain) {
    CleanProject::GUIController* gui = Manager();
    GameEvents::GameStart();
    CountingScreen& game = Counting(gui->gameScreen());
    CountingScreen& result = Counting(gui->resultScreen());
    GameEvents::LevelPassed();
    EXPECT_EQ(gui->activeScreen(), gui->resultScreen());
    EXPECT_EQ(game.counts.hide, 1);
    // The result is already up, so neither a loss nor another win may show it again or hide the
    // game screen a second time.
    GameEvents::GameOver();
    GameEvents::LevelPassed();
    EXPECT_EQ(result.counts.show, 1);
    EXPECT_EQ(game.counts.hide, 1);

    GameEvents::EndGameSession();
    EXPECT_EQ(result.counts.hide, 1);
    // The first show came with GameStart, the second with this hand-over.
    EXPECT_EQ(game.counts.show, 2);
    EXPECT_EQ(gui->activeScreen(), gui->gameScreen());
    GameEvents::GameOver();
    // Resume leads back from the result just as EndGameSession does, which brings the hides of the
    // result screen to two.
    GameEvents::Resume();
    EXPECT_EQ(result.counts.hide, 2);
    EXPECT_EQ(gui->activeScreen(), gui->gameScreen());
}

TEST_F(FrameworkTest, ANullScreenIsLoggedAndSkipped) {
    // Neither the root nor its child carries a UIScreen, so a search from the root finds nothing.
    engine::Template broken{
        "Broken", [](GameObject& root) { GameObject::Create("NoScreenHere", root.transform()); }};
    CleanProject::GUIController* gui = Manager(broken);
    EXPECT_TRUE(log.Contains("screen template 'Broken' has no UIScreen"));
    EXPECT_TRUE(
        log.Contains("<color=black><b>GuiController</b></color> <color=yellow>newScreen "
                     "is null</color> "));
    EXPECT_EQ(gui->activeScreen(), nullptr);
    // The object built from the broken template is thrown away, and it takes one frame until it is
    // gone from the scene's roots.
    Frames(1);
    for (const GameObject* root : engine().activeScene().GetRootGameObjects())
        EXPECT_NE(root->name(), "Broken");

    // A loss with nothing loaded: both the hide and the show find no screen.
    log.Clear();
    GameEvents::GameOver();
    int lines = 0;
    for (const auto& [level, line] : log.lines())
        lines += line.find("newScreen is null") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

TEST_F(FrameworkTest, AFaceOffDestroyedEarlyLeavesNoHandlerBehind) {
    Manager();
    // The menu is listening too, so the count before the preload serves as the base and is not
    // expected to be zero.
    const std::size_t handlers = CleanProject::GameplayEvents::CashSpent.handlerCount();
    GameEvents::PreloadGame();
    auto faceOffs = engine::FindObjectsOfType<CountingScreen>();
    ASSERT_EQ(faceOffs.size(), 2u);
    EXPECT_EQ(CleanProject::GameplayEvents::CashSpent.handlerCount(), handlers + 1);
    // The face-off is taken as the second of the two found, after the menu, so the test relies on
    // the search returning objects in order of creation.
    engine::Destroy(faceOffs[1]->gameObject());
    Frames(1);
    EXPECT_EQ(CleanProject::GameplayEvents::CashSpent.handlerCount(), handlers);
    // Raises the event once more: a handler left behind would now be called on a destroyed screen.
    CleanProject::GameplayEvents::CashSpent(0);
}

TEST_F(FrameworkTest, TheOverlayFromTheSceneFadesAlongItsCurveAndCallsBack) {
    GameObject* holder = GameObject::Create("Transition");
    holder->AddComponent<engine::Canvas>();
    auto* fade = holder->AddComponent<CleanProject::FadeTransition>();
    auto* image = GameObject::Create("Fade", holder->transform())->AddComponent<engine::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 0});
    fade->_image = image;
    fade->_transitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Asking for the helper must find the overlay in the scene. An unchanged object count shows
    // that none was created beside it.
    const std::size_t objects = engine().gameObjectCount();
    ASSERT_EQ(CleanProject::TransitionHelper::Instance(), fade);
    EXPECT_EQ(engine().gameObjectCount(), objects);

    int called = 0;
    // With the last argument true the curve runs backwards: alpha starts at 1, stands near 0.5
    // after 30 frames and reaches 0 after 60, when the one second is over and the callback runs.
    fade->MakeTransition(
        1, {}, [&called] { ++called; }, true);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    // The fade writes only alpha; the colour set above must survive it.
    EXPECT_FLOAT_EQ(image->color().b, 0.3f);
    Frames(30);
    // One frame moves alpha by 1/60, about 0.017, so the tolerance admits being a single frame
    // off.
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_EQ(called, 1);
    // Forwards this time, ending at 1. Half a second is 30 frames, and both callbacks are empty,
    // which the end of the fade has to cope with.
    fade->MakeTransition(0.5f, {}, {}, false);
    Frames(31);
    EXPECT_FLOAT_EQ(image->color().a, 1);

    fade->_image = nullptr;
    fade->MakeTransition(
        2, {}, [&called] { ++called; }, true);
    EXPECT_EQ(called, 2);  // no image: at once
}

TEST_F(FrameworkTest, WithoutAnOverlayTheHelperIsABareOneThatDoesNothing) {
    CleanProject::TransitionHelper* helper = CleanProject::TransitionHelper::Instance();
    ASSERT_NE(helper, nullptr);
    // The cast gives null for anything that is not a FadeTransition, so the helper found is the
    // plain base class.
    EXPECT_EQ(dynamic_cast<CleanProject::FadeTransition*>(helper), nullptr);
    bool called = false;
    helper->MakeTransition(
        1, {}, [&called] { called = true; }, true);
    // 90 frames are 1.5 seconds, well past the one second asked for, and the callback still has
    // not run. Code that waits for it needs a real overlay in the scene.
    Frames(90);
    EXPECT_FALSE(called);
}

TEST_F(FrameworkTest, AutoDestroyCountsScaledGameTime) {
    engine::Ref<GameObject> effect = GameObject::Create("Effect");
    effect->AddComponent<CleanProject::AutoDestroy>()->Init(1);
    // At half speed one second of game time takes 120 frames. After 119 the timer stands at about
    // 0.99 and the object lives; two frames later it is at about 1.01 and the object is gone.
    engine::Time::SetTimeScale(0.5);
    Frames(119);
    EXPECT_TRUE(effect);
    Frames(2);
    EXPECT_FALSE(effect);
}

}  // namespace
