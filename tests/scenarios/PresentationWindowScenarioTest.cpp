// The look of the arena in a real window (virtual X server, Mesa's software OpenGL), read back
// from the game's own screenshots: the sky's flash, the background rule, the post-processing
// effects and the particles of a punch.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scenarios/ScenarioRun.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using scenario::GameRun;
using scenario::Json;
using testing_support::Picture;

// The strip of sky across the top of the frame, between the two portraits and above the
// scoreboards: nothing else is ever drawn there.
constexpr float kSkyX = 130, kSkyY = 830, kSkyW = 280, kSkyH = 100;

// Play, then a second of the match; paused, every later frame shows the same world.
constexpr const char* kFrozenMatch =
    "step 2\nclick Play\nuntil event GameEvents.GameStart 10\nwaitreal 1\nkey Escape\n"
    "waitreal 0.3\n";

class PresentationWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.running()) << display.error();
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    std::string Shot(int n) const {
        return (scratch.path() / ("shot" + std::to_string(n) + ".png")).string();
    }
    std::string TakeShot(int n) const { return "screenshot " + Shot(n) + "\n"; }

    Picture Load(int n) const {
        const std::optional<Picture> p = Picture::Load(Shot(n));
        EXPECT_TRUE(p) << "no screenshot " << Shot(n);
        return p ? *p : Picture{};
    }

    GameRun Run(const std::string& script, std::vector<std::string> args = {}) const {
        // The frame rate readout changes from frame to frame; the world alone is compared.
        args.insert(args.begin(), {"--script", "-", "--no-fps"});
        GameRun run = scenario::RunGame(args, script + "quit\n", false, true, false);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        for (const Json& reply : run.replies)
            EXPECT_EQ(reply["ok"], true) << reply;
        return run;
    }

    static const Json& LastState(const GameRun& run) {
        for (auto it = run.replies.rbegin(); it != run.replies.rend(); ++it) {
            if (it->contains("render")) return *it;
        }
        static const Json none;
        ADD_FAILURE() << "no state in " << run.out;
        return none;
    }

    testing_support::VirtualDisplay display;
    testing_support::TempDir scratch;
};

float Brightness(Picture::Rgb c) {
    return (c.r + c.g + c.b) / 3;
}

// How far a colour is from grey.
float Spread(Picture::Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Pixels of the two pictures whose brightness differs by more than `by`, counted by the sign.
struct Changes {
    int brighter = 0, darker = 0;
};
Changes Compare(const Picture& a, const Picture& b, float by) {
    Changes c;
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            const float d = Brightness(a.At(x, y)) - Brightness(b.At(x, y));
            c.brighter += d > by;
            c.darker += d < -by;
        }
    }
    return c;
}

TEST_F(PresentationWindow, TheSkyGoesDarkDuringASpecialAndComesBackAfterIt) {
    const GameRun run =
        Run("step 2\nclick Play\nuntil event GameEvents.GameStart 10\nwaitreal 0.5\n" +
            TakeShot(0) + "raise GameplayEvents.PlayerSpecial false\nwait 0.6\n" + TakeShot(1) +
            "state\nwait 2.6\n" + TakeShot(2) + "state\n");
    const float before = Load(0).MeanBrightness(kSkyX, kSkyY, kSkyW, kSkyH);
    const float during = Load(1).MeanBrightness(kSkyX, kSkyY, kSkyW, kSkyH);
    const float after = Load(2).MeanBrightness(kSkyX, kSkyY, kSkyW, kSkyH);
    EXPECT_GT(before, 0.3f);
    EXPECT_LT(during, 0.08f) << "the sky at intensity 0 is black";
    EXPECT_NEAR(after, before, 0.04f);
    EXPECT_EQ(LastState(run)["sky"]["intensity"], 1.6);
}

TEST_F(PresentationWindow, ABackgroundColourReplacesTheSkyUntilANearBlackOneBringsItBack) {
    Run(std::string(kFrozenMatch) + TakeShot(0) +
        "raise DebugEvents.BackgroundColorChaged 0.1 0.2 0.9 1\nstep 2\n" + TakeShot(1) +
        "raise DebugEvents.BackgroundColorChaged 0.02 0.02 0 1\nstep 2\n" + TakeShot(2));
    const Picture sky = Load(0), solid = Load(1), back = Load(2);
    for (const auto& [fx, fy] : {std::pair{0.1f, 0.2f}, {0.5f, 0.5f}, {0.9f, 0.8f}}) {
        const float x = kSkyX + kSkyW * fx, y = kSkyY + kSkyH * fy;
        const Picture::Rgb c = solid.At(x, y);
        // The pause overlay dims it, the grading moves it a little: still plainly that blue.
        EXPECT_GT(c.b, c.r + 0.25f) << x << ", " << y;
        EXPECT_GT(c.b, c.g + 0.15f) << x << ", " << y;
        EXPECT_LT(testing_support::Distance(back.At(x, y), sky.At(x, y)), 0.02f) << x << ", " << y;
    }
}

TEST_F(PresentationWindow, BloomAmbientOcclusionAndGradingEachChangeTheFrozenFrame) {
    const GameRun run =
        Run(std::string(kFrozenMatch) + "state\n" + TakeShot(0) +
            "raise DebugEvents.Bloom_IsEnabled false\nstep 2\n" + TakeShot(1) +
            "raise DebugEvents.Bloom_IsEnabled true\n"
            "raise DebugEvents.Bloom_Treshold 10\nstep 2\n" +
            TakeShot(2) +
            "raise DebugEvents.Bloom_IsEnabled false\n"
            "raise DebugEvents.AO_Intencity 4\nstep 2\n" +
            TakeShot(3) + "raise DebugEvents.AO_IsEnabled false\nstep 2\n" + TakeShot(4) +
            "raise DebugEvents.ColorGrading_Saturation -100\nstep 2\n" + TakeShot(5));
    const Picture all = Load(0), noBloom = Load(1), highThreshold = Load(2);
    const Picture strongAo = Load(3), noAo = Load(4), grey = Load(5);

    const Changes bloom = Compare(all, noBloom, 2 / 255.0f);
    EXPECT_GT(bloom.brighter, 2000) << "bloom lights the frame up around its bright parts";
    EXPECT_EQ(bloom.darker, 0);
    const Changes threshold = Compare(highThreshold, noBloom, 2 / 255.0f);
    EXPECT_EQ(threshold.brighter + threshold.darker, 0) << "nothing is brighter than 10";

    const Changes ao = Compare(strongAo, noAo, 3 / 255.0f);
    EXPECT_GT(ao.darker, 20) << "creases and the ground under things darken";
    EXPECT_EQ(ao.brighter, 0);
    EXPECT_LT(testing_support::Distance(strongAo.At(kSkyX + 10, kSkyY + 10),
                                        noAo.At(kSkyX + 10, kSkyY + 10)),
              1e-3f)
        << "the sky is never occluded";

    const Json& render = LastState(run)["render"];
    for (const char* fighter : {"player", "enemy"}) {
        const float x = render[fighter]["screen"][0], y = render[fighter]["screen"][1];
        const Picture::Rgb coloured = noAo.At(x, y), washed = grey.At(x, y);
        EXPECT_GT(Spread(coloured), 0.15f) << fighter;
        // Only the pause overlay's tint is left.
        EXPECT_LT(Spread(washed), 0.05f) << fighter << " at saturation -100";
    }
}

// Orange and yellow sparks: brighter in red than green, with little blue.
bool SparkColoured(Picture::Rgb c) {
    return c.r > 0.85f && c.g > 0.45f && c.r - c.g > 0.12f && c.b < c.g - 0.2f;
}

// The pixels of the sparks' colour around the two fighters, where a punch lands, leaving out
// the interface's rectangles and a fighter whose look is orange itself.
int SparkPixels(const Picture& picture, const Json& state) {
    const Json& render = state["render"];
    const float tanHalf = std::tan(state["camera"]["fov"].get<float>() * 0.5f * 3.14159265f / 180);
    struct Disc {
        float x, y, r;
    };
    std::vector<Disc> fighters;
    for (const char* fighter : {"player", "enemy"}) {
        const Json& at = render[fighter]["screen"];
        // A body is 5.2 units across; a little more covers its rim and its fists.
        const float r =
            3.2f * static_cast<float>(picture.height) / (2 * tanHalf * at[2].get<float>());
        const Json& look = render[fighter]["color"];
        fighters.push_back({at[0], at[1], SparkColoured({look[0], look[1], look[2]}) ? r : 0});
    }
    const auto covered = [&](float x, float y) {
        for (const Disc& d : fighters) {
            if ((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r) return true;
        }
        for (const auto& [name, entry] : render["shown"].items()) {
            const Json& r = entry["rect"];
            if (x >= r[0].get<float>() && y >= r[1].get<float>() &&
                x < r[0].get<float>() + r[2].get<float>() &&
                y < r[1].get<float>() + r[3].get<float>()) {
                return true;
            }
        }
        return false;
    };
    const float reach = 3.2f * static_cast<float>(picture.height) /
                        (tanHalf * render["player"]["screen"][2].get<float>());
    const float x0 = std::min(fighters[0].x, fighters[1].x) - reach;
    const float x1 = std::max(fighters[0].x, fighters[1].x) + reach;
    const float y0 = std::min(fighters[0].y, fighters[1].y) - reach;
    const float y1 = std::max(fighters[0].y, fighters[1].y) + reach;
    int sparks = 0;
    for (float y = std::max(y0, 0.0f); y < std::min(y1, static_cast<float>(picture.height)); ++y) {
        for (float x = std::max(x0, 0.0f); x < std::min(x1, static_cast<float>(picture.width));
             ++x) {
            if (SparkColoured(picture.At(x, y)) && !covered(x, y)) ++sparks;
        }
    }
    return sparks;
}

TEST_F(PresentationWindow, APunchThrowsSparksThatTheCalmArenaDoesNotShow) {
    const auto orange = [](const Json& state) {
        const Json& look = state["render"]["enemy"]["color"];
        return SparkColoured({look[0], look[1], look[2]});
    };
    // The opponent's look is drawn from the game's generator at a moment the window's real clock
    // decides; an orange one hides the burst it is hit with, so the fight is played again on
    // other seeds until the look leaves the burst in sight. The burst is looked at a tenth of a
    // second of game time after the hit: one frame of an idle machine's 60 fps is too soon for it
    // to have grown.
    GameRun run;
    std::vector<const Json*> states;
    for (int attempt = 0; attempt < 6; ++attempt) {
        run = Run("step 2\nclick Play\nuntil event GameEvents.GameStart 10\nwaitreal 0.8\n" +
                      TakeShot(0) +
                      "state\nautoplay on\nuntil event GameplayEvents.OnPunch 60\nwait 0.1\n" +
                      TakeShot(1) + "state\n",
                  attempt == 0 ? std::vector<std::string>{}
                               : std::vector<std::string>{"--seed", std::to_string(attempt)});
        states.clear();
        for (const Json& reply : run.replies) {
            if (reply.contains("render")) states.push_back(&reply);
        }
        ASSERT_EQ(states.size(), 2u) << run.out;
        const bool calmFirst = (*states[0])["particles"]["_punchTemplate"] == 0;
        if (calmFirst && !orange(*states[1])) break;
    }
    ASSERT_FALSE(orange(*states[1])) << "every opponent was orange";
    // A run is kept only when the opponent's first attack came after the calm picture.
    ASSERT_EQ((*states[0])["particles"]["_punchTemplate"], 0);
    EXPECT_GE((*states[1])["particles"]["_punchTemplate"], 1);
    const int calm = SparkPixels(Load(0), *states[0]);
    const int hit = SparkPixels(Load(1), *states[1]);
    EXPECT_LE(calm, 3);
    EXPECT_GE(hit, 25) << "the burst is drawn where the punch landed";
}

}  // namespace
