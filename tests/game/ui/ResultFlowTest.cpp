// From a level's end to the next level: the result screen, its panels, the claim, the chest and
// the restart.
#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"
#include "game/ui/GUIController.h"
#include "game/ui/LoosePanel.h"
#include "game/ui/ResultScreen.h"
#include "game/ui/WinPanel.h"
#include "tests/support/ScreenFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::PrefsData;
using testing::ElementsAre;

class ResultFlowTest : public testing_support::ScreenTest {
  protected:
    // Into play from the menu, with that many hits landed by the user's fighter. A level lasts
    // longer than the half second a hidden screen's content takes to go.
    void PlayWithHits(int hits) {
        if (Clickable("Play")) Click("Play");
        RunUntil([] { return !GameEvents::cantPlay(); }, 4);
        GameSeconds(1);
        for (int i = 0; i < hits; ++i)
            GameplayEvents::OnPunch(&player(), {});
    }
    CleanProject::WinPanel& win() const { return *Find<CleanProject::ResultScreen>()->_winPanel; }
    CleanProject::LoosePanel& lose() const {
        return *Find<CleanProject::ResultScreen>()->_loosePanel;
    }
    // Wins until a win offers the chest; false if none did in that many.
    bool WinUntilChest(int tries) {
        for (int i = 0; i < tries; ++i) {
            PlayWithHits(1);
            GameEvents::LevelPassed();
            GameSeconds(2.05);
            if (Clickable("Chest")) return true;
            Click("Claim");
            GameSeconds(3.05);
        }
        return false;
    }
};

TEST_F(ResultFlowTest, AWinShowsTheResultAtOncePaysTenCoinsAHitOnClaimAndGoesOnToTheNextLevel) {
    PlayWithHits(4);
    const int level = PrefsData::LevelSystem::GameProgressIncrOnly();
    GameEvents::LevelPassed();
    const double end = engine().time().time;
    EXPECT_EQ(ActiveScreen(), "ResultScreen");
    EXPECT_FALSE(Clickable("Special"));
    EXPECT_FALSE(Clickable("Claim"));

    GameSeconds(2 - 1.0 / 60);
    EXPECT_FALSE(win().active());
    Frames(1);
    EXPECT_TRUE(win().active());
    EXPECT_NEAR(engine().time().time - end, 2, 1e-9);
    Frames(1);  // fading in from nothing
    EXPECT_EQ(Label("ToClaim"), "40");
    EXPECT_EQ(Label("Currency"), "0");
    EXPECT_FALSE(Clickable("ClaimX3"));  // the tripled claim stays at zero scale

    const std::size_t before = events().size();
    ASSERT_TRUE(Click("Claim"));
    const double claim = engine().time().time;
    std::vector<std::string> raised;
    for (std::size_t i = before; i < events().size(); ++i)
        raised.push_back(events()[i].name);
    EXPECT_THAT(raised, ElementsAre("ClaimFinalMoney", "PreloadGame"));
    EXPECT_EQ(events()[before].arg, 1);
    EXPECT_EQ(PrefsData::Currency::Get(), 40);
    EXPECT_EQ(Label("Timer"), "3");  // readable over the faded panel
    EXPECT_FALSE(Clickable("Claim"));

    GameSeconds(1);
    EXPECT_EQ(Label("Timer"), "2");
    GameSeconds(1);
    EXPECT_EQ(Label("Timer"), "1");
    ASSERT_TRUE(RunUntil([&] { return First("GameStart", claim).has_value(); }, 1.1));
    const double handOver = First("GameStart", claim)->time;
    EXPECT_NEAR(handOver - claim, 3, 1e-9);
    raised.clear();
    for (const auto& e : events()) {
        if (e.time >= handOver - 1e-9) raised.push_back(e.name);
    }
    EXPECT_THAT(raised, ElementsAre("EndGameSession", "LoadLevel", "GameStart"));
    EXPECT_EQ(ActiveScreen(), "GameScreen");
    EXPECT_EQ(PrefsData::LevelSystem::GameProgressIncrOnly(), level + 1);
    EXPECT_EQ(win().seconds(), 4);
    // The panel fades out, then leaves; the screen's content follows half a second after.
    GameSeconds(0.6);
    EXPECT_FALSE(win().gameObject()->activeSelf());
    EXPECT_FALSE(Find<CleanProject::ResultScreen>()->_contentRoot->activeSelf());
    EXPECT_EQ(PrefsData::Currency::Get(), 40);
}

TEST_F(ResultFlowTest, TheAmountToClaimIsBonusTimesScoreHeldWithinTheIntRange) {
    PlayWithHits(0);  // the result screen is loaded with the first level
    struct Case {
        CleanProject::FinalResult result;  // score, bonus
        const char* shown;
    };
    for (const Case& c :
         {Case{{120, 1}, "120"}, Case{{120, 3}, "360"}, Case{{0, 1}, "0"},
          Case{{2000000000, 2}, "2147483647"}, Case{{-2000000000, 2}, "-2147483648"}}) {
        win().SetFinalResult(c.result);
        EXPECT_EQ(win()._toClaim->text(), c.shown);
    }
}

TEST_F(ResultFlowTest, ALossOffersARestartOfTheSameLevelAndCreditsNothing) {
    PlayWithHits(3);
    const int level = PrefsData::LevelSystem::GameProgressIncrOnly();
    GameEvents::GameOver();
    EXPECT_EQ(ActiveScreen(), "ResultScreen");
    GameSeconds(2.0);
    EXPECT_TRUE(lose().active());
    Frames(1);
    EXPECT_TRUE(Clickable("Restart"));
    EXPECT_FALSE(Clickable("Resume"));  // the resume offer stays at zero scale
    EXPECT_FALSE(Clickable("Claim"));

    const std::size_t before = events().size();
    ASSERT_TRUE(Click("Restart"));
    GameSeconds(3.05);
    std::vector<std::string> raised;
    for (std::size_t i = before; i < events().size(); ++i)
        raised.push_back(events()[i].name);
    EXPECT_THAT(raised, ElementsAre("PreloadGame", "GameRestart", "LoadLevel", "GameStart"));
    EXPECT_EQ(PrefsData::LevelSystem::GameProgressIncrOnly(), level);
    EXPECT_EQ(PrefsData::Currency::Get(), 0);
    EXPECT_EQ(ActiveScreen(), "GameScreen");
    EXPECT_EQ(lose().seconds(), 4);
}

TEST_F(ResultFlowTest, ASecondLevelEndWhileTheResultIsShownLeavesTheScreensAlone) {
    PlayWithHits(2);
    GameEvents::LevelPassed();
    GameSeconds(1);
    GameEvents::LevelPassed();
    GameEvents::GameOver();
    EXPECT_EQ(ActiveScreen(), "ResultScreen");
    EXPECT_FALSE(log.Contains("newScreen is null"));
    EXPECT_TRUE(Find<CleanProject::ResultScreen>()->_canvas->enabled());
    GameSeconds(1.05);
    EXPECT_TRUE(win().active());
}

TEST_F(ResultFlowTest, ALevelWonWithinHalfASecondOfItsStartStillShowsItsPanel) {
    PlayWithHits(1);
    GameEvents::LevelPassed();
    GameSeconds(2.1);
    ASSERT_TRUE(Click("Claim"));
    ASSERT_TRUE(RunUntil([&] { return !GameEvents::cantPlay(); }, 3.1));
    // A blast at the start throws the opponent off at once: the result screen comes back while
    // its content is still due to go from the hand-over.
    GameSeconds(0.3);
    GameEvents::LevelPassed();
    GameSeconds(2.1);
    EXPECT_TRUE(Clickable("Claim"));
    EXPECT_EQ(Label("WinTitle"), "VICTORY!");
}

TEST_F(ResultFlowTest, TheChestPaysItsHundredCoinsOnceAndStillPaysWhenTheClaimComesFirst) {
    ASSERT_TRUE(WinUntilChest(40));
    const int before = PrefsData::Currency::Get();
    ASSERT_TRUE(Click("Chest"));
    EXPECT_FALSE(Clickable("Chest"));
    // A second press on the opened chest does nothing.
    EXPECT_FALSE(Click("Chest"));
    ASSERT_TRUE(Click("Claim"));  // in the middle of the chest's animation
    ASSERT_TRUE(RunUntil([&] { return PrefsData::Currency::Get() > before + 10; }, 2));
    const double paid = engine().time().time;
    EXPECT_EQ(PrefsData::Currency::Get(), before + 10 + 100);
    GameSeconds(5);
    EXPECT_EQ(PrefsData::Currency::Get(), before + 10 + 100);
    int chestPayments = 0;
    for (const auto& e : events()) {
        if (e.name == "CashCollected" && e.arg == 100) ++chestPayments;
    }
    EXPECT_EQ(chestPayments, 1);
    EXPECT_NEAR(paid - First("ClaimFinalMoney", paid - 3)->time, 1.3 - 2.0 / 60, 0.05);
}

TEST_F(ResultFlowTest, TheChestIsOfferedOnAboutOneWinInFive) {
    PlayWithHits(0);
    GameEvents::LevelPassed();
    GameSeconds(2.05);
    int offers = 0;
    const int shows = 500;
    for (int i = 0; i < shows; ++i) {
        win().Hide(true);
        win().Show(true);
        offers += win()._chest->activeSelf() ? 1 : 0;
    }
    EXPECT_GT(offers, shows / 5 - 40);
    EXPECT_LT(offers, shows / 5 + 40);
}

TEST_F(ResultFlowTest, TheRewardedOffersAreInertButTheirCompletionsWork) {
    PlayWithHits(0);
    GameEvents::GameOver();
    GameSeconds(2.05);
    // The resume offer does nothing when pressed; its completion resumes play.
    lose()._btnResume->onClick.Invoke();
    EXPECT_EQ(ActiveScreen(), "ResultScreen");
    lose().RewardedResumeCallback(false);
    EXPECT_TRUE(Clickable("Restart"));
    lose().RewardedResumeCallback(true);
    EXPECT_EQ(ActiveScreen(), "GameScreen");
    EXPECT_FALSE(GameEvents::cantPlay());
    EXPECT_TRUE(First("Resume").has_value());

    PlayWithHits(2);
    GameEvents::LevelPassed();
    GameSeconds(2.05);
    win()._btnClaimX3->onClick.Invoke();
    EXPECT_FALSE(win()._btnClaimX3->interactable());
    EXPECT_EQ(win()._btnClaimX3->transform()->localScale(), engine::Vector3::zero());
    const int before = PrefsData::Currency::Get();
    win().RewardedX3Callback(true);
    EXPECT_EQ(PrefsData::Currency::Get(), before + 3 * 20);
    EXPECT_EQ(ActiveScreen(), "GameScreen");
}

}  // namespace
