/*
 * Runs the daily prize kit on an injected day counter, so a test moves to another calendar day by
 * assigning a number. A callback gathers the streak day of each paid claim, and the streak tests
 * compare those lists. Between claims the state lives in PlayerPrefs, which one test reads back
 * and another overwrites. The offer tests add an event system and work the buttons through
 * injected pointer input, while the last test reads the machine's own clock.
 */
#include <cstdint>
#include <vector>

#include <gmock/gmock.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/DailyRewards.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DailyRewards;
using engine::PlayerPrefs;

class DailyRewardsTest : public testing_support::EngineTest {
  protected:
    DailyRewardsTest() {
        kit = engine::GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
        // Entry i is the prize for streak day i + 1, so the one prize that is not currency belongs
        // to day 6.
        kit->rewards = {{true, 50, {}},  {true, 75, {}},     {true, 100, {}}, {true, 150, {}},
                        {true, 200, {}}, {false, 1, "Skin"}, {true, 300, {}}};
        // The lambda reads the member at each call, so assigning to day is all it takes to change
        // the date.
        kit->SetDayClock([this] { return day; });
        kit->onClaimPrize += [this](int d) { claimed.push_back(d); };
    }

    // Claims on each of the given calendar days, in order; the streak days that
    // came out.
    std::vector<int> ClaimOn(std::initializer_list<std::int64_t> days) {
        // Claims made before this call are left out of the result, but the streak they built up
        // stays.
        claimed.clear();
        for (std::int64_t d : days) {
            day = d;
            // The return value is ignored: a refused claim shows up as a missing entry in the
            // list.
            kit->ClaimPrize();
        }
        return claimed;
    }

    DailyRewards* kit = nullptr;
    std::int64_t day = 20000;
    std::vector<int> claimed;
};

TEST_F(DailyRewardsTest, OneClaimACalendarDayAndAStreakOfSevenThatStartsAgain) {
    EXPECT_TRUE(kit->CanClaimPrize());
    EXPECT_EQ(kit->availableDay(), 1);
    EXPECT_TRUE(kit->ClaimPrize());
    EXPECT_FALSE(kit->CanClaimPrize());
    EXPECT_FALSE(kit->ClaimPrize());
    // The claimed day stays the available one until the date changes.
    EXPECT_EQ(kit->availableDay(), 1);
    EXPECT_EQ(claimed, std::vector<int>{1});

    // The claim on 20000 above was day 1, so 20001 gives 2 and 20006 gives 7; 20007 is the eighth
    // day running and wraps to 1.
    EXPECT_EQ(ClaimOn({20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008}),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kLastClaimKey), 20008);
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kStreakKey), 2);
}

TEST_F(DailyRewardsTest, AMissedDayOrAClockTurnedBackStartsTheStreakAgain) {
    EXPECT_EQ(ClaimOn({20000, 20001, 20002, 20004}), (std::vector<int>{1, 2, 3, 1}));
    // Goes on from the claim on 20004. The step back from 20006 to 20003 restarts at 1 and also
    // becomes the new last claim, which is why 20004 then counts as the day after it.
    EXPECT_EQ(ClaimOn({20005, 20006, 20003, 20004}), (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(DailyRewardsTest, AnEditedStreakEntryStartsAtDayOne) {
    // Yesterday's date alone would let the streak go on; the 42, outside 1 to 7, is what voids it.
    PlayerPrefs::SetInt(DailyRewards::kLastClaimKey, 19999);
    PlayerPrefs::SetInt(DailyRewards::kStreakKey, 42);
    EXPECT_EQ(kit->lastClaimedDay(), 0);
    EXPECT_EQ(ClaimOn({20000}), std::vector<int>{1});
}

TEST_F(DailyRewardsTest, GivesEachDaysPrizeAndNothingForADayWithout) {
    EXPECT_TRUE(kit->GetReward(1).isCurrency);
    EXPECT_EQ(kit->GetReward(1).reward, 50);
    EXPECT_FALSE(kit->GetReward(6).isCurrency);
    EXPECT_EQ(kit->GetReward(7).reward, 300);
    // Checked before the loop, so a warning for a valid day cannot hide among those for the bad
    // ones.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    for (int day : {0, 8, -1}) {
        EXPECT_FALSE(kit->GetReward(day).isCurrency);
        EXPECT_EQ(kit->GetReward(day).reward, 0);
    }
    EXPECT_TRUE(log.Contains("daily rewards: no prize for day 8"));
}

TEST_F(DailyRewardsTest, TheInstanceIsTheActiveKit) {
    EXPECT_EQ(DailyRewards::GetInstance(0), kit);
    EXPECT_EQ(DailyRewards::GetInstance(1), nullptr);
    // Deactivating the object is enough to take the kit out of the lookup; it need not be
    // destroyed.
    kit->gameObject()->SetActive(false);
    EXPECT_EQ(DailyRewards::GetInstance(0), nullptr);
}

class DailyRewardsOfferTest : public DailyRewardsTest {
  protected:
    DailyRewardsOfferTest() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // A real press and release on the button of that name, as a finger would do it.
    bool Click(const std::string& name) {
        engine::Button* button = engine::ui::FindButtonToClick(name);
        if (!button) return false;
        const engine::Vector2 at = engine::ui::ScreenCenter(*button);
        platform().Inject({engine::PointerAction::Press, at.x, at.y});
        // Press and release get a frame each, so the button sees two separate events.
        Frames(1);
        platform().Inject({engine::PointerAction::Release, at.x, at.y});
        Frames(1);
        return true;
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& text : engine::ui::VisibleTexts())
            shown.push_back(text.text);
        return shown;
    }
};

TEST_F(DailyRewardsOfferTest, TheOfferShowsTodaysPrizeAndItsButtonClaimsIt) {
    ASSERT_TRUE(kit->Show());
    EXPECT_THAT(Shown(), testing::Contains("Day 1: 50 coins"));
    ASSERT_TRUE(Click("ClaimDailyReward"));
    EXPECT_EQ(claimed, std::vector<int>{1});
    EXPECT_FALSE(kit->isShown());
    EXPECT_FALSE(kit->Show());  // claimed already today

    // 20000 becomes 20005, so the offer is back at day 1 instead of day 2.
    day += 5;  // a streak broken
    ASSERT_TRUE(kit->Show());
    EXPECT_THAT(Shown(), testing::Contains("Day 1: 50 coins"));
    ASSERT_TRUE(Click("CloseDailyReward"));
    EXPECT_FALSE(kit->isShown());
    // Still only the first claim: closing the offer pays nothing and leaves today's prize open.
    EXPECT_EQ(claimed, std::vector<int>{1});
    EXPECT_TRUE(kit->CanClaimPrize());
}

TEST_F(DailyRewardsOfferTest, APrizeThatIsNotCoinsIsOfferedByItsLabel) {
    // Five claims in a row leave the streak at 5, so the next day offers the sixth entry.
    ClaimOn({20000, 20001, 20002, 20003, 20004});
    day = 20005;
    ASSERT_TRUE(kit->Show());
    EXPECT_THAT(Shown(), testing::Contains("Day 6: Skin"));
}

TEST(DailyRewardsCalendar, TheMachinesClockGivesTodaysLocalDate) {
    const std::int64_t today = DailyRewards::LocalCalendarDay();
    EXPECT_GT(today, 19000);  // after 2022
    // 80000 days from 1970 end in 2189. Bounds this wide still catch a wrong unit, such as a count
    // of seconds.
    EXPECT_LT(today, 80000);
}

}  // namespace
