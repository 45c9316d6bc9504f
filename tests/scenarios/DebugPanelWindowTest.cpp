// The debug panel and the frame-rate readout in a real window on a virtual X server, worked
// through the pointer as a hand would and looked at through the game's screenshots.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/scenarios/ScenarioRun.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using scenario::GameRun;
using scenario::Json;
using testing_support::Picture;

class DebugPanelWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.running()) << display.error();
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    // Runs the script in a window; "@NAME" in it stands for the path of screenshot NAME.
    GameRun Run(std::string script, std::vector<std::string> args = {}) {
        for (std::size_t at; (at = script.find('@')) != std::string::npos;)
            script.replace(at, 1, scratch.path().string() + "/");
        args.insert(args.begin(), {"--script", "-", "--seed", "4"});
        return scenario::RunGame(args, script, false, true, false);
    }

    Picture Load(const std::string& name) const {
        const std::optional<Picture> p = Picture::Load(scratch.path() / name);
        EXPECT_TRUE(p) << "no screenshot " << name;
        return p ? *p : Picture{};
    }

    static int Raises(const GameRun& run, const std::string& event) {
        int n = 0;
        for (const Json& line : run.lines)
            n += line.contains("event") && line["event"] == event;
        return n;
    }

    testing_support::VirtualDisplay display;
    testing_support::TempDir scratch;
};

TEST_F(DebugPanelWindow, F1OpensThePanelWhoseControlsWorkTheirOptionsAndKeepTheirPresses) {
    const GameRun run = Run(R"(step 2
waitreal 1.3
screenshot @closed.png
key F1
step 2
screenshot @open.png
state
click #Background
trace on
click SetFog
trace off
state
click Play
until event GameEvents.GameStart 20
trace on
click #Camera
step 5
trace off
state
key F1
step 2
state
trace on
tap right
trace off
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const Json& reply : run.replies)
        EXPECT_TRUE(reply["ok"]) << reply;
    const std::vector<Json> states = run.RepliesTo("state");
    ASSERT_EQ(states.size(), 4u) << run.out;

    const Json& opened = states[0]["debugPanel"];
    EXPECT_EQ(opened["open"], true);
    const float x = opened["rect"][0], y = opened["rect"][1];
    const float w = opened["rect"][2], h = opened["rect"][3];
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    // The dark panel now covers the bright menu where its rectangle says.
    const float before = Load("closed.png").MeanBrightness(x, y, w, h);
    const float after = Load("open.png").MeanBrightness(x, y, w, h);
    EXPECT_GT(before - after, 0.2f) << before << " -> " << after;
    // The top-left corner, and the readout there, stay in sight.
    const Json& corner = opened["corner"];
    EXPECT_LE(corner[0].get<float>() + corner[2].get<float>(), x);

    // The fog's checkbox ran the option's setter, and the option flipped the scene's fog.
    EXPECT_EQ(states[1]["debug"]["_fogIsEnabled"], false);
    EXPECT_NE(run.err.find("[Vexlog] SetFog value changed to False"), std::string::npos);
    EXPECT_EQ(states[1]["fog"]["enabled"], !states[0]["fog"]["enabled"].get<bool>());

    // A click on the open panel, over the right half of the screen, was not a tap; the game
    // went on while the panel was open, and closed, a tap is a tap again.
    EXPECT_TRUE(states[2]["flags"]["gameStarted"]);
    EXPECT_TRUE(states[2]["debugPanel"]["controls"].contains("ChangeFov+"));
    EXPECT_GT(states[2]["frame"], states[1]["frame"]);
    EXPECT_EQ(states[3]["debugPanel"]["open"], false);
    EXPECT_EQ(Raises(run, "InputEvents.OnTapRight"), 1);
}

// The readout's white text is drawn in the top-left corner unless --no-fps leaves it out.
TEST_F(DebugPanelWindow, TheFrameRateReadoutIsDrawnTopLeftUnlessLeftOut) {
    const auto whiteIn = [](const Picture& p, int fontSize) {
        int white = 0;
        for (int py = p.height - fontSize; py < p.height; ++py) {
            for (int px = 0; px < p.width / 3; ++px) {
                const Picture::Rgb c = p.At(static_cast<float>(px), static_cast<float>(py));
                white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
            }
        }
        return white;
    };
    const std::string script = "step 30\nscreenshot @fps.png\nstate\nquit\n";
    const GameRun shown = Run(script);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const int withReadout = whiteIn(Load("fps.png"), 960 * 2 / 100);
    const Json fps = shown.ReplyTo("state")["fps"];
    EXPECT_GT(fps["deltaTime"].get<double>(), 0);
    EXPECT_NE(fps["text"].get<std::string>().find(" ms ("), std::string::npos);

    const GameRun hidden = Run(script, {"--no-fps"});
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err;
    const int without = whiteIn(Load("fps.png"), 960 * 2 / 100);
    EXPECT_GT(withReadout, 40);
    EXPECT_LT(without, withReadout / 4) << withReadout;
}

}  // namespace
