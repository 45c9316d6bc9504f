/*
 * Checks the typed accessors of PrefsData: their defaults, where each value is stored, the limits
 * applied on reading, and the arithmetic on coins, prices and speed. Seven values go through
 * PPSafe and five sit in PlayerPrefs under plain names, so the tests plant odd values in whichever
 * store the accessor reads. A tampered protected value fails its check and reads as its default,
 * while a forged one passes the check and is limited to a range. Snapshot gathers the twelve
 * values in one JSON object.
 */
#include "game/saves/PrefsData.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "game/saves/PPSafe.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::PrefsData;
using engine::PlayerPrefs;
using Scrt::PPSafe;
using Currency = PrefsData::Currency;
using LevelSystem = PrefsData::LevelSystem;
using Player = PrefsData::Player;
using Settings = PrefsData::Settings;
using Statistic = PrefsData::Statistic;
using Upgrades = PrefsData::PlayerUpgrades;

class PrefsDataTest : public testing_support::EngineTest {
  protected:
    // Overwrites a protected value's value entry, as a hand edit of the file would.
    static void Tamper(const std::string& key) {
        const std::string name = PPSafe::StringHash(key);
        // The check entry keeps its old number, so the pair no longer matches.
        PlayerPrefs::SetInt(name, PlayerPrefs::GetInt(name) + 1);
    }
    // Writes through PPSafe, so the check matches. The step counts from 0 and the speed level is
    // one higher.
    static void SetStep(std::int32_t step) { PPSafe::SetInt("PLAYER_MOVE_SPEED", step); }
};

TEST_F(PrefsDataTest, FreshDataReadsTheDefaults) {
    EXPECT_EQ(Player::SelectedChar(), 0);
    EXPECT_EQ(Player::MaxUnlockedSkin(), 2);
    EXPECT_EQ(LevelSystem::GameProgress(), 0);
    EXPECT_EQ(LevelSystem::Loop(), 0);
    // The level number starts at 1, while the catalogue position above starts at 0.
    EXPECT_EQ(LevelSystem::GameProgressIncrOnly(), 1);
    EXPECT_EQ(Currency::Get(), 0);
    EXPECT_TRUE(Settings::soundEnabled());
    EXPECT_TRUE(Settings::musicEnabled());
    EXPECT_EQ(Settings::soundVolume(), 1.0f);
    EXPECT_EQ(Settings::musicVolume(), 1.0f);
    // The entry holds 0 here, because it records that the first launch has been performed, not
    // that it is still to come.
    EXPECT_TRUE(Statistic::IsFirstLaunch());
    EXPECT_EQ(Upgrades::SpeedLv(), 1);
    EXPECT_EQ(PrefsData::Snapshot(),
              nlohmann::json::parse(R"({"CURRENT_CHAR": 0, "MAX_UNLOCKED_CHAR_INDEX": 2,
                  "FIRST_LAUNCH": 0, "PROGRESS": 0, "LOOP": 0, "PROGRESS_INCR_ONLY": 1,
                  "SOUND_STATE": 1, "MUSIC_STATE": 1, "SOUND_VOLUME": 1.0, "MUSIC_VOLUME": 1.0,
                  "COINS": 0, "PLAYER_MOVE_SPEED": 0})"));
}

TEST_F(PrefsDataTest, EveryValueIsKeptUnderItsKeyInItsStore) {
    // The values written below all differ from their defaults, so a setter that stored nothing
    // would show in the snapshot.
    Player::SetSelectedChar(1);
    Player::SetMaxUnlockedSkin(4);
    Statistic::PerformFirstLaunch();
    LevelSystem::SetGameProgress(3);
    LevelSystem::SetLoop(2);
    LevelSystem::SetGameProgressIncrOnly(14);
    Settings::SetSoundEnabled(false);
    Settings::SetMusicEnabled(false);
    Settings::SetSoundVolume(0.25f);
    Settings::SetMusicVolume(0.5f);
    Currency::Add(120);
    SetStep(3);

    const auto snapshot = PrefsData::Snapshot();
    EXPECT_EQ(snapshot, nlohmann::json::parse(R"({"CURRENT_CHAR": 1, "MAX_UNLOCKED_CHAR_INDEX": 4,
                  "FIRST_LAUNCH": 1, "PROGRESS": 3, "LOOP": 2, "PROGRESS_INCR_ONLY": 14,
                  "SOUND_STATE": 0, "MUSIC_STATE": 0, "SOUND_VOLUME": 0.25, "MUSIC_VOLUME": 0.5,
                  "COINS": 120, "PLAYER_MOVE_SPEED": 3})"));
    EXPECT_FALSE(Statistic::IsFirstLaunch());

    // Plain values sit under their literal key; protected ones never do.
    for (const char* plain :
         {"FIRST_LAUNCH", "SOUND_STATE", "MUSIC_STATE", "SOUND_VOLUME", "MUSIC_VOLUME"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(plain)) << plain;
    }
    for (const char* guarded : {"CURRENT_CHAR", "MAX_UNLOCKED_CHAR_INDEX", "PROGRESS", "LOOP",
                                "PROGRESS_INCR_ONLY", "COINS", "PLAYER_MOVE_SPEED"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(guarded)) << guarded;
        EXPECT_TRUE(PPSafe::HasKey(guarded)) << guarded;
    }
    // Five plain entries and seven protected values of two entries each make 19; a stray key would
    // break the sum.
    EXPECT_EQ(PlayerPrefs::store().Keys().size(), 5u + 2 * 7);
    EXPECT_EQ(Settings::soundVolume(), 0.25f);
    Statistic::ResetFirstLaunch();
    EXPECT_TRUE(Statistic::IsFirstLaunch());
}

TEST_F(PrefsDataTest, TamperedProtectedValuesReadAsTheirDefaults) {
    Player::SetMaxUnlockedSkin(9);
    LevelSystem::SetGameProgressIncrOnly(30);
    Currency::Add(500);
    Tamper("MAX_UNLOCKED_CHAR_INDEX");
    Tamper("PROGRESS_INCR_ONLY");
    Tamper("COINS");
    EXPECT_EQ(Player::MaxUnlockedSkin(), 2);
    EXPECT_EQ(LevelSystem::GameProgressIncrOnly(), 1);
    EXPECT_EQ(Currency::Get(), 0);
    // The snapshot has to apply the same check, not report the raw entry.
    EXPECT_EQ(PrefsData::Snapshot()["COINS"], 0);
    // The next change writes a fresh, valid balance.
    Currency::Add(5);
    // Add starts from the balance as it is read, which was 0 after the tampering, so the old 500
    // does not come back.
    EXPECT_EQ(Currency::Get(), 5);
}

TEST_F(PrefsDataTest, SettingsAreOnOnlyWhenTheEntryHoldsOne) {
    // Exactly 1 means on. Unlike a C++ conversion to bool, 2 and -1 count as off.
    for (const auto& [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        PlayerPrefs::SetInt("MUSIC_STATE", stored);
        PlayerPrefs::SetInt("SOUND_STATE", stored);
        EXPECT_EQ(Settings::musicEnabled(), on) << stored;
        EXPECT_EQ(Settings::soundEnabled(), on) << stored;
    }
}

TEST_F(PrefsDataTest, SpendRefusesMoreThanTheBalance) {
    Currency::Add(9);
    // A refused spend returns false and leaves the balance alone. With 9 coins a price of 10 is
    // refused; one more coin makes the amounts equal, and that is enough.
    EXPECT_FALSE(Currency::Spend(10));
    EXPECT_EQ(Currency::Get(), 9);
    Currency::Add(1);
    EXPECT_TRUE(Currency::Spend(10));
    EXPECT_EQ(Currency::Get(), 0);
    // Spending nothing succeeds even on an empty balance.
    EXPECT_TRUE(Currency::Spend(0));
    Currency::Add(-4);  // a negative amount lowers the balance, below zero too
    EXPECT_EQ(Currency::Get(), -4);
    Currency::Reset();
    EXPECT_EQ(Currency::Get(), 0);
}

TEST_F(PrefsDataTest, TheBalanceStopsAtTheIntRangeInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    Currency::Add(kMax);
    // The sum would be 2147483747, so the balance stays at the largest int.
    Currency::Add(100);
    EXPECT_EQ(Currency::Get(), kMax);
    Currency::Reset();
    Currency::Add(5);
    // Taking kMin from 5 gives 2147483653, just over the largest int, and kMin has no positive
    // counterpart in 32 bits, so the sum has to be worked in a wider type.
    EXPECT_TRUE(Currency::Spend(kMin));  // spending a negative amount pays in
    EXPECT_EQ(Currency::Get(), kMax);
    Currency::Reset();
    Currency::Add(kMin);
    // The lower end holds in the same way: one less than the smallest int stays there.
    Currency::Add(-1);
    EXPECT_EQ(Currency::Get(), kMin);
}

// Forged values that pass the check are still read within what the game itself writes.
TEST_F(PrefsDataTest, ForgedValuesAreReadWithinTheRangeTheGameWrites) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // A row plants forged under key and calls read, a pointer to the static accessor. Limiting a
    // value is not the same as using its default: a negative PROGRESS_INCR_ONLY gives 0, although
    // a missing one gives 1. The speed level tops out at 26 because the step is held to 25.
    struct Case {
        const char* key;
        std::int32_t forged;
        std::int32_t (*read)();
        std::int32_t expected;
    } const cases[] = {
        {"PROGRESS", kMin, &LevelSystem::GameProgress, 0},
        {"LOOP", -3, &LevelSystem::Loop, 0},
        {"PROGRESS_INCR_ONLY", kMin, &LevelSystem::GameProgressIncrOnly, 0},
        {"PROGRESS_INCR_ONLY", kMax, &LevelSystem::GameProgressIncrOnly, kMax},
        {"MAX_UNLOCKED_CHAR_INDEX", -5, &Player::MaxUnlockedSkin, 0},
        {"CURRENT_CHAR", kMax, &Player::SelectedChar, 2},  // the highest unlocked
        {"CURRENT_CHAR", -1, &Player::SelectedChar, 0},
        {"PLAYER_MOVE_SPEED", kMax, &Upgrades::SpeedLv, 26},
        {"PLAYER_MOVE_SPEED", kMin, &Upgrades::SpeedLv, 1},
    };
    for (const Case& c : cases) {
        // SetInt writes a matching check too, so only the accessor's own limits can correct the
        // number.
        PPSafe::SetInt(c.key, c.forged);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.forged;
        // Each row starts from defaults. An index of -5 left under MAX_UNLOCKED_CHAR_INDEX would
        // lower the limit that the CURRENT_CHAR rows expect to be 2.
        PPSafe::DeleteKey(c.key);
    }
    // Pairs of stored and expected volume. Numbers outside 0 to 1 go to the nearer end; a NaN has
    // no nearer end and reads as full volume.
    const float volumes[][2] = {{5, 1},
                                {-1, 0},
                                {std::numeric_limits<float>::quiet_NaN(), 1},
                                {-std::numeric_limits<float>::infinity(), 0},
                                {0.25f, 0.25f}};
    for (const auto& [forged, expected] : volumes) {
        // The volumes are plain entries with no check, so they are planted directly.
        PlayerPrefs::SetFloat("SOUND_VOLUME", forged);
        PlayerPrefs::SetFloat("MUSIC_VOLUME", forged);
        EXPECT_EQ(Settings::soundVolume(), expected) << forged;
        EXPECT_EQ(Settings::musicVolume(), expected) << forged;
    }
}

TEST_F(PrefsDataTest, ResetProgressLeavesLevelNumberZero) {
    LevelSystem::SetGameProgress(4);
    LevelSystem::SetLoop(3);
    LevelSystem::SetGameProgressIncrOnly(20);
    // A missing level number reads as 1, so the reset has to store a 0 instead of deleting the
    // entry.
    LevelSystem::ResetProgress();
    EXPECT_EQ(LevelSystem::GameProgress(), 0);
    EXPECT_EQ(LevelSystem::Loop(), 0);
    EXPECT_EQ(LevelSystem::GameProgressIncrOnly(), 0);  // not the fresh-data 1
}

TEST_F(PrefsDataTest, PricesInSinglePrecision) {
    // Each pair is a level and its exact price. The last one differs by a coin between float and
    // double, so the types used in the calculation are part of its contract.
    struct {
        std::int32_t lv;
        std::int32_t price;
    } const prices[] = {{2, 6}, {3, 16},      {4, 32}, {12, 825},
                        {0, 0}, {41, 1672189}};  // 1672190 if worked in double precision
    for (const auto& [lv, price] : prices) {
        EXPECT_EQ(
            Upgrades::GetPrice(lv, Upgrades::SPEED_START_PRICE, Upgrades::SPEED_PRICE_MULTIPLIER),
            price)
            << lv;
    }
    // Beyond the int range, or with no real result, no price can be paid.
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Upgrades::GetPrice(5000, 5, 2.0f), kMax);
    EXPECT_EQ(Upgrades::GetPrice(-3, 5, 2.0f), kMax);

    // The upgrade price is that of the level to be reached: step 0 is level 1, so it costs what
    // level 2 costs, 6, and step 10 costs what level 12 does, 825.
    for (const auto& [step, price] : {std::pair{0, 6}, {1, 16}, {2, 32}, {10, 825}}) {
        SetStep(step);
        EXPECT_EQ(Upgrades::UpgradeSpeedPrice(), price) << step;
        EXPECT_EQ(Upgrades::SpeedLv(), step + 1);
    }
}

TEST_F(PrefsDataTest, UpgradingSpeedAndReadingItBack) {
    // Having exactly the price of 6 is enough; 5 is one short.
    EXPECT_TRUE(Upgrades::CanUpgradeSpeed(6));
    EXPECT_FALSE(Upgrades::CanUpgradeSpeed(5));
    // The balance is zero here and both calls still raise the step, so UpgradeSpeed does not ask
    // for the price; a caller has to use CanUpgradeSpeed first.
    Upgrades::UpgradeSpeed();
    Upgrades::UpgradeSpeed();
    EXPECT_EQ(Upgrades::SpeedLv(), 3);

    // Steps outside the table read its nearest end: 25 and 30 give 40 as step 24 does, and -2
    // gives the 9 of step 0.
    struct {
        std::int32_t step;
        float speed;
    } const speeds[] = {{0, 9}, {7, 12.9f}, {8, 12.6f}, {24, 40}, {25, 40}, {30, 40}, {-2, 9}};
    for (const auto& [step, speed] : speeds) {
        SetStep(step);
        EXPECT_FLOAT_EQ(Upgrades::LoadSpeed(), speed) << step;
    }
    // One step beyond the table may still be bought; none after it.
    SetStep(24);
    // With the largest int to spend, the price cannot be the obstacle, so the answer depends on
    // the step alone: 24 may go to 25, and 25 may not go on.
    EXPECT_TRUE(Upgrades::CanUpgradeSpeed(std::numeric_limits<std::int32_t>::max()));
    SetStep(25);
    EXPECT_FALSE(Upgrades::CanUpgradeSpeed(std::numeric_limits<std::int32_t>::max()));

    Upgrades::Reset();
    EXPECT_EQ(Upgrades::SpeedLv(), 1);
    // The snapshot shows the stored step, so level 1 appears as 0.
    EXPECT_EQ(PrefsData::Snapshot()["PLAYER_MOVE_SPEED"], 0);
}

}  // namespace
