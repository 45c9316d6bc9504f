// The in-game screen: the special button and its gauge, the elimination marks, the portraits.
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/combat/Enemy.h"
#include "game/core/DebugEvents.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/ui/GameScreen.h"
#include "tests/support/ScreenFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;

class GameScreenTest : public testing_support::ScreenTest {
  protected:
    GameScreenTest() {
        // Every test of this fixture starts in a running level. The countdown takes three seconds,
        // so a limit of four leaves room for it.
        Click("Play");
        RunUntil([] { return !GameEvents::cantPlay(); }, 4);
        Frames(3);  // the fighters are announced two frames after the start
    }
    CleanProject::GameScreen& screen() const { return *Find<CleanProject::GameScreen>(); }
    // Counts the marks switched on. The references are followed without a check, so the objects
    // must still exist.
    int ActiveMarks(const std::vector<engine::Ref<engine::GameObject>>& marks) const {
        int n = 0;
        for (const auto& m : marks)
            n += m->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(GameScreenTest, TheGaugeFollowsTheChargeAndNeverGoesPastFull) {
    engine::Image& gauge = *screen()._fillImage;
    struct Case {
        int progress, max;
        float fill;
    };
    // The cases run in this order on one gauge, each starting from the fill the last one left.
    // Charges above the maximum stop at 1. A maximum of 0 must not be divided by: 2 of 0 counts as
    // full, 0 of 0 as empty.
    for (const Case c : {Case{3, 7, 3.0f / 7}, Case{7, 7, 1}, Case{9, 7, 1}, Case{12, 7, 1},
                         Case{0, 7, 0}, Case{2, 0, 1}, Case{0, 0, 0}}) {
        GameplayEvents::PlayerSpecialProgress(c.progress, c.max);
        // The gauge moves to its new fill over time. The first check falls during the move, where
        // it must not overshoot; the second comes 0.25 seconds after the event, when it has
        // settled.
        GameSeconds(0.1);
        EXPECT_LE(gauge.fillAmount(), 1.0f);
        GameSeconds(0.15);
        EXPECT_FLOAT_EQ(gauge.fillAmount(), c.fill) << c.progress << "/" << c.max;
    }
}

TEST_F(GameScreenTest, TheSpecialButtonArmsPulsesAndFiresOnce) {
    EXPECT_FALSE(Clickable("Special"));
    EXPECT_FALSE(Click("Special"));
    GameplayEvents::PlayerSpecialProgress(7, 7);
    GameplayEvents::PlayerSpecialReady();
    GameplayEvents::PlayerSpecialReady();  // a second one changes nothing
    EXPECT_TRUE(screen().specialReady());
    EXPECT_TRUE(screen()._psSpecialReady->activeSelf());
    GameSeconds(0.3);
    // Start values outside the range of the pulse, so that the first sample replaces both. The 150
    // frames that follow are 2.5 seconds, enough to meet both ends of the swing between 0.9 and
    // 1.1.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float s = screen()._btnSpecial->transform()->localScale().x;
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);

    ASSERT_TRUE(Click("Special"));
    std::vector<int> specials;
    for (const auto& e : events()) {
        if (e.name == "PlayerSpecial") specials.push_back(e.arg);
    }
    // A list with exactly one entry also shows that one press raises one event.
    EXPECT_THAT(specials, testing::ElementsAre(0));  // the user's, not the AI's
    EXPECT_FALSE(screen().specialReady());
    EXPECT_FALSE(Clickable("Special"));
    EXPECT_FALSE(screen()._psSpecialReady->activeSelf());
    GameSeconds(0.25);
    EXPECT_FLOAT_EQ(screen()._fillImage->fillAmount(), 0);
}

TEST_F(GameScreenTest, EliminationsFillEachSidesMarksInOrderAndANewLevelClearsThem) {
    GameplayEvents::PlayerEliminated(&enemy());
    EXPECT_EQ(ActiveMarks(screen()._enemyDeaths), 1);
    EXPECT_TRUE(screen()._enemyDeaths[0]->activeSelf());
    EXPECT_EQ(ActiveMarks(screen()._playerDeaths), 0);
    // Five falls against a row of three marks: the last two must neither fail nor start the row
    // again.
    for (int i = 0; i < 5; ++i)
        GameplayEvents::PlayerEliminated(&player());
    // More falls than marks: the row is full and stays so.
    EXPECT_EQ(ActiveMarks(screen()._playerDeaths), 3);

    // The level has to end before a restart; it is the new showing of the screen that clears both
    // rows.
    GameEvents::GameOver();
    GameEvents::GameRestart();
    EXPECT_EQ(ActiveMarks(screen()._enemyDeaths), 0);
    EXPECT_EQ(ActiveMarks(screen()._playerDeaths), 0);
}

TEST_F(GameScreenTest, PortraitsFollowTheFightersLooks) {
    EXPECT_EQ(screen()._playerIcon->sprite(), player().currentSkinData().sprite());
    EXPECT_EQ(screen()._enemyIcon->sprite(), enemy().currentSkinData().sprite());
    // Without this, two missing sprites would compare equal and the checks above would pass.
    EXPECT_NE(screen()._playerIcon->sprite(), nullptr);
    enemy().EnableSkin(3);
    // The spawn is announced after the look has changed, and the portrait is then taken from the
    // fighter's current skin.
    GameplayEvents::PlayerSpawned(&enemy());
    EXPECT_EQ(screen()._enemyIcon->sprite(), enemy()._skinList[3].sprite());
}

TEST_F(GameScreenTest, ItsContentGoesHalfASecondAfterAHideUnlessItIsShownAgainMeanwhile) {
    engine::GameObject& content = *screen()._contentRoot;
    GameEvents::LevelPassed();
    // The canvas goes dark before the content is switched off. Checks at 0.45 and 0.55 seconds
    // enclose the half second between them.
    GameSeconds(0.45);
    EXPECT_TRUE(content.activeSelf());
    EXPECT_FALSE(screen()._canvas->enabled());
    GameSeconds(0.1);
    EXPECT_FALSE(content.activeSelf());

    // Shown again before the delay is over: the content stays.
    GameEvents::EndGameSession();
    // The loss hides the screen and starts the delay; the restart shows it 0.2 seconds later. The
    // wait after that reaches 0.7 seconds, past the moment when a delay still pending would have
    // switched the content off.
    GameEvents::GameOver();
    GameSeconds(0.2);
    GameEvents::GameRestart();
    EXPECT_TRUE(screen()._canvas->enabled());
    GameSeconds(0.5);
    EXPECT_TRUE(content.activeSelf());
    EXPECT_TRUE(screen().active());
}

TEST_F(GameScreenTest, WithTheInterfaceOffShowingResetsNothingAndTheSwitchTurnsTheContent) {
    GameplayEvents::PlayerEliminated(&enemy());
    GameEvents::LevelPassed();
    // The flag is a plain static that tells nobody of a change, so the event is raised with it to
    // reach the screens that already exist.
    DebugOptions::_guiIsEnabled = false;
    CleanProject::DebugEvents::GUIOptionChanged(false);
    EXPECT_FALSE(screen()._contentRoot->activeSelf());
    // The hand-over makes the screen active again, but with the interface off its canvas stays
    // dark and the reset is skipped: the mark set before the level ended is still on.
    GameEvents::EndGameSession();
    EXPECT_TRUE(screen().active());
    EXPECT_FALSE(screen()._canvas->enabled());
    EXPECT_EQ(ActiveMarks(screen()._enemyDeaths), 1);

    DebugOptions::_guiIsEnabled = true;
    CleanProject::DebugEvents::GUIOptionChanged(true);
    EXPECT_TRUE(screen()._contentRoot->activeSelf());
}

}  // namespace
