// What the store does with a file that is not a store and with a directory it cannot use.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefsStore;
using prefs_test::FilesStartingWith;
using prefs_test::RawQuery;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;
using testing_support::LogCapture;

// A valid store at dir/prefs.db holding `rows` string entries, closed.
void MakeStore(const fs::path& dir, int rows = 1) {
    // Nothing here commits explicitly: the rows must be in the file once this local store is
    // destroyed at the end of the function, and later checks read key0 and key1 back.
    PlayerPrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    // Row i is 100 copies of one letter: key0 is all 'a', key1 all 'b', and key26 starts again at
    // 'a'.
    for (int i = 0; i < rows; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// One way to put something unusable at prefs.db: make is given an empty directory, and name ends
// up in the name of the generated test.
struct BadFile {
    const char* name;
    std::function<void(const fs::path& dir)> make;
};

const BadFile kBadFiles[] = {
    {"garbage",
     [](const fs::path& dir) {
         // 300 times 19 characters makes 5700 bytes, well past the 100 bytes of an SQLite header,
         // so it is the content that is wrong and not the length.
         std::string bytes;
         for (int i = 0; i < 300; ++i)
             bytes += "not a store at all ";
         WriteBytes(dir / "prefs.db", bytes);
     }},
    {"zero bytes", [](const fs::path& dir) { WriteBytes(dir / "prefs.db", ""); }},
    {"truncated",
     [](const fs::path& dir) {
         // 300 rows of 100 characters spread over many pages, so the cut leaves a readable header
         // with pages missing. An SQLite file is whole pages of at least 512 bytes, so half its
         // size is a multiple of 256, and the extra 100 bytes put the cut inside a page.
         MakeStore(dir, 300);
         fs::resize_file(dir / "prefs.db", fs::file_size(dir / "prefs.db") / 2 + 100);
     }},
    {"wrong schema",
     [](const fs::path& dir) {
         // A sound database whose prefs table has two columns where the store's has three. The
         // last argument lets SQLite create the file, since no store was made first.
         RawQuery(dir / "prefs.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", true);
     }},
    {"another table besides",
     [](const fs::path& dir) {
         MakeStore(dir);
         // The prefs table stays valid, so the additional table alone must be enough for the file
         // to be refused.
         RawQuery(dir / "prefs.db", "CREATE TABLE other(x)");
     }},
    {"a link to nothing",
     [](const fs::path& dir) { fs::create_symlink(dir / "gone" / "prefs.db", dir / "prefs.db"); }},
    {"a directory",
     [](const fs::path& dir) {
         fs::create_directory(dir / "prefs.db");
         // The file inside shows later whether the directory was moved with its contents.
         WriteBytes(dir / "prefs.db" / "inside", "kept");
     }},
};

class BadStoreFile : public testing::TestWithParam<BadFile> {};

// Opening must succeed on an empty store for each kind of bad file, with one warning that names
// both the old and the new path. A second opening must then be silent, which shows that the
// replacement was itself written as a valid store.
TEST_P(BadStoreFile, IsMovedAsideWholeAndTheGameStartsOnDefaults) {
    TempDir dir;
    GetParam().make(dir.path());
    const fs::path db = dir / "prefs.db";
    // The kind has to be noted before Open, which puts a new store at this path. Only a regular
    // file has bytes to compare; the other two kinds are checked by the inner file and by the link
    // target.
    const bool wasDirectory = fs::is_directory(db);
    const bool wasLink = fs::is_symlink(db);
    const std::string before = wasDirectory || wasLink ? "" : ReadBytes(db);

    LogCapture log;
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.Keys().empty());

        const auto aside = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
        // An ASSERT, because aside[0] is used below and would not exist in an empty list.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("\"" + db.string() + "\""));
        EXPECT_TRUE(log.Contains("\"" + (dir / aside[0]).string() + "\""));
        if (wasDirectory) {
            EXPECT_EQ(ReadBytes(dir / aside[0] / "inside"), "kept");
        } else if (wasLink) {
            EXPECT_EQ(fs::read_symlink(dir / aside[0]), dir / "gone" / "prefs.db");
        } else {
            EXPECT_EQ(ReadBytes(dir / aside[0]), before);  // kept exactly as found
        }

        // The fresh store in its place works and persists.
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Commit());
    }
    // The block above has closed the first store, so what is read now comes from the file.
    // Clearing the log keeps the earlier warning out of the last check.
    log.Clear();
    PlayerPrefsStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(again.GetInt("coins"), 5);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadStoreFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "zero bytes" becomes "zero_bytes". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A row that holds no valid value costs only itself: the file still goes aside as found, but
// every other row comes back, in a fresh store that no longer holds the bad ones.
TEST(BadStoreFiles, BadRowsAreDroppedByNameAndTheOthersKept) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    MakeStore(dir.path(), 3);
    // Each row is bad in its own way: text where an int belongs, 4294967296 (2 to the 32nd, too
    // big for 32 bits), 1e300 (the largest float is about 3.4e38), and a key stored as a blob,
    // which the warning must still show as K1.
    RawQuery(db,
             "INSERT INTO prefs VALUES('coins', 'int', 'many'), ('big', 'int', 4294967296), "
             "('SOUND_VOLUME', 'float', 1e300), (x'4B31', 'int', 1)");
    const std::string before = ReadBytes(db);

    LogCapture log;
    {
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        std::vector<std::string> keys = store.Keys();
        // Sorted so that the comparison does not depend on the order in which Keys returns them.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"key0", "key1", "key2"}));
        EXPECT_EQ(store.GetString("key1"), std::string(100, 'b'));
        // Four bad rows still give a single warning, and it has to name all four.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].first, LogLevel::Warning);
        for (const char* named : {"\"coins\"", "\"big\"", "\"SOUND_VOLUME\"", "\"K1\""})
            EXPECT_TRUE(log.Contains(named)) << named << " in " << log.lines()[0].second;
        const auto aside = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(dir / aside[0]), before);
    }
    log.Clear();
    PlayerPrefsStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(again.Keys().size(), 3u);
    EXPECT_TRUE(log.lines().empty());
    // Counted through a separate connection, so this checks the rows in the file and not what the
    // store holds in memory.
    EXPECT_EQ(RawQuery(db, "SELECT count(*) FROM prefs"), std::vector<std::string>{"3"});
}

TEST(BadStoreFiles, AStaleLogTravelsWithItsFileAndNothingIsEverOverwritten) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    LogCapture log;
    // Each pass writes garbage over the fresh store left by the pass before, whose own store
    // object has been destroyed by then. The numbered contents tell the passes apart.
    for (int i = 0; i < 3; ++i) {
        WriteBytes(db, "garbage " + std::to_string(i));
        WriteBytes(dir / "prefs.db-wal", "log " + std::to_string(i));
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(store.Keys().empty());
    }
    // Three corruptions within a second or two: three separate files, each with its log.
    const auto aside = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
    EXPECT_EQ(aside.size(), 6u);
    std::set<std::string> contents;
    for (const std::string& name : aside)
        contents.insert(ReadBytes(dir / name));
    // Comparing contents as a set shows that no file replaced another: had one been overwritten,
    // its text would be absent here.
    EXPECT_EQ(contents, (std::set<std::string>{"garbage 0", "garbage 1", "garbage 2", "log 0",
                                               "log 1", "log 2"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// Runs body in a child process and returns what body returned; with `unprivileged`, the child
// first gives up root's power to ignore file permissions (when we are root).
std::string RunInChild(const std::function<std::string()>& body, bool unprivileged) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        // The group has to be changed first: once setuid has given up root, setgid would be
        // refused.
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(3);
        const std::string out = body();
        const ssize_t written = write(fds[1], out.data(), out.size());
        // _exit leaves without running exit handlers or flushing stdio buffers that the child
        // inherited from the parent. Status 0 means the whole string was written; 4 means it was
        // not.
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    // The parent must close its copy of the write end, or read would never report the end of the
    // data and the loop below would hang.
    close(fds[1]);
    std::string out;
    char buffer[512];
    // Reading comes before waitpid, because a child with more output than the pipe holds would
    // block in write and never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return out;
}

std::string RunUnprivileged(const std::function<std::string()>& body) {
    return RunInChild(body, true);
}

// Opens a store on dir, changes a value, commits and quits; tells how each step went and what
// was logged at the start and at the quit.
nlohmann::json TryStore(const fs::path& dir) {
    // Everything observed is returned as data, since an assertion that fails in a forked child
    // does not reach the parent's test results.
    LogCapture log;
    PlayerPrefsStore store;
    // Hands over the lines logged since the previous call and clears them, so start, frames and
    // quit each hold only their own messages.
    auto logged = [&log] {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& [level, text] : log.lines())
            lines.push_back({{"error", level == LogLevel::Error}, {"text", text}});
        log.Clear();
        return lines;
    };
    const bool opened = store.Open(dir);
    nlohmann::json result = {{"opened", opened},
                             {"readOnly", store.isReadOnly()},
                             {"loaded", store.GetString("key0")},
                             {"start", logged()}};
    store.SetInt("coins", 7);
    result["committed"] = store.Commit();
    store.EndOfFrame();
    result["coins"] = store.GetInt("coins");
    result["frames"] = logged();
    store.OnQuit();
    result["unsaved"] = store.unsavedCount();
    result["quit"] = logged();
    return result;
}

// Whatever the reason the value cannot be kept, the quit says so once, with the count.
void ExpectOneValueLostAtQuit(const nlohmann::json& result) {
    EXPECT_FALSE(result["committed"]);
    EXPECT_EQ(result["coins"], 7);  // the game goes on in memory
    // Neither the failed commit nor the end of the frame may log anything, or a game would repeat
    // the message frame after frame.
    EXPECT_TRUE(result["frames"].empty()) << result["frames"];
    EXPECT_EQ(result["unsaved"], 1);
    ASSERT_EQ(result["quit"].size(), 1u) << result["quit"];
    EXPECT_TRUE(result["quit"][0]["error"]);
    EXPECT_NE(
        result["quit"][0]["text"].get<std::string>().find("1 changed value could not be saved"),
        std::string::npos)
        << result["quit"];
}

void ExpectInMemoryWithOneError(const nlohmann::json& result, const fs::path& named) {
    EXPECT_FALSE(result["opened"]);
    ASSERT_EQ(result["start"].size(), 1u) << result["start"];
    EXPECT_TRUE(result["start"][0]["error"]);
    // Only a substring is looked for, so named may be a leading part of the directory that was
    // asked for.
    EXPECT_NE(result["start"][0]["text"].get<std::string>().find(named.string()), std::string::npos)
        << result["start"];
    ExpectOneValueLostAtQuit(result);
}

void ExpectReadOnlyWithOneWarning(const nlohmann::json& result, const fs::path& dir) {
    EXPECT_TRUE(result["opened"]);
    EXPECT_TRUE(result["readOnly"]);
    EXPECT_EQ(result["loaded"], std::string(100, 'a'));  // what was saved is played with
    ASSERT_EQ(result["start"].size(), 1u) << result["start"];
    EXPECT_FALSE(result["start"][0]["error"]);
    EXPECT_EQ(result["start"][0]["text"],
              "saved data in " + dir.string() + " is read-only: progress will not be kept");
    ExpectOneValueLostAtQuit(result);
}

TEST(UnusableDataDirectory, ThatCannotBeCreatedGivesOneErrorAndTheGameRunsInMemory) {
    TempDir base;
    // No directory can be made below a regular file, even by root, so this case needs no
    // unprivileged child.
    WriteBytes(base / "file", "a file where a directory would go");
    const auto result = TryStore(base / "file" / "hopbrawl");
    ExpectInMemoryWithOneError(result, base / "file");
}

TEST(ReadOnlySavedData, IsPlayedWithOneWarningAndLeftExactlyAsItWas) {
    TempDir base;
    // When the tests run as root, the child becomes another user and needs the search permission
    // for others to reach the directories inside base.
    fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    // Three cases: an unwritable directory without a store, an unwritable directory with one, and
    // a writable directory whose file is read-only.
    const fs::path empty = base / "empty", full = base / "full", fileOnly = base / "fileOnly";
    fs::create_directory(empty);
    MakeStore(full, 3);
    MakeStore(fileOnly, 3);
    const std::string before = ReadBytes(full / "prefs.db");
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Another user may use the directories, but may not write them or the file.
    const auto open =
        readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const fs::path& dir : {full, fileOnly}) {
        fs::permissions(dir / "prefs.db",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // Permissions are taken away only now, because MakeStore had to write into these directories.
    fs::permissions(empty, readOnly);
    fs::permissions(full, readOnly);
    fs::permissions(fileOnly, open);

    const auto withoutFile =
        nlohmann::json::parse(RunUnprivileged([&] { return TryStore(empty).dump(); }));
    const auto inReadOnlyDir =
        nlohmann::json::parse(RunUnprivileged([&] { return TryStore(full).dump(); }));
    const auto readOnlyFile =
        nlohmann::json::parse(RunUnprivileged([&] { return TryStore(fileOnly).dump(); }));

    // The owner needs write permission again before the contents can be removed; fileOnly never
    // lost it.
    fs::permissions(empty, fs::perms::owner_all);
    fs::permissions(full, fs::perms::owner_all);
    ExpectInMemoryWithOneError(withoutFile, empty);
    ExpectReadOnlyWithOneWarning(inReadOnlyDir, full);
    ExpectReadOnlyWithOneWarning(readOnlyFile, fileOnly);
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(ReadBytes(full / "prefs.db"), before);
    EXPECT_TRUE(FilesStartingWith(full, "prefs.db.corrupt-").empty());
}

// A disk that fills up: commits keep failing with the changes pending, and the quit tells how
// many were lost. The file size limit stands in for the full disk, in a child of its own.
TEST(FullDisk, ChangesStayPendingAndTheQuitReportsTheLoss) {
    TempDir dir;
    MakeStore(dir.path(), 1);
    const std::string out = RunInChild(
        [&] {
            // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the
            // write fail with an error, as on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            LogCapture log;
            PlayerPrefsStore store;
            if (!store.Open(dir.path())) _exit(3);
            // 256 KiB against a value of 1 MiB, so the commit cannot fit. The limit is set after
            // Open, so that opening is not affected, and in a child, because a lowered hard limit
            // cannot be raised again without privileges.
            const rlimit limit{256 * 1024, 256 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
            store.SetString("big", std::string(1024 * 1024, 'x'));
            store.SetInt("coins", 980);
            // The second Commit runs only when the first has failed, so the retry is covered too;
            // it must add no error of its own.
            const bool committed = store.Commit() || store.Commit();
            store.OnQuit();
            const nlohmann::json result = {{"committed", committed},
                                           {"unsaved", store.unsavedCount()},
                                           {"errors", log.Count(LogLevel::Error)},
                                           {"last", log.lines().back().second}};
            return result.dump();
        },
        false);
    const auto result = nlohmann::json::parse(out);
    EXPECT_FALSE(result["committed"]);
    // Both keys count as unsaved: coins would fit by itself, but it is lost along with big.
    EXPECT_EQ(result["unsaved"], 2);
    EXPECT_EQ(result["errors"], 2);  // the first failed commit, and the loss at quit
    EXPECT_NE(result["last"].get<std::string>().find("2 changed values could not be saved"),
              std::string::npos)
        << result["last"];
}

TEST(DefaultDataDirectory, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } const cases[] = {
        {"/data/xdg", "/home/u", "/data/xdg/hopbrawl"},
        {nullptr, "/home/u", "/home/u/.local/share/hopbrawl"},
        {"", "/home/u", "/home/u/.local/share/hopbrawl"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/hopbrawl"},  // relative is invalid
    };
    for (const Case& c : cases) {
        // Null means unset. Both guards are destroyed at the end of each pass, so no case sees the
        // values of another.
        prefs_test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        prefs_test::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDirectory(), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
