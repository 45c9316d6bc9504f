/*
 * Checks PPSafe, which keeps an int or a float in PlayerPrefs as two integer entries, one for the
 * value and one for a check, both named by digests of the key. The tests write through PPSafe,
 * change the raw entries through PlayerPrefs and read back through PPSafe, where a pair that does
 * not match must give the caller's default and a false HasKey. Exact names and numbers are pinned,
 * because changing either would make existing saves unreadable.
 */
#include "game/saves/PPSafe.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using Scrt::PPSafe;

class PPSafeTest : public testing_support::EngineTest {
  protected:
    // Sorted so that comparisons do not depend on the order in which the store lists its keys.
    static std::vector<std::string> SortedKeys() {
        auto keys = PlayerPrefs::store().Keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static std::string ValueName(const std::string& key) { return PPSafe::StringHash(key); }
    // The check entry is named by the digest of the key with an underscore in front.
    static std::string CheckName(const std::string& key) { return PPSafe::StringHash("_" + key); }
};

TEST_F(PPSafeTest, EntryNamesAreUpperCaseSha256OfTheUtf8Bytes) {
    EXPECT_EQ(PPSafe::StringHash("COINS"),
              "75672FB0CCAEC9757313C620AD61E11BA35BC64D13FDF977574CBF242819FFE1");
    EXPECT_EQ(PPSafe::StringHash("_COINS"),
              "049513D7A6C97D5A75C6FB1816F15C72B3E6BB186DC608DB5BB06565003BBF5D");
    EXPECT_EQ(PPSafe::StringHash(""),
              "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    // The two escapes are one accented letter in UTF-8, so the digest covers both of its bytes.
    EXPECT_EQ(PPSafe::StringHash("h\xC3\xA9ros"),
              "F2FAF3569C4D096B7F69014363B0B2974000A66F7CC12B2E7364938D6DCFEB84");
}

TEST_F(PPSafeTest, OnlyTheTwoDigestNamedIntegerEntriesAreStored) {
    EXPECT_EQ(PPSafe::GetInt("COINS", 0), 0);
    EXPECT_FALSE(PPSafe::HasKey("COINS"));

    PPSafe::SetInt("COINS", 100);
    std::vector<std::string> expected = {ValueName("COINS"), CheckName("COINS")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedKeys(), expected);  // "COINS" itself is never stored
    // The saved format is fixed: these numbers must never change.
    EXPECT_EQ(PlayerPrefs::GetInt(ValueName("COINS")), 748575603);
    // The same number as IntHash(100): the check is the hash of the plain value, not of the stored
    // one.
    EXPECT_EQ(PlayerPrefs::GetInt(CheckName("COINS")), 635389621);
}

TEST_F(PPSafeTest, AStoredValueReadsBackUntilItsValueEntryIsChanged) {
    PPSafe::SetInt("k", 5);
    EXPECT_EQ(PPSafe::GetInt("k", 9), 5);
    EXPECT_TRUE(PPSafe::HasKey("k"));

    const std::int32_t stored = PlayerPrefs::GetInt(ValueName("k"));
    // Close neighbours, a farther value, zero and the smallest int, followed by each single-bit
    // change of the stored number; the check has to catch them all.
    std::vector<std::int32_t> edits = {stored + 1, stored - 1, stored + 1000, 0,
                                       std::numeric_limits<std::int32_t>::min()};
    // The shift is done on an unsigned 1, so bit 31 can be reached without signed overflow.
    for (int bit = 0; bit < 32; ++bit)
        edits.push_back(stored ^ static_cast<std::int32_t>(1u << bit));
    for (std::int32_t edited : edits) {
        PlayerPrefs::SetInt(ValueName("k"), edited);
        EXPECT_EQ(PPSafe::GetInt("k", 9), 9) << edited;
        EXPECT_FALSE(PPSafe::HasKey("k")) << edited;
    }
    // Only the value entry was edited, so putting it back makes the pair match again; the failed
    // reads must not have touched the check.
    PlayerPrefs::SetInt(ValueName("k"), stored);
    EXPECT_EQ(PPSafe::GetInt("k", 9), 5);
}

TEST_F(PPSafeTest, ABrokenOrBorrowedCheckReadsAsTheDefault) {
    PPSafe::SetInt("a", 5);
    PPSafe::SetInt("b", 6);
    PlayerPrefs::SetInt(CheckName("a"), PlayerPrefs::GetInt(CheckName("a")) + 1);
    EXPECT_EQ(PPSafe::GetInt("a", -1), -1);
    // b's value entry copied under a's name, a's check kept.
    PPSafe::SetInt("a", 5);
    // The check kept here was made for 5 and the copied entry for 6, so the pair cannot match.
    PlayerPrefs::SetInt(ValueName("a"), PlayerPrefs::GetInt(ValueName("b")));
    EXPECT_EQ(PPSafe::GetInt("a", -1), -1);
    // A value entry of another type is as good as edited.
    PlayerPrefs::SetString(ValueName("a"), "5");
    EXPECT_FALSE(PPSafe::HasKey("a"));
}

TEST_F(PPSafeTest, AMissingCheckCountsAsZero) {
    PPSafe::SetInt("zero", 0);
    PPSafe::SetInt("seven", 7);
    PlayerPrefs::DeleteKey(CheckName("zero"));
    PlayerPrefs::DeleteKey(CheckName("seven"));
    // An absent integer entry reads as 0, and IntHash(0) is 0, so a stored zero still matches
    // without its check. Seven has another hash and falls back to the default.
    EXPECT_EQ(PPSafe::GetInt("zero", 3), 0);
    EXPECT_TRUE(PPSafe::HasKey("zero"));
    EXPECT_EQ(PPSafe::GetInt("seven", 3), 3);
    EXPECT_FALSE(PPSafe::HasKey("seven"));
}

TEST_F(PPSafeTest, FloatsAreStoredAsTheirBitPatternAndReadBackExactly) {
    // All bits of 0.0f are clear, so its two entries must equal those of the integer 0.
    PPSafe::SetFloat("f", 0.0f);
    const auto floatEntries =
        std::make_pair(PlayerPrefs::GetInt(ValueName("f")), PlayerPrefs::GetInt(CheckName("f")));
    PPSafe::SetInt("f", 0);
    EXPECT_EQ(floatEntries, std::make_pair(PlayerPrefs::GetInt(ValueName("f")),
                                           PlayerPrefs::GetInt(CheckName("f"))));

    // Values that a conversion through text or a rounded number could lose: a negative zero, the
    // smallest denormal, the largest float, an infinity and a NaN.
    const float values[] = {-0.0f,
                            1.5f,
                            -3.25e-7f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7FC12345u)};  // a NaN with a payload
    for (float f : values) {
        PPSafe::SetFloat("f", f);
        // Compared as bits, because a NaN is not equal to itself and -0.0f compares equal to 0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PPSafe::GetFloat("f", 42.0f)),
                  std::bit_cast<std::uint32_t>(f))
            << f;
        // Both entries are integers: read as an int, the key gives the bit pattern.
        EXPECT_EQ(PPSafe::GetInt("f", 42), std::bit_cast<std::int32_t>(f));
    }
    EXPECT_EQ(PPSafe::GetFloat("missing", 2.5f), 2.5f);
}

TEST_F(PPSafeTest, DeleteKeyRemovesBothEntries) {
    PPSafe::SetInt("k", 5);
    PPSafe::SetInt("other", 1);
    PPSafe::DeleteKey("k");
    PPSafe::DeleteKey("never stored");
    EXPECT_EQ(PPSafe::GetInt("k", 7), 7);
    EXPECT_FALSE(PPSafe::HasKey("k"));
    // The two that remain belong to other; deleting a key that was never stored adds and removes
    // nothing.
    EXPECT_EQ(PlayerPrefs::store().Keys().size(), 2u);
    EXPECT_TRUE(PPSafe::HasKey("other"));
}

TEST(PPSafeIntHash, MixesWithSignPropagatingShiftsAndKeepsZero) {
    // Evaluated at compile time, so IntHash has to stay constexpr.
    static_assert(PPSafe::IntHash(0) == 0);
    EXPECT_EQ(PPSafe::IntHash(1), 824515495);
    EXPECT_EQ(PPSafe::IntHash(100), 635389621);
    EXPECT_EQ(PPSafe::IntHash(5), 592649042);
    // The shifts propagate the sign: -1 mixes to 0 like 0 does.
    EXPECT_EQ(PPSafe::IntHash(-1), 0);
}

}  // namespace
