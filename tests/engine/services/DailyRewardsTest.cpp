#include <cstdint>
#include <vector>

#include <gmock/gmock.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/DailyRewards.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DailyRewards;
using engine::PlayerPrefs;

class DailyRewardsTest : public testing_support::EngineTest {
  protected:
    DailyRewardsTest() {
        kit = engine::GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
        kit->rewards = {{true, 50, {}},  {true, 75, {}},     {true, 100, {}}, {true, 150, {}},
                        {true, 200, {}}, {false, 1, "Skin"}, {true, 300, {}}};
        kit->SetDayClock([this] { return day; });
        kit->onClaimPrize += [this](int d) { claimed.push_back(d); };
    }

    // Claims on each of the given calendar days, in order; the streak days that
    // came out.
    std::vector<int> ClaimOn(std::initializer_list<std::int64_t> days) {
        claimed.clear();
        for (std::int64_t d : days) {
            day = d;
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
    EXPECT_EQ(kit->availableDay(), 1);
    EXPECT_EQ(claimed, std::vector<int>{1});

    EXPECT_EQ(ClaimOn({20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008}),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kLastClaimKey), 20008);
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kStreakKey), 2);
}

TEST_F(DailyRewardsTest, AMissedDayOrAClockTurnedBackStartsTheStreakAgain) {
    EXPECT_EQ(ClaimOn({20000, 20001, 20002, 20004}), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(ClaimOn({20005, 20006, 20003, 20004}), (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(DailyRewardsTest, AnEditedStreakEntryStartsAtDayOne) {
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
    kit->gameObject()->SetActive(false);
    EXPECT_EQ(DailyRewards::GetInstance(0), nullptr);
}

TEST(DailyRewardsCalendar, TheMachinesClockGivesTodaysLocalDate) {
    const std::int64_t today = DailyRewards::LocalCalendarDay();
    EXPECT_GT(today, 19000);  // after 2022
    EXPECT_LT(today, 80000);
}

}  // namespace
