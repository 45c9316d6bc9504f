// What the store does with a file that is not a store and with a directory it cannot use.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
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
    PlayerPrefsStore store;
    ASSERT_TRUE(store.Open(dir));
    for (int i = 0; i < rows; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path& dir)> make;
};

const BadFile kBadFiles[] = {
    {"garbage",
     [](const fs::path& dir) {
         std::string bytes;
         for (int i = 0; i < 300; ++i)
             bytes += "not a store at all ";
         WriteBytes(dir / "prefs.db", bytes);
     }},
    {"zero bytes", [](const fs::path& dir) { WriteBytes(dir / "prefs.db", ""); }},
    {"truncated",
     [](const fs::path& dir) {
         MakeStore(dir, 300);
         fs::resize_file(dir / "prefs.db", fs::file_size(dir / "prefs.db") / 2 + 100);
     }},
    {"wrong schema",
     [](const fs::path& dir) {
         RawQuery(dir / "prefs.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", true);
     }},
    {"another table besides",
     [](const fs::path& dir) {
         MakeStore(dir);
         RawQuery(dir / "prefs.db", "CREATE TABLE other(x)");
     }},
    {"a value not of its type",
     [](const fs::path& dir) {
         MakeStore(dir);
         RawQuery(dir / "prefs.db", "INSERT INTO prefs VALUES('coins', 'int', 'many')");
     }},
    {"an int beyond 32 bits",
     [](const fs::path& dir) {
         MakeStore(dir);
         RawQuery(dir / "prefs.db", "INSERT INTO prefs VALUES('coins', 'int', 4294967296)");
     }},
    {"a directory",
     [](const fs::path& dir) {
         fs::create_directory(dir / "prefs.db");
         WriteBytes(dir / "prefs.db" / "inside", "kept");
     }},
};

class BadStoreFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadStoreFile, IsMovedAsideWholeAndTheGameStartsOnDefaults) {
    TempDir dir;
    GetParam().make(dir.path());
    const fs::path db = dir / "prefs.db";
    const bool wasDirectory = fs::is_directory(db);
    const std::string before = wasDirectory ? "" : ReadBytes(db);

    LogCapture log;
    PlayerPrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_TRUE(store.Keys().empty());

    const auto aside = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"" + db.string() + "\""));
    EXPECT_TRUE(log.Contains("\"" + (dir / aside[0]).string() + "\""));
    if (wasDirectory) {
        EXPECT_EQ(ReadBytes(dir / aside[0] / "inside"), "kept");
    } else {
        EXPECT_EQ(ReadBytes(dir / aside[0]), before);  // kept exactly as found
    }

    // The fresh store in its place works and persists.
    store.SetInt("coins", 5);
    ASSERT_TRUE(store.Commit());
    log.Clear();
    PlayerPrefsStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(again.GetInt("coins"), 5);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadStoreFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(BadStoreFiles, AStaleLogTravelsWithItsFileAndNothingIsEverOverwritten) {
    TempDir dir;
    const fs::path db = dir / "prefs.db";
    LogCapture log;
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
    EXPECT_EQ(contents, (std::set<std::string>{"garbage 0", "garbage 1", "garbage 2", "log 0",
                                               "log 1", "log 2"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// Runs body in a child process that, when we are root, gives up root's power to ignore file
// permissions. Returns what body returned.
std::string RunUnprivileged(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        const std::string out = body();
        const ssize_t written = write(fds[1], out.data(), out.size());
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return out;
}

// Opens a store on dir, then uses it; tells how that went.
nlohmann::json TryStore(const fs::path& dir) {
    LogCapture log;
    PlayerPrefsStore store;
    const bool opened = store.Open(dir);
    store.SetInt("coins", 7);
    const bool committed = store.Commit();
    store.EndOfFrame();
    return {{"opened", opened},
            {"committed", committed},
            {"coins", store.GetInt("coins")},
            {"errors", log.Count(LogLevel::Error)},
            {"warnings", log.Count(LogLevel::Warning)},
            {"first", log.lines().empty() ? "" : log.lines().front().second}};
}

void ExpectInMemoryWithOneError(const nlohmann::json& result, const fs::path& named) {
    EXPECT_FALSE(result["opened"]);
    EXPECT_TRUE(result["committed"]);  // nothing to write to, so nothing failed
    EXPECT_EQ(result["coins"], 7);     // the game goes on in memory
    EXPECT_EQ(result["errors"], 1);
    EXPECT_EQ(result["warnings"], 0);
    EXPECT_NE(result["first"].get<std::string>().find(named.string()), std::string::npos)
        << result["first"];
}

TEST(UnusableDataDirectory, ThatCannotBeCreatedGivesOneErrorAndTheGameRunsInMemory) {
    TempDir base;
    WriteBytes(base / "file", "a file where a directory would go");
    const auto result = TryStore(base / "file" / "hopbrawl");
    ExpectInMemoryWithOneError(result, base / "file");
}

TEST(UnusableDataDirectory, ThatCannotBeWrittenGivesOneErrorAndLeavesTheFileAlone) {
    TempDir base;
    fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    const fs::path empty = base / "empty", full = base / "full";
    fs::create_directory(empty);
    MakeStore(full, 3);
    const std::string before = ReadBytes(full / "prefs.db");
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(empty, readOnly);
    fs::permissions(full, readOnly);

    const auto withoutFile =
        nlohmann::json::parse(RunUnprivileged([&] { return TryStore(empty).dump(); }));
    const auto withFile =
        nlohmann::json::parse(RunUnprivileged([&] { return TryStore(full).dump(); }));

    fs::permissions(empty, fs::perms::owner_all);
    fs::permissions(full, fs::perms::owner_all);
    ExpectInMemoryWithOneError(withoutFile, empty);
    ExpectInMemoryWithOneError(withFile, full);
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(ReadBytes(full / "prefs.db"), before);
    EXPECT_TRUE(FilesStartingWith(full, "prefs.db.corrupt-").empty());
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
        prefs_test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        prefs_test::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDirectory(), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
