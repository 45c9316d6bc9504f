// The real binary in a window on a virtual X server with Mesa's software OpenGL, looked at
// through its own screenshots: pixel probes at the places the game's state names.
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/ScenarioRun.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using scenario::GameRun;
using scenario::Json;
using testing::HasSubstr;
using testing_support::Picture;
using testing_support::TempDir;
using testing_support::VirtualDisplay;

// Each test gets its own fixture object, so its own virtual display and scratch folder. Run plays
// a script in the real game. The helpers then read the result back: Load opens the pictures the
// script took, and State finds the reply that describes the same moment.
class WindowScenario : public ::testing::Test {
  protected:
    // SDL must find only the X display here. An inherited SDL_VIDEODRIVER would force another
    // driver, and WAYLAND_DISPLAY could lead the window to a desktop session. If the display is
    // not running, the ASSERT keeps the test body from starting.
    void SetUp() override {
        ASSERT_TRUE(display.running()) << display.error();
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    // Runs the script in a window; "@N" in it stands for the path of screenshot N.
    GameRun Run(const std::string& script, std::vector<std::string> args = {}) {
        std::string text = script;
        // A mark is a single digit, so "@10" would be read as "@1" followed by "0". The search
        // starts again from the front after each replacement, so the path put in must not contain
        // the mark itself.
        for (int n = 9; n >= 0; --n) {
            const std::string mark{'@', static_cast<char>('0' + n)};
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), Shot(n).string());
        }
        // These go in front of the test's own arguments, which keep their order behind them.
        args.insert(args.begin(), {"--script", "-"});
        return scenario::RunGame(args, text, false, true, false);
    }

    // The script and the tests must agree on this exact path: a reply to a screenshot is looked up
    // by the whole command text, path included.
    std::filesystem::path Shot(int n) const {
        return scratch.path() / ("shot" + std::to_string(n) + ".png");
    }

    // A missing picture is recorded as a failure, but the test goes on with a default Picture.
    // ASSERT is no choice here, since it can only be used in functions that return void.
    Picture Load(int n) const {
        const std::optional<Picture> p = Picture::Load(Shot(n));
        EXPECT_TRUE(p) << "no screenshot " << Shot(n);
        return p ? *p : Picture{};
    }

    // Takes the first three numbers of a JSON array, in the order red, green, blue.
    static Picture::Rgb Rgb(const Json& c) {
        return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
    }

    static Picture::Rgb Scaled(Picture::Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }

    // The reply to the n-th state command.
    static const Json& State(const GameRun& run, std::size_t n) {
        // Only state commands are counted, from zero, since the name is compared before the
        // counter moves. With n = 1 the first state reply compares 0 with 1 and raises the
        // counter, and the second compares 1 with 1 and is returned.
        std::size_t seen = 0;
        for (const testing_support::Answer& answer : run.answers) {
            if (answer.command == "state" && seen++ == n) return answer.reply;
        }
        // Static, because the function returns a reference that must stay valid after it ends.
        static const Json none;
        ADD_FAILURE() << "no state reply " << n << " in " << run.out;
        return none;
    }

    // Declared before the scratch folder, so it is constructed first and destroyed last. Both
    // exist before SetUp looks at the display.
    VirtualDisplay display;
    TempDir scratch;
};

// The Play button's colour fills its rectangle, away from its caption in the middle, and stops
// at its edge.
void ExpectButtonDrawn(const Picture& picture, const Json& play, const std::string& where) {
    // An ASSERT in a helper ends only the helper; the calling test goes on to its next line.
    ASSERT_TRUE(play.contains("rect")) << where << ": " << play;
    // The rectangle is x, y, width, height in the pixels of the screenshot. The y axis points up,
    // as the probe under the button at y - 8 shows.
    const float x = play["rect"][0], y = play["rect"][1], w = play["rect"][2], h = play["rect"][3];
    EXPECT_GE(x, 0) << where;
    EXPECT_GE(y, 0) << where;
    EXPECT_LE(x + w, static_cast<float>(picture.width)) << where;
    EXPECT_LE(y + h, static_cast<float>(picture.height)) << where;
    const Picture::Rgb colour{play["color"][0], play["color"][1], play["color"][2]};
    // Two probes near the left and right edges at half height, two near the bottom and top at half
    // width. On a button of 200 x 100 pixels they lie 12 pixels inside the edges.
    for (const auto& [fx, fy] :
         {std::pair{0.06f, 0.5f}, {0.94f, 0.5f}, {0.5f, 0.12f}, {0.5f, 0.88f}}) {
        const Picture::Rgb seen = picture.At(x + w * fx, y + h * fy);
        EXPECT_LT(testing_support::Distance(seen, colour), 0.06f)
            << where << ": at " << fx << ", " << fy << " of the button";
    }
    // The probe needs room under the button: with y above 12 it still lies more than 4 pixels
    // inside the picture.
    if (y > 12) {
        EXPECT_GT(testing_support::Distance(picture.At(x + w * 0.5f, y - 8), colour), 0.1f)
            << where << ": the colour goes on below the button";
    }
}

TEST_F(WindowScenario, TheMenuShowsPlayWhereItsRectangleSaysInItsColour) {
    // The two seconds let the opening fade clear, as a half dark overlay would shift the button's
    // colour. State follows the screenshot directly, so its rectangles belong to the frame in the
    // picture.
    const GameRun run = Run("step 5\nwaitreal 2\nscreenshot @0\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json& shot = run.ReplyTo("screenshot " + Shot(0).string());
    EXPECT_EQ(shot["ok"], true) << shot;
    EXPECT_EQ(shot["width"], 540);
    EXPECT_EQ(shot["height"], 960);
    const Picture picture = Load(0);
    ASSERT_EQ(picture.width, 540);
    const Json& render = State(run, 0)["render"];
    ExpectButtonDrawn(picture, render["shown"]["Play"], "540 x 960");
    // Every frame of the menu is a few dozen draw calls at most.
    EXPECT_LE(render["drawCalls"].get<int>(), 30);
}

TEST_F(WindowScenario, ButtonsStayInsideSmallAndWideWindows) {
    // Each resize is followed by a few steps, a picture and a state, so picture i and state i
    // describe the same window size.
    const GameRun run =
        Run("step 5\nwaitreal 2\nresize 200 200\nstep 3\nscreenshot @0\nstate\n"
            "resize 3000 400\nstep 3\nscreenshot @1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::pair<int, int> sizes[] = {{200, 200}, {3000, 400}};
    for (int i = 0; i < 2; ++i) {
        const std::string where =
            std::to_string(sizes[i].first) + " x " + std::to_string(sizes[i].second);
        const Picture picture = Load(i);
        EXPECT_EQ(picture.width, sizes[i].first) << where;
        EXPECT_EQ(picture.height, sizes[i].second) << where;
        const Json& state = State(run, static_cast<std::size_t>(i));
        for (const auto& [name, shown] : state["render"]["shown"].items()) {
            if (!shown.contains("color")) continue;  // labels
            const float x = shown["rect"][0], y = shown["rect"][1];
            const float w = shown["rect"][2], h = shown["rect"][3];
            // There is no tolerance: a button may touch the edge of the window but not cross it by
            // a fraction of a pixel.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= sizes[i].first && y + h <= sizes[i].second)
                << where << ": " << name << " at " << shown["rect"];
        }
        ExpectButtonDrawn(picture, state["render"]["shown"]["Play"], where);
    }
}

// F11 fills the whole display (the virtual one is 3200 x 2000) and gives the window back.
TEST_F(WindowScenario, F11TogglesFullscreenAndBack) {
    // The only state command comes while the window is fullscreen, so State 0 belongs to picture
    // 0. The second picture is checked for its size alone.
    const GameRun run =
        Run("step 5\nwaitreal 2\nkey F11\nstep 3\nscreenshot @0\nstate\nkey F11\nstep 3\n"
            "screenshot @1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture full = Load(0);
    EXPECT_EQ(full.width, 3200);
    EXPECT_EQ(full.height, 2000);
    ExpectButtonDrawn(full, State(run, 0)["render"]["shown"]["Play"], "fullscreen");
    const Picture back = Load(1);
    EXPECT_EQ(back.width, 540);
    EXPECT_EQ(back.height, 960);
}

TEST_F(WindowScenario, EachFighterShowsTheColourOfItsLookWhereTheCameraPutsIt) {
    const GameRun run =
        Run("step 5\nclick Play\nuntil event GameEvents.GameStart 10\nwaitreal 0.5\n"
            "screenshot @0\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json& state = State(run, 0);
    // Stops here if the match has not begun, as the fighters' positions below would mean nothing.
    ASSERT_EQ(state["flags"]["gameStarted"], true) << state["flags"];
    const Picture picture = Load(0);
    const Json& player = state["render"]["player"];
    const Json& enemy = state["render"]["enemy"];
    ASSERT_TRUE(player.is_object() && enemy.is_object()) << state["render"];
    // Runs the check both ways round, holding pointers so that the JSON is not copied.
    for (const auto& [fighter, other] : {std::pair{&player, &enemy}, {&enemy, &player}}) {
        const Picture::Rgb seen = picture.At((*fighter)["screen"][0], (*fighter)["screen"][1]);
        // The middle of the sphere faces the camera, a little away from the light.
        const Picture::Rgb own = Scaled(Rgb((*fighter)["color"]), 0.85f);
        // The second comparison catches swapped fighters even when both looks are close enough to
        // pass the tolerance of 0.2. The factor allows for shading: a channel of 1.0 is expected
        // at 0.85.
        const Picture::Rgb others = Scaled(Rgb((*other)["color"]), 0.85f);
        EXPECT_LT(testing_support::Distance(seen, own), 0.2f) << *fighter;
        EXPECT_LT(testing_support::Distance(seen, own), testing_support::Distance(seen, others))
            << *fighter;
    }
}

TEST_F(WindowScenario, TheCountdownDigitChangesThePixelsWhereItIsDrawn) {
    // Screenshots every 0.3 s of the countdown after Play; the timer's text says which digit.
    std::string script = "step 5\nclick Play\n";
    // Eight rounds with 0.3 s between them put the last picture at least 2.1 s after the first.
    // The state next to each picture tells which digit it shows.
    for (int n = 0; n < 8; ++n)
        script += "screenshot @" + std::to_string(n) + "\nstate\nwaitreal 0.3\n";
    const GameRun run = Run(script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // -1 means that the digit has not been seen; the first picture of each digit is kept. The
    // rectangle of the "3" is used for both pictures, so the same pixels are compared.
    int three = -1, two = -1;
    Json rect;
    for (int n = 0; n < 8; ++n) {
        const Json& shown = State(run, static_cast<std::size_t>(n))["render"]["shown"];
        if (!shown.contains("Timer")) continue;
        const std::string digit = shown["Timer"]["text"];
        if (digit == "3" && three < 0) three = n, rect = shown["Timer"]["rect"];
        if (digit == "2" && two < 0) two = n;
    }
    ASSERT_GE(three, 0) << run.out;
    ASSERT_GE(two, 0) << run.out;
    const Picture a = Load(three), b = Load(two);
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // Probes every second pixel in both directions. A rectangle of 100 x 60 gives 50 x 30 = 1500
    // probes, and more than 30 of them, 2 percent, must differ clearly.
    int changed = 0, total = 0;
    for (float yy = y; yy < y + h; yy += 2) {
        for (float xx = x; xx < x + w; xx += 2) {
            ++total;
            if (testing_support::Distance(a.At(xx, yy), b.At(xx, yy)) > 0.25f) ++changed;
        }
    }
    EXPECT_GT(changed, total / 50) << changed << " of " << total << " pixels changed";
}

TEST_F(WindowScenario, TheFadeOverlayDarkensTheFrameAndClears) {
    // The menu's first show opens behind an opaque overlay that clears over a second.
    const GameRun run = Run("step 2\nscreenshot @0\nwaitreal 2\nscreenshot @1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The same whole window is averaged twice, so only the change over time counts, not how bright
    // the menu is.
    const Picture early = Load(0), late = Load(1);
    const float before = early.MeanBrightness(0, 0, 540, 960);
    const float after = late.MeanBrightness(0, 0, 540, 960);
    EXPECT_LT(before, after - 0.15f) << before << " then " << after;
}

TEST_F(WindowScenario, ScreenshotsNeedAWritablePlace) {
    // A refused screenshot is an answer, not the end of the run: the script goes on, the next
    // state succeeds and the exit code is 0.
    const GameRun run = Run("step 2\nscreenshot /nonexistent-folder/x.png\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json& refused = run.ReplyTo("screenshot /nonexistent-folder/x.png");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_THAT(refused["error"].get<std::string>(), HasSubstr("cannot write"));
    EXPECT_EQ(run.ReplyTo("state")["ok"], true);
}

// No display named, or one named that nobody serves: SDL would quietly draw off screen
// instead, and the player would wait for a window that never comes.
TEST(NoDisplay, AWindowedRunWithoutADisplaySaysSoAndFails) {
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    for (const char* display : {"", ":4711"}) {
        SCOPED_TRACE(display);
        // The empty string stands for no DISPLAY variable at all, the other for a display number
        // with no server behind it.
        if (*display) {
            setenv("DISPLAY", display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        const GameRun run = scenario::RunGame({"--seconds", "1"}, "", false, false, false);
        EXPECT_EQ(run.exitCode, 1);
        // Compared whole, so one extra line from a library would fail the test too.
        EXPECT_EQ(run.err, "no display available; run with --headless\n");
        EXPECT_EQ(run.out, "");
    }
    // The environment belongs to the whole process, so the made-up display must not remain for
    // later tests.
    unsetenv("DISPLAY");
}

}  // namespace
