// A level played through on the whole game: what it pays, how far it moves the progress, what it
// reports.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/services/AnalyticsSink.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"
#include "tests/support/GameFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::PrefsData;
using testing::ElementsAre;

// Records how a level ended, how often the user hit and which results were sent, while the whole
// game runs frame by frame. The handlers fill these fields during Play, and the tests read them
// once it returns.
class PlayedLevelTest : public testing_support::GameTest {
  protected:
    PlayedLevelTest() {
        GameEvents::LevelPassed += [this] { result = "won"; };
        GameEvents::GameOver += [this] { result = "lost"; };
        // The puncher is compared by address, so only the game's own player object adds to the
        // count.
        GameplayEvents::OnPunch +=
            [this](CleanProject::Player* by, engine::Vector3) { userHits += by == &player(); };
        GameplayEvents::SendFinalResult +=
            [this](CleanProject::FinalResult r) { rewards.push_back(r); };
    }

    // Taps toward the opponent and back from the edges until the level ends.
    void PlayToWin(bool retry = false) {
        // The limit is 180 seconds of game time; if the level has not ended by then, result stays
        // empty and the caller's check for a win fails.
        Play(
            180,
            [this] {
                // Each call takes one action, tried in this order: the special when it is ready
                // and the opponent is closer than 7, a tap back when more than 9 from the centre,
                // a tap toward a near opponent, or one idle frame.
                const engine::Vector3 me = player().transform()->position();
                const engine::Vector3 them = enemy().transform()->position();
                const bool active = player().gameObject()->activeInHierarchy();
                if (active && player().specialReady() && engine::Vector3::Distance(me, them) < 7) {
                    GameplayEvents::PlayerSpecial(false);
                    // The event alone need not move the clock, so a frame is run after it.
                    Frames(1);
                } else if (active && std::fabs(me.x) > 9) {
                    // True taps toward larger x: at x = -10 this leads back to the middle.
                    Tap(me.x < 0);
                } else if (active && enemy().gameObject()->activeInHierarchy() &&
                           std::fabs(them.x - me.x) < 6.5f) {
                    Tap(them.x > me.x);
                } else {
                    Frames(1);
                }
            },
            retry);
    }
    // Calls policy until a handler sets result or the time is up. Each call has to run at least
    // one frame, or neither can happen and the loop never ends.
    template <class Policy>
    void Play(double seconds, Policy policy, bool retry = false) {
        // The loop stops on a non-empty result, so one left from an earlier attempt would end it
        // at once. The hits and rewards are kept and add up over attempts.
        result.clear();
        if (retry) {
            // As the lose panel's restart does it.
            GameEvents::PreloadGame();
            Frames(3);
            GameEvents::GameRestart();
            GameEvents::LoadLevel();
            GameEvents::GameStart();
        } else {
            StartLevel();
        }
        // Taken after the level has been started, so the frames spent on starting do not count
        // against the limit.
        const double until = engine().time().time + seconds;
        while (result.empty() && engine().time().time < until)
            policy();
    }
    // The level events that reached the analytics back-end.
    static std::vector<std::string> LevelEvents() {
        std::vector<std::string> events;
        for (const auto& r : engine::AnalyticsSink::Current().records()) {
            // The status is read only after the type is known, since other records need not carry
            // one.
            if (r.type == "progression") events.push_back(*r.status + " " + r.name);
            if (r.name.starts_with("Time:")) events.push_back(r.name);
        }
        return events;
    }

    std::string result;
    int userHits = 0;
    std::vector<CleanProject::FinalResult> rewards;
};

TEST_F(PlayedLevelTest, AWonLevelPaysItsHitsAndMovesOnToLevelTwo) {
    PlayToWin();
    ASSERT_EQ(result, "won");
    // Without a hit the payout checks below would only compare zero with zero.
    ASSERT_GT(userHits, 0);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], CleanProject::FinalResult(userHits * 10, 1));
    GameplayEvents::ClaimFinalMoney(1);  // the win panel's claim
    EXPECT_EQ(PrefsData::Currency::Get(), userHits * 10);
    // The level number goes from 1 to 2 while the position in the catalogue goes from 0 to 1.
    EXPECT_EQ(PrefsData::LevelSystem::GameProgressIncrOnly(), 2);
    EXPECT_EQ(PrefsData::LevelSystem::GameProgress(), 1);
    EXPECT_THAT(LevelEvents(),
                ElementsAre("start Level_0001", "complete Level_0001", "Time:Level_0001"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayedLevelTest, ALostLevelIsReportedAndItsHitsWaitForTheNextWin) {
    // The player never acts, so the level should be lost well before the time limit.
    Play(600, [this] { Frames(1); });
    ASSERT_EQ(result, "lost");
    EXPECT_EQ(PrefsData::LevelSystem::GameProgressIncrOnly(), 1);
    EXPECT_THAT(LevelEvents(),
                ElementsAre("start Level_0001", "fail Level_0001", "Time:Level_0001"));

    PlayToWin(true);
    ASSERT_EQ(result, "won");
    EXPECT_EQ(rewards.back().score, userHits * 10);  // the lost attempt's hits included
    // The sink keeps the records of both attempts, and the retry starts the same level number
    // again.
    EXPECT_THAT(LevelEvents(),
                ElementsAre("start Level_0001", "fail Level_0001", "Time:Level_0001",
                            "start Level_0001", "complete Level_0001", "Time:Level_0001"));
}

}  // namespace
