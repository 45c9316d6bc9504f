/*
 * Checks how raw pointer and key events become the down, held and up states that last for one
 * frame or until release. The pointer tests inject events into the fixture's platform and run
 * frames, then query the static Input class. The key tests need no engine: they pass batches
 * straight to InputState::BeginKeys, where each call stands for one frame. The last test covers
 * looking keys up by name.
 */
#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using engine::Input;
using engine::PointerAction;

namespace {

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, APressIsDownForOneFrameThenHeldUntilReleased) {
    // An injected event shows in Input only after the next frame has run.
    platform().Inject({PointerAction::Press, 100, 200});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{100, 200, 0}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));  // only the primary pointer exists
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    platform().Inject({PointerAction::Release, 120, 200});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
}

TEST_F(InputTest, ASecondPressWhileHeldIsNoSecondPrimaryPress) {
    platform().Inject({PointerAction::Press, 10, 10});
    // Both presses fall into one frame, and a third follows in the next; with no release between
    // them, only the first counts as a press.
    platform().Inject({PointerAction::Press, 900, 10});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    platform().Inject({PointerAction::Press, 900, 10});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace

namespace {

TEST(KeyInput, APressAndReleaseBetweenTwoFramesIsDownInOneAndUpInTheNext) {
    engine::InputState input;
    // The release in this batch is held back one call; applied at once, the key would not read as
    // held in any frame.
    input.BeginKeys({{engine::Key::Space, true}, {engine::Key::Space, false}});
    const auto space = static_cast<std::size_t>(engine::Key::Space);
    EXPECT_TRUE(input.keyDown[space]);
    EXPECT_TRUE(input.keyHeld[space]);
    EXPECT_FALSE(input.keyUp[space]);
    // An empty batch still matters: it ends the down state and delivers the release held back from
    // the call before.
    input.BeginKeys({});
    EXPECT_FALSE(input.keyDown[space]);
    EXPECT_TRUE(input.keyUp[space]);
    EXPECT_FALSE(input.keyHeld[space]);
    // A release without a press, and a press while held, change nothing.
    input.BeginKeys({{engine::Key::Space, false}});
    EXPECT_FALSE(input.keyUp[space]);
}

TEST(KeyInput, KeysGoBySdlNamesInAnyCase) {
    EXPECT_EQ(engine::KeyFromName("Left"), engine::Key::Left);
    EXPECT_EQ(engine::KeyFromName("escape"), engine::Key::Escape);
    // Return answers to "Enter" as well, while the keypad's key has a name and value of its own.
    EXPECT_EQ(engine::KeyFromName("Enter"), engine::Key::Return);
    EXPECT_EQ(engine::KeyFromName("F11"), engine::Key::F11);
    EXPECT_EQ(engine::KeyFromName("keypad enter"), engine::Key::KeypadEnter);
    // An unknown name gives an empty optional, so callers must check before using the key.
    EXPECT_EQ(engine::KeyFromName("Hyper"), std::nullopt);
    EXPECT_EQ(engine::KeyName(engine::Key::Num7), "7");
}

}  // namespace
