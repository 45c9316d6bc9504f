/*
 * Checks how presses on the screen become left and right taps, collected as a string of L and R.
 * The first fixture runs a bare controller and calls its OnTick by hand; a frame has to pass
 * between injecting a pointer event and that call, so that the engine has taken the event in. The
 * second uses the real main menu, where a press that belongs to the interface must not count.
 */
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/InputControllerBase.h"
#include "game/core/EventHubs.h"
#include "game/core/InputEvents.h"
#include "game/ui/MainMenuScreen.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScreenFixture.h"

using engine::PointerAction;

namespace {

class InputControllerTest : public testing_support::EngineTest {
  protected:
    InputControllerTest() {
        // Before subscribing, or the reset would drop the handlers added below.
        CleanProject::ResetEventHubs();
        CleanProject::InputEvents::OnTapLeft += [this] { taps += "L"; };
        CleanProject::InputEvents::OnTapRight += [this] { taps += "R"; };
    }
    // The handlers hold this fixture's address, so they must be gone before the next test raises a
    // tap.
    ~InputControllerTest() override { CleanProject::ResetEventHubs(); }

    void PressAt(float x) {
        platform().Inject({PointerAction::Press, x, 960});
        Frames(1);
        controller->OnTick(0);
        // The release gets its own frame and tick, so that the next press counts as a new one.
        platform().Inject({PointerAction::Release, x, 960});
        Frames(1);
        controller->OnTick(0);
    }
    CleanProject::InputControllerBase* controller =
        engine::GameObject::Create("input")->AddComponent<CleanProject::InputControllerBase>();
    std::string taps;
};

TEST_F(InputControllerTest, EachHalfOfTheScreenIsItsOwnTapAndTheMiddleIsLeft) {
    PressAt(100);
    PressAt(1000);
    // The middle belongs to the left half: 540 gives L and 541 gives R.
    PressAt(540);  // exactly the middle of 1080
    PressAt(541);
    EXPECT_EQ(taps, "LRLR");
}

TEST_F(InputControllerTest, OnlyThePressBeginsATap) {
    platform().Inject({PointerAction::Press, 900, 960});
    Frames(1);
    controller->OnTick(0);
    for (int i = 0; i < 5; ++i) {  // holding
        Frames(1);
        controller->OnTick(0);
    }
    platform().Inject({PointerAction::Press, 100, 960});  // a second finger
    Frames(1);
    controller->OnTick(0);
    // One R from the first press; neither the five held frames nor the second press on the left,
    // with no release between, adds a letter.
    EXPECT_EQ(taps, "R");
}

// The game's own controller over the game's own interface: the main menu.
class InputOverInterfaceTest : public testing_support::ScreenTest {
  protected:
    InputOverInterfaceTest() {
        CleanProject::InputEvents::OnTapLeft += [this] { taps += "L"; };
        CleanProject::InputEvents::OnTapRight += [this] { taps += "R"; };
    }
    CleanProject::InputControllerBase& input() const {
        return *engine::FindObjectOfType<CleanProject::InputControllerBase>();
    }
    std::string taps;
};

TEST_F(InputOverInterfaceTest, APressOnAButtonOrWhileSomethingIsSelectedIsNoTap) {
    ASSERT_TRUE(Click("NextChar"));
    EXPECT_EQ(taps, "");
    engine::EventSystem* system = engine::EventSystem::current();
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->currentSelectedGameObject(), nullptr);  // the press selected the button

    // A press on nothing clears the selection before the controller reads it: a tap.
    Tap(false);
    EXPECT_EQ(taps, "L");
    EXPECT_FALSE(input().PoinerIsOnGUI());
    // Selected by code, with no press on the button: a selection by itself is enough to count as
    // being on the interface.
    system->SetSelectedGameObject(Find<CleanProject::MainMenuScreen>()->_btnPlay->gameObject());
    EXPECT_TRUE(input().PoinerIsOnGUI());
}

}  // namespace
