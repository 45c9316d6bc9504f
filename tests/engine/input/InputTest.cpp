#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using engine::Input;
using engine::PointerAction;

namespace {

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, APressIsDownForOneFrameThenHeldUntilReleased) {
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
    platform().Inject({PointerAction::Press, 900, 10});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    platform().Inject({PointerAction::Press, 900, 10});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
