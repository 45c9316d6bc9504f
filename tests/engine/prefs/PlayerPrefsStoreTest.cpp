/*
 * Player preferences are tested first in memory, then against the SQLite file, and last inside a
 * running engine. A store answers reads from memory and holds changes back until a commit, which
 * comes from Commit, Save, the end of a frame, an orderly quit or the store's destruction. Many
 * tests therefore close a store by ending its scope, then open a second one or query the file
 * directly to see what was really written. The scopes matter, since a directory can be held by one
 * store at a time.
 */
#include "engine/prefs/PlayerPrefsStore.h"

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using engine::PlayerPrefsStore;
using prefs_test::RawQuery;
using prefs_test::TempDir;
using testing_support::LogCapture;

// Comparing bits tells -0 from 0, which compare equal as floats.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(PlayerPrefsStoreMemory, EntriesByTypeWithDefaults) {
    PlayerPrefsStore store;
    EXPECT_EQ(store.GetInt("a", 7), 7);
    // Reading with a default must not create the entry.
    EXPECT_FALSE(store.HasKey("a"));

    store.SetInt("a", -3);
    store.SetFloat("b", 2.5f);
    store.SetString("c", "text");
    EXPECT_EQ(store.GetInt("a", 7), -3);
    EXPECT_EQ(store.GetFloat("b", 1), 2.5f);
    EXPECT_EQ(store.GetString("c", "none"), "text");
    EXPECT_TRUE(store.HasKey("a") && store.HasKey("b") && store.HasKey("c"));

    // A key holding another type reads as the default, whatever was asked for.
    EXPECT_EQ(store.GetFloat("a", 9), 9);
    EXPECT_EQ(store.GetInt("b", 9), 9);
    EXPECT_EQ(store.GetString("a", "d"), "d");
    // Writing another type replaces the entry.
    store.SetString("a", "now text");
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_EQ(store.GetString("a"), "now text");

    store.DeleteKey("a");
    // Deleting a key that doesn't exist is allowed and disturbs nothing else.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
}

TEST(PlayerPrefsStoreMemory, RewritingTheSameValueLeavesNothingToCommit) {
    TempDir dir;
    PlayerPrefsStore store;
    store.SetFloat("f", 0.0f);
    store.SetInt("i", 1);
    // The values were set before opening, so the commit that follows writes them and leaves a
    // clean starting point.
    ASSERT_TRUE(store.Open(dir.path()));
    ASSERT_TRUE(store.Commit());
    store.SetInt("i", 1);
    store.SetFloat("f", 0.0f);
    // Both values equal the stored ones, so setting them again marks nothing as changed.
    EXPECT_FALSE(store.hasPendingChanges());
    // -0 is a different value from 0 for the store.
    store.SetFloat("f", -0.0f);
    EXPECT_TRUE(store.hasPendingChanges());
}

TEST(PlayerPrefsStoreMemory, NeverOpenedStoreLeavesTheDiskAlone) {
    TempDir home;
    // Both variables point into the temporary directory, so a store that fell back to a default
    // location would leave something there to be found.
    prefs_test::ScopedEnv homeEnv("HOME", home.path().c_str());
    prefs_test::ScopedEnv xdgEnv("XDG_DATA_HOME", (home / "xdg").c_str());
    {
        PlayerPrefsStore store;
        store.SetInt("a", 1);
        store.EndOfFrame();
        // Saving counts as a success when there is no file to write to.
        EXPECT_TRUE(store.Save());
        store.OnQuit();
        EXPECT_FALSE(store.isOpen());
    }
    // Checked after the store's destructor has run, since that is one more moment at which it
    // might write.
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(PlayerPrefsStoreFile, ValuesSurviveAReopenExactly) {
    TempDir dir;
    const float nan = std::bit_cast<float>(0x7FC00001u);
    // A key full of SQL has to come back as plain text. If it were pasted into a statement, it
    // would end the string and run.
    const std::string awkwardKey = "'); DROP TABLE prefs; --";
    // The length is given because building from the bare literal would stop at the zero byte and
    // leave just "a".
    const std::string withNul("a\0b", 3);
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("negzero", -0.0f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("nan", nan);
        store.SetString("empty", "");
        store.SetString("utf8", "h\xC3\xA9ros \xE2\x9C\x93");
        store.SetString(awkwardKey, "'\"%s?");
        store.SetString(withNul, withNul);
        ASSERT_TRUE(store.Commit());
    }
    PlayerPrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    // The default of 1 would show if the entry were missing, and the bits show whether the sign of
    // zero survived.
    EXPECT_EQ(Bits(store.GetFloat("negzero", 1)), Bits(-0.0f));
    EXPECT_EQ(Bits(store.GetFloat("tiny")), Bits(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_TRUE(store.HasKey("empty"));
    // With "x" as the default, an entry that is stored but empty can be told from one that is
    // absent.
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("utf8"), "h\xC3\xA9ros \xE2\x9C\x93");
    EXPECT_EQ(store.GetString(awkwardKey), "'\"%s?");
    EXPECT_EQ(store.GetString(withNul), withNul);
    // One entry for each of the ten calls above, so no two keys have run together, not even the
    // one with a zero byte.
    EXPECT_EQ(store.Keys().size(), 10u);
}

TEST(PlayerPrefsStoreFile, TheFileHoldsOneTableOfTypedRows) {
    TempDir dir;
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        // Nothing commits these explicitly. Closing the store at the end of the scope must write
        // them.
        store.SetInt("i", 4);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "x");
    }
    const auto db = dir / "prefs.db";
    EXPECT_EQ(RawQuery(db, "SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"prefs"});
    // Reads both the store's own type name and the type SQLite gives the value, so a number saved
    // as text would be noticed.
    EXPECT_EQ(RawQuery(db,
                       "SELECT key || ':' || type || ':' || typeof(value) || ':' || value "
                       "FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f:float:real:0.5", "i:int:integer:4", "s:string:text:x"}));
    EXPECT_EQ(RawQuery(db, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST(PlayerPrefsStoreFile, DeletionsAndDeleteAllReachTheFile) {
    TempDir dir;
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        for (const char* key : {"a", "b", "c"})
            store.SetInt(key, 1);
        ASSERT_TRUE(store.Commit());
        // Deleted after a commit, so the row is already in the file and has to be removed from it.
        store.DeleteKey("b");
        ASSERT_TRUE(store.Commit());
    }
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // The new key is set after the clearing, with no commit between. Both reach the file
        // together on closing, and the order must hold or the new key would be lost.
        store.DeleteAll();
        store.SetInt("after", 2);
    }
    PlayerPrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"after"});
}

TEST(PlayerPrefsStoreFile, ChangesMadeBeforeOpeningWinOverTheFile) {
    TempDir dir;
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("kept", 1);
        store.SetInt("changed", 1);
        store.SetInt("deleted", 1);
    }
    PlayerPrefsStore store;
    // Made while the store knows nothing of the file. Opening has to merge the two sides:
    // "changed" keeps 2 over the file's 1, and "kept" is taken from the file.
    store.SetInt("changed", 2);
    store.SetInt("new", 3);
    // The key isn't in memory yet, but the deletion must still be remembered so that opening
    // doesn't bring the key back.
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("changed"), 2);
    EXPECT_EQ(store.GetInt("new"), 3);
    EXPECT_FALSE(store.HasKey("deleted"));
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(RawQuery(dir / "prefs.db", "SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"changed=2", "kept=1", "new=3"}));
}

TEST(PlayerPrefsStoreFile, CreatesTheDataDirectoryPrivately) {
    TempDir base;
    // Neither level exists yet, so opening has to create both.
    const auto dir = base / "share" / "hopbrawl";
    LogCapture log;
    PlayerPrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    EXPECT_TRUE(log.lines().empty());
    for (const auto& made : {base / "share", dir}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        // The mask keeps the permission bits and drops the file type. 0700 gives access to the
        // owner alone, for the parent it created as well.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    EXPECT_EQ(store.path(), dir / "prefs.db");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "prefs.db"));
    // The file is made under this name and then put in place, so nothing may be left under it
    // after a successful open.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db.new"));
}

// A directory belongs to one store at a time, also within one process; the refused store
// changes nothing, and the directory is free again once its owner is gone.
TEST(PlayerPrefsStoreFile, ADirectoryHeldByAnotherStoreIsRefusedUntilItIsReleased) {
    TempDir dir;
    LogCapture log;
    // Held by pointer so that the test can destroy it, and so release the directory, partway
    // through.
    auto owner = std::make_unique<PlayerPrefsStore>();
    ASSERT_TRUE(owner->Open(dir.path()));
    owner->SetInt("coins", 5);
    ASSERT_TRUE(owner->Commit());
    const std::string before = prefs_test::ReadBytes(dir / "prefs.db");

    PlayerPrefsStore second;
    EXPECT_FALSE(second.Open(dir.path()));
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"" + dir.path().string() + "\" is in use"));
    second.SetInt("coins", 1);
    EXPECT_TRUE(second.Commit());  // it never took the directory: nothing of it is to be kept
    // A store that was refused must not report its values as waiting to be saved.
    EXPECT_EQ(second.unsavedCount(), 0u);
    // The bytes are compared while the owner still has the file open, to show that the refused
    // store left the file as it was.
    EXPECT_EQ(prefs_test::ReadBytes(dir / "prefs.db"), before);

    owner.reset();
    PlayerPrefsStore third;
    ASSERT_TRUE(third.Open(dir.path()));
    EXPECT_EQ(third.GetInt("coins"), 5);
}

TEST(PlayerPrefsStoreFile, AFileRemovedWhileTheGameRunsIsWrittenAgainWhole) {
    TempDir dir;
    // Left by a kill between making a store and linking it into place.
    prefs_test::WriteBytes(dir / "prefs.db.new", "half made");
    LogCapture log;
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db.new"));
        store.SetInt("coins", 5);
        store.SetString("name", "kept");
        ASSERT_TRUE(store.Commit());
        // The log and shared-memory files that SQLite keeps beside the database go too, so nothing
        // can be recovered from disk.
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
            std::filesystem::remove(dir / name);
        store.SetInt("level", 2);
        // Only "level" has changed since the last commit, yet "coins" and "name" were lost with
        // the file. The commit has to write everything held in memory, not just the change.
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("was removed while the game ran"));
    }
    PlayerPrefsStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(again.GetInt("coins"), 5);
    EXPECT_EQ(again.GetString("name"), "kept");
    EXPECT_EQ(again.GetInt("level"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class PlayerPrefsInEngine : public testing_support::EngineTest {};

TEST_F(PlayerPrefsInEngine, FrameChangesAreCommittedTogetherAtTheFrameEnd) {
    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::store().Open(dir.path()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // reads come from memory at once
    // A separate query sees only what has been committed, so the file must still look empty in the
    // middle of the frame.
    EXPECT_TRUE(RawQuery(dir / "prefs.db", "SELECT key FROM prefs").empty());
    Frames(1);
    // Both keys appear after the one frame end.
    EXPECT_EQ(RawQuery(dir / "prefs.db", "SELECT key FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a", "b"}));

    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();  // at once, not at the frame's end
    EXPECT_EQ(RawQuery(dir / "prefs.db", "SELECT value FROM prefs WHERE key = 'c'"),
              std::vector<std::string>{"3"});
}

TEST(PlayerPrefsQuit, AnOrderlyQuitCommits) {
    TempDir dir;
    {
        engine::Engine game(std::make_unique<engine::HeadlessPlatform>());
        game.RegisterScene("Test", [] {});
        game.Boot("Test");
        ASSERT_TRUE(PlayerPrefs::store().Open(dir.path()));
        game.RunFrame();
        // No frame follows, so the usual commit at a frame's end can't save this. Shutdown has to.
        PlayerPrefs::SetInt("set after the last frame", 5);
        game.Shutdown();
        EXPECT_FALSE(PlayerPrefs::store().hasPendingChanges());
    }
    PlayerPrefsStore store;
    // Possible because the engine's scope has ended and the directory is free again.
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("set after the last frame"), 5);
}

}  // namespace
