// The window's input, fed with SDL events as the devices would send them.
#include <gtest/gtest.h>

#include "engine/platform/SdlPlatform.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using engine::PointerAction;
using engine::SdlPlatform;

// Opens a real window on a virtual display for each test, and feeds it through SDL's own event
// queue.
class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The assertion leaves SetUp at once, so no window is opened without a display.
        ASSERT_TRUE(display.running()) << display.error();
        // SDL takes its video driver from this variable when it is set, which could keep the
        // window off the virtual display.
        unsetenv("SDL_VIDEODRIVER");
        SdlPlatform::Options options;
        options.size = {400, 800};
        window = std::make_unique<SdlPlatform>(options);
    }

    // SDL copies the event into its queue, so passing the address of the parameter is fine.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing
    // downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // Declared before the window so that it is destroyed after it; the window needs its display
    // until the end.
    testing_support::VirtualDisplay display;
    std::unique_ptr<SdlPlatform> window;
};

TEST_F(SdlPlatformTest, TheFirstFingerIsThePointerWithItsOriginAtTheBottomLeft) {
    EXPECT_EQ(window->screen().width, 400);
    EXPECT_EQ(window->screen().height, 800);
    // Clears out whatever opening the window has queued, so that the count below covers the pushed
    // events alone.
    window->PollPointer();
    Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));  // a second finger is no second pointer
    Push(Finger(SDL_FINGERUP, 8, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
    const std::vector<engine::PointerEvent> events = window->PollPointer();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, PointerAction::Press);
    // 0.25 of the width 400 is 100. For y the axis is turned over: (1 - 0.25) * 800 = 600.
    EXPECT_NEAR(events[0].x, 100, 1);
    EXPECT_NEAR(events[0].y, 600, 1);  // a quarter down is three quarters up
    EXPECT_EQ(events[1].action, PointerAction::Release);
}

TEST_F(SdlPlatformTest, KeysAndPadButtonsArriveAsKeys) {
    window->PollPointer();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    Push(key);
    key.key.repeat = 1;  // held keys repeating are not new presses
    Push(key);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Push(pad);
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    Push(pad);
    // The queue is read by this call, for keys as well; PollKeys then hands over what was
    // gathered.
    window->PollPointer();
    const std::vector<engine::KeyEvent> keys = window->PollKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, engine::Key::A);
    // The pad's start button arrives as Escape, and its right shoulder button as Right.
    EXPECT_EQ(keys[1].key, engine::Key::Escape);
    EXPECT_EQ(keys[2].key, engine::Key::Right);
}

TEST_F(SdlPlatformTest, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(window->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The request is noticed while events are polled, not when it is pushed.
    window->PollPointer();
    EXPECT_TRUE(window->quitRequested());
}

}  // namespace
