// The way into a level: the menu, its countdown and the face-off screen.
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Enemy.h"
#include "game/core/DebugEvents.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/saves/PrefsData.h"
#include "game/ui/GUIController.h"
#include "game/ui/MainMenuScreen.h"
#include "game/ui/PreloadedScreen.h"
#include "tests/support/ScreenFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::PrefsData;
using testing::ElementsAre;

class MenuFlowTest : public testing_support::ScreenTest {};

// Compared with the labels letter by letter, so a change of wording in the game has to be made
// here too.
const std::string kTipOnFalling = "Tip: Do not fall out from arena";
const std::string kTipOnPushing = "Tip: Push the enemy out of arena";

TEST_F(MenuFlowTest, PlayCountsDownThreeTwoOneAndStartsTheLevelThreeSecondsLater) {
    ASSERT_EQ(ActiveScreen(), "MainMenuScreen");
    ASSERT_TRUE(Click("Play"));
    const double click = engine().time().time;  // the release frame clicks
    ASSERT_THAT(EventNames(), ElementsAre("PreloadGame"));
    EXPECT_NEAR(events()[0].time, click, 1e-9);
    EXPECT_EQ(Label("Timer"), "3");
    EXPECT_FALSE(Clickable("Play"));

    // 59 frames, one short of a full second: the digit must still be 3, and the next frame turns
    // it to 2.
    GameSeconds(1 - 1.0 / 60);
    EXPECT_EQ(Label("Timer"), "3");
    Frames(1);
    EXPECT_EQ(Label("Timer"), "2");
    GameSeconds(1);
    EXPECT_EQ(Label("Timer"), "1");
    EXPECT_EQ(ActiveScreen(), "MainMenuScreen");

    ASSERT_TRUE(RunUntil([&] { return First("GameStart").has_value(); }, 2));
    // Measured from the click and not from the last digit, so small delays adding up over the
    // three steps would show.
    EXPECT_NEAR(First("GameStart")->time, click + 3, 1e-9);
    EXPECT_EQ(ActiveScreen(), "GameScreen");
    EXPECT_FALSE(GameEvents::cantPlay());
    // The menu is unloaded at the start of the level but destroyed only with the next frame, so
    // its timer label can be found until then.
    Frames(1);
    EXPECT_EQ(gui().menuScreen(), nullptr);
    EXPECT_FALSE(Label("Timer").has_value());
    EXPECT_EQ(Find<CleanProject::MainMenuScreen>(), nullptr);
}

TEST_F(MenuFlowTest, TheFaceOffShowsTheOpponentThenShrinksAwayAndGoes) {
    ASSERT_TRUE(Click("Play"));
    // The face-off appears in the frame of the click, so this is its birth, from which the later
    // times are reckoned.
    const double created = engine().time().time;
    ASSERT_EQ(engine::FindObjectsOfType<CleanProject::PreloadedScreen>().size(), 1u);
    auto* screen = Find<CleanProject::PreloadedScreen>();
    // Both portraits begin beyond the edges, the player's on the left and the enemy's on the
    // right.
    EXPECT_LT(screen->_playerImage->transform()->localPosition().x, -800);
    EXPECT_GT(screen->_enemyImage->transform()->localPosition().x, 800);
    // The fighters are announced two frames after the preload.
    Frames(3);
    EXPECT_EQ(Label("EnemyName"), enemy().name());
    EXPECT_EQ(Label("PlayerName"), "You");
    EXPECT_THAT(Label("Tips"), testing::Optional(testing::AnyOf(kTipOnFalling, kTipOnPushing)));
    EXPECT_EQ(screen->_enemyImage->sprite(), enemy().currentSkinData().sprite());
    EXPECT_EQ(screen->_playerImage->sprite(), player().currentSkinData().sprite());

    // The portraits slide from off the band to their places in 0.2 s, then glide on, towards
    // each other's side.
    GameSeconds(0.25);
    const float playerX = screen->_playerImage->transform()->localPosition().x;
    EXPECT_GT(playerX, 0);
    // The three frames and this wait make 0.3 seconds. The slide takes 0.2 of them, leaving at
    // most 0.1 for the glide at 17 units a second, hence the bound of 1.7.
    EXPECT_LT(playerX, 17 * 0.1);
    GameSeconds(1);
    EXPECT_NEAR(screen->_playerImage->transform()->localPosition().x - playerX, 17, 0.01);
    // The enemy's portrait moves the other way, so by now it has passed the middle to the negative
    // side.
    EXPECT_LT(screen->_enemyImage->transform()->localPosition().x, 0);

    // Shrinking from 2 s, not listening once shrunk at 2.5 s, gone at 3 s.
    GameSeconds(created + 2.25 - engine().time().time);
    const float midway = screen->transform()->localScale().x;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    EXPECT_TRUE(screen->subscribed());
    GameSeconds(0.3);
    EXPECT_EQ(screen->transform()->localScale().x, 0);
    EXPECT_FALSE(screen->subscribed());
    EXPECT_FALSE(Label("EnemyName").has_value());  // a zero scale shows nothing
    RunUntil([&] { return engine::FindObjectsOfType<CleanProject::PreloadedScreen>().empty(); }, 1);
    // The loop can only stop on a whole frame, so the time may be one frame off; the tiny rest
    // covers rounding.
    EXPECT_NEAR(engine().time().time - created, 3, 1.0 / 60 + 1e-9);
}

TEST_F(MenuFlowTest, EveryFaceOffShowsOneOfTheTwoTips) {
    // Twelve rounds of three frames take 0.6 seconds, so every face-off is still alive when the
    // tips are collected. Both tips have to turn up among them.
    for (int i = 0; i < 12; ++i) {
        GameEvents::PreloadGame();
        Frames(3);  // the tip is picked when the fighters are announced
    }
    std::set<std::string> shown;
    for (auto* screen : engine::FindObjectsOfType<CleanProject::PreloadedScreen>())
        shown.insert(screen->_tips->text());
    EXPECT_EQ(shown, (std::set<std::string>{kTipOnFalling, kTipOnPushing}));
}

TEST_F(MenuFlowTest, TwoPreloadsLessThanThreeSecondsApartMakeTwoFaceOffsWithLivesOfTheirOwn) {
    GameEvents::PreloadGame();
    const double first = engine().time().time;
    GameSeconds(1);
    GameEvents::PreloadGame();
    const double second = engine().time().time;
    auto screens = engine::FindObjectsOfType<CleanProject::PreloadedScreen>();
    ASSERT_EQ(screens.size(), 2u);
    // The search returns plain pointers, which would dangle once a face-off is destroyed. The Refs
    // turn false instead, and the waits below depend on that. Index 0 is taken as the older
    // screen.
    engine::Ref<CleanProject::PreloadedScreen> older = screens[0];
    engine::Ref<CleanProject::PreloadedScreen> newer = screens[1];

    // At 2.6 s the first no longer hears the fighters' announcements, the second still does.
    GameSeconds(first + 2.6 - engine().time().time);
    enemy().SetName("Latecomer");
    // The older face-off stopped listening at 2.5 seconds and keeps the former name; the newer one
    // is 1.6 seconds old and takes the new one.
    GameplayEvents::PlayerSpawned(&enemy());
    EXPECT_NE(older->_enemyName->text(), "Latecomer");
    EXPECT_EQ(newer->_enemyName->text(), "Latecomer");

    RunUntil([&] { return !older; }, 1);
    EXPECT_NEAR(engine().time().time, first + 3, 1.0 / 60 + 1e-9);
    EXPECT_TRUE(newer);
    // The newer screen began a second later and must last its own three seconds, untouched by the
    // end of the older.
    RunUntil([&] { return !newer; }, 2);
    EXPECT_NEAR(engine().time().time, second + 3, 1.0 / 60 + 1e-9);
    // A preload on its own starts no level, so the menu is still the active screen.
    EXPECT_EQ(gui().activeScreen(), gui().menuScreen());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuFlowTest, CharacterArrowsStopAtTheEndsAndAnnounceEveryPress) {
    ASSERT_EQ(PrefsData::Player::SelectedChar(), 0);
    ASSERT_EQ(PrefsData::Player::MaxUnlockedSkin(), 2);
    Click("PrevChar");
    Click("NextChar");
    Click("NextChar");
    Click("NextChar");
    Click("PrevChar");
    std::vector<int> picks;
    for (const auto& e : events()) {
        if (e.name == "SelectChar") picks.push_back(e.arg);
    }
    // From 0 the first press stays at 0, two presses lead to 1 and 2, the next is held at the last
    // unlocked skin, 2, and the final one goes back to 1. A press that changes nothing is still
    // announced.
    EXPECT_THAT(picks, ElementsAre(0, 1, 2, 2, 1));
    EXPECT_EQ(PrefsData::Player::SelectedChar(), 1);
    EXPECT_EQ(player().currentSkinData().id(), player()._skinList[1].id());

    // They keep working through the countdown, though faded out.
    Click("Play");
    GameSeconds(1);
    // The label counts as hidden once it is faded out, yet the button under it still takes the
    // press, unlike Play.
    EXPECT_FALSE(Label("PrevCharLabel").has_value());
    ASSERT_TRUE(Click("NextChar"));
    EXPECT_EQ(PrefsData::Player::SelectedChar(), 2);
    EXPECT_FALSE(Click("Play"));
}

TEST_F(MenuFlowTest, TheBalanceShowsAtOnceAndAfterEveryRefresh) {
    EXPECT_EQ(Label("TxtCurrency"), "0");
    // Changes the saved balance only; a label follows when an event tells it to.
    PrefsData::Currency::Add(75);
    GameplayEvents::CashCollected(0);
    EXPECT_EQ(Label("TxtCurrency"), "0");  // the menu refreshes on spending only
    // The amount spent is 0 and the label still goes to 75, so it reads the saved balance and does
    // not work from the event's argument.
    GameplayEvents::CashSpent(0);
    EXPECT_EQ(Label("TxtCurrency"), "75");
}

TEST_F(MenuFlowTest, TheInterfaceSwitchHidesTheMenuAtOnceAndTheFaceOffAsItComes) {
    DebugOptions::_guiIsEnabled = false;
    // The menu is already on the screen and learns of the change through this event. The face-off
    // below is created later and finds the flag already off.
    CleanProject::DebugEvents::GUIOptionChanged(false);
    EXPECT_FALSE(Label("Title").has_value());
    EXPECT_FALSE(Clickable("Play"));
    GameEvents::PreloadGame();
    EXPECT_FALSE(Label("Versus").has_value());

    DebugOptions::_guiIsEnabled = true;
    CleanProject::DebugEvents::GUIOptionChanged(true);
    EXPECT_EQ(Label("Title"), "HOPBRAWL");
    EXPECT_TRUE(Clickable("Play"));
    // The face-off switches its content root, which is on, so its layout stays as it was shown.
    EXPECT_FALSE(Label("Versus").has_value());
    // A new face-off, created with the switch on, is laid out visibly, unlike the one made while
    // it was off.
    GameEvents::PreloadGame();
    EXPECT_EQ(Label("Versus"), "VS");
}

}  // namespace
