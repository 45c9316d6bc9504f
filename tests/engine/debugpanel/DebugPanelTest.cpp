#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/debugpanel/DebugOptionsRegistry.h"
#include "engine/debugpanel/DebugPanel.h"

namespace {

using engine::DebugOption;
using engine::DebugOptionKind;
using engine::DebugValue;
using engine::PointerAction;
using engine::PointerEvent;
using engine::Rect;

// A container with one option of each kind.
class Options final : public engine::IDebugOptionsContainer {
  public:
    Options() {
        DebugOption flag;
        flag.member = "Flag";
        flag.category = "First";
        flag.displayName = "Flag is on";
        flag.kind = DebugOptionKind::Toggle;
        flag.get = [this] { return DebugValue(flagValue); };
        flag.set = [this](const DebugValue& v) { flagValue = std::get<bool>(v); };
        DebugOption count;
        count.member = "Count";
        count.category = "Second";
        count.kind = DebugOptionKind::Integer;
        count.min = -1;
        count.max = 10;
        count.step = 5;
        count.get = [this] { return DebugValue(countValue); };
        count.set = [this](const DebugValue& v) { countValue = std::get<int>(v); };
        DebugOption amount;
        amount.member = "Amount";
        amount.category = "First";
        amount.kind = DebugOptionKind::Number;
        amount.min = 0;
        amount.max = 4;
        amount.step = 0.3;
        amount.get = [this] { return DebugValue(amountValue); };
        amount.set = [this](const DebugValue& v) { amountValue = std::get<float>(v); };
        DebugOption button;
        button.member = "Press";
        button.category = "Second";
        button.kind = DebugOptionKind::Button;
        button.press = [this] { ++presses; };
        options_ = {flag, count, amount, button};
    }
    const std::vector<DebugOption>& debugOptions() const override { return options_; }

    bool flagValue = false;
    int countValue = 0;
    float amountValue = 0;
    int presses = 0;

  private:
    std::vector<DebugOption> options_;
};

class DebugPanelTest : public testing::Test {
  protected:
    DebugPanelTest() { registry.Register(options); }

    // One frame: the pointer changes go in, the panel is laid out; what reached the game is
    // kept in `game`.
    void Frame(std::vector<PointerEvent> events = {}) {
        now += 1.0 / 60;
        for (const PointerEvent& e : panel.Route(events, now, screen))
            game.push_back(e);
        panel.Build(registry, screen, 1.0 / 60);
    }
    void Open() {
        panel.SetOpen(true);
        Frame();
    }
    // A press in one frame and its release in the next, at the centre of a control; the next
    // click may follow at once, even on a control of a section this one opened.
    void Click(const std::string& control) {
        ASSERT_TRUE(panel.controls().count(control)) << control;
        const engine::Vector2 c = panel.controls().at(control).center();
        Frame({{PointerAction::Press, c.x, c.y}});
        Frame({{PointerAction::Release, c.x, c.y}});
    }

    engine::ScreenSize screen{540, 960};
    engine::DebugOptionsRegistry registry;
    Options options;
    engine::DebugPanel panel;
    std::vector<PointerEvent> game;
    double now = 0;
};

TEST_F(DebugPanelTest, ClosedItTakesNothingAndDrawsNothing) {
    Frame({{PointerAction::Press, 500, 900}});
    Frame({{PointerAction::Release, 500, 900}});
    EXPECT_EQ(game.size(), 2u);
    EXPECT_EQ(panel.drawData(), nullptr);
    EXPECT_EQ(panel.rect(), Rect{});
}

TEST_F(DebugPanelTest, SectionsFollowTheOrderOfTheCategoriesAndOpenWhenClicked) {
    Open();
    ASSERT_NE(panel.drawData(), nullptr);
    const Rect first = panel.controls().at("#First");
    const Rect second = panel.controls().at("#Second");
    EXPECT_GT(first.y, second.y);  // above it
    EXPECT_FALSE(panel.controls().count("Flag"));

    Click("#First");
    EXPECT_TRUE(panel.controls().count("Flag"));
    EXPECT_TRUE(panel.controls().count("Amount+"));
    EXPECT_FALSE(panel.controls().count("Count"));
    // On the panel: the game saw none of it.
    EXPECT_TRUE(game.empty());
    EXPECT_TRUE(panel.rect().Contains(first.center()));
}

TEST_F(DebugPanelTest, ControlsWorkTheirOptionsWithinRangeAndByStep) {
    Open();
    Click("#First");
    Click("#Second");

    Click("Flag");
    EXPECT_TRUE(options.flagValue);
    Click("Flag");
    EXPECT_FALSE(options.flagValue);

    Click("Amount+");
    Click("Amount+");
    EXPECT_EQ(options.amountValue, 0.6f);
    Click("Amount-");
    Click("Amount-");
    Click("Amount-");
    EXPECT_EQ(options.amountValue, 0.0f);

    Click("Count+");
    Click("Count+");
    Click("Count+");  // 15 is beyond the range
    EXPECT_EQ(options.countValue, 10);
    options.countValue = 1;  // set from elsewhere: the stepper starts from it
    Click("Count-");
    EXPECT_EQ(options.countValue, -1);

    Click("Press");
    EXPECT_EQ(options.presses, 1);
    EXPECT_TRUE(game.empty());
}

TEST_F(DebugPanelTest, APressAndReleaseInOneFrameStillClicks) {
    Open();
    Click("#First");
    const engine::Vector2 c = panel.controls().at("Flag").center();
    Frame({{PointerAction::Press, c.x, c.y}, {PointerAction::Release, c.x, c.y}});
    Frame();
    Frame();
    EXPECT_TRUE(options.flagValue);
    EXPECT_TRUE(game.empty());
}

TEST_F(DebugPanelTest, OnlyGesturesThatStartOnTheOpenPanelAreKeptFromTheGame) {
    Open();
    const Rect r = panel.rect();
    ASSERT_GT(r.width, 0);
    // Starts beside the panel and ends on it: the game's, whole.
    Frame({{PointerAction::Press, 20, 480}});
    Frame({{PointerAction::Move, r.center().x, r.center().y},
           {PointerAction::Release, r.center().x, r.center().y}});
    ASSERT_EQ(game.size(), 3u);
    // Starts on it and ends beside it: none of it.
    game.clear();
    Frame({{PointerAction::Press, r.center().x, r.yMax() - 5}});
    Frame({{PointerAction::Release, 20, 480}});
    EXPECT_TRUE(game.empty());
    // Closed again, the same place is the game's.
    panel.SetOpen(false);
    Frame({{PointerAction::Press, r.center().x, r.yMax() - 5}});
    EXPECT_EQ(game.size(), 1u);
}

TEST_F(DebugPanelTest, HoldingTheTopLeftCornerForOneAndAHalfSecondsOpensAndCloses) {
    const Rect corner = engine::DebugPanel::Corner(screen);
    EXPECT_EQ(corner, (Rect{0, 960 - 64, 64, 64}));
    const PointerEvent press{PointerAction::Press, 10, 950};
    const PointerEvent release{PointerAction::Release, 10, 950};

    Frame({press});
    for (int i = 0; i < 85; ++i)  // 1.42 s: not yet
        Frame();
    EXPECT_FALSE(panel.open());
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_TRUE(panel.open());
    for (int i = 0; i < 60; ++i)  // once per hold
        Frame();
    EXPECT_TRUE(panel.open());
    Frame({release});
    // The press was a tap like any other.
    EXPECT_EQ(game.size(), 2u);

    Frame({press});
    for (int i = 0; i < 95; ++i)
        Frame();
    EXPECT_FALSE(panel.open());
    Frame({release});

    // A hold that slides out of the corner opens nothing.
    Frame({press, {PointerAction::Move, 200, 950}, {PointerAction::Move, 10, 950}});
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_FALSE(panel.open());
}

TEST_F(DebugPanelTest, OnASmallScreenThePanelLeavesTheCornerFreeAndScrollsWithTheWheel) {
    screen = {220, 140};
    Open();
    Click("#First");
    Click("#Second");
    const Rect r = panel.rect();
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.yMax(), 140);
    EXPECT_LE(r.xMax(), 220);
    EXPECT_GE(r.x, engine::DebugPanel::Corner(screen).xMax());
    const float before = panel.controls().at("Press").y;
    EXPECT_LT(before, r.y);  // below the panel's edge, out of sight

    // The wheel over the panel brings the last controls up; elsewhere it does nothing.
    const engine::Vector2 c = r.center();
    Frame({{PointerAction::Move, c.x, c.y}});
    panel.Scroll(-10);
    Frame();
    const float after = panel.controls().at("Press").y;
    EXPECT_GT(after, before);
    Frame({{PointerAction::Move, 20, 20}});
    panel.Scroll(10);
    Frame();
    EXPECT_EQ(panel.controls().at("Press").y, after);
}

}  // namespace
