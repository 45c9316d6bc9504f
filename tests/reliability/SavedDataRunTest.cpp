// Saved data as the real game keeps it when the user is unlucky or hostile: a second copy on the
// same directory, a store it may only read, forged and damaged values, and kills at any moment.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <gmock/gmock.h>

#include "game/saves/PrefsData.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/reliability/Workspace.h"

namespace {

namespace fs = std::filesystem;
using CleanProject::PrefsData;
using reliability::GameRun;
using reliability::Json;
using reliability::Launch;
using reliability::SavedValues;
using reliability::Sink;
using reliability::Workspace;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The largest 32-bit signed value, 2147483647. Stored as a level, a loop or a coin count it leaves
// no room for even one more.
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// The commands come over standard input, so a caller supplies them either as a whole in
// Launch::input or, to keep the game waiting between them, over a pipe in Launch::inputFd.
std::vector<std::string> ScriptRun(const fs::path& data) {
    return {"--headless", "--data-dir", data.string(), "--script", "-"};
}

// Every file in dir with its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    // A map sorts by file name, so two snapshots compare equal whatever order the directory
    // iterator happens to give.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = testing_support::ReadFile(entry.path());
    return files;
}

// With replace the mode becomes exactly perms, so the same call can take write permission away and
// later give it back.
void Chmod(const fs::path& path, fs::perms perms) {
    fs::permissions(path, perms, fs::perm_options::replace);
}

TEST(SavedDataRun, ASecondCopyOnTheSameDirectoryChangesNothingAndExitsWithOne) {
    Workspace ws;
    const fs::path data = ws / "data";
    // The first copy holds its script open, so it waits between commands without a frame.
    int script[2];
    ASSERT_EQ(pipe(script), 0);
    Launch firstLaunch;
    firstLaunch.args = ScriptRun(data);
    firstLaunch.inputFd = script[0];
    const auto first = ws.Start(firstLaunch);
    close(script[0]);
    ASSERT_EQ(write(script[1], "step 3\n", 7), 7);
    // The answer to "step 3" shows that the first copy is up and running its script. It then waits
    // for the next command, so its files stand still for the snapshot below. 20000 waits of 1 ms
    // give a slow machine at least 20 seconds.
    for (int i = 0; i < 20000 && first->OutputSoFar().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(first->OutputSoFar().empty()) << "the first copy never answered";
    const auto before = Contents(data);

    // Autoplaying a level would write to the saved data if this copy were let in, so the
    // comparison with the snapshot has something to catch.
    Launch secondLaunch;
    secondLaunch.args = {"--headless", "--data-dir", data.string(), "--autoplay", "--levels", "1"};
    const GameRun second = ws.Run(secondLaunch);
    EXPECT_EQ(second.exitCode, 1);
    // ElementsAre takes the list as a whole: one more line on stderr, such as a warning, fails the
    // test too.
    EXPECT_THAT(second.ErrLines(), ElementsAre("error: the data directory \"" + data.string() +
                                               "\" is in use by another copy of the game"));
    EXPECT_EQ(second.out, "");
    // Names and bytes are both compared, so a file added, removed or rewritten by the refused copy
    // would show. The first copy is still waiting on its pipe here and changes nothing itself.
    EXPECT_EQ(Contents(data), before);

    ASSERT_EQ(write(script[1], "quit\n", 5), 5);
    close(script[1]);
    EXPECT_EQ(testing_support::WaitForRun(*first).exitCode, 0);
    // Released with the first copy's end, so the next one plays; both files are private.
    Launch third;
    third.args = ScriptRun(data);
    third.input = "step\nquit\n";
    EXPECT_EQ(ws.Run(third).exitCode, 0);
    for (const char* name : {"prefs.db", "analytics.jsonl"}) {
        struct stat info {};
        ASSERT_EQ(stat((data / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

// Saved data the player may read but not write is played, and the quit says what was lost.
TEST(SavedDataRun, AReadOnlyStoreIsPlayedAndTheQuitReportsWhatCouldNotBeSaved) {
    Workspace ws;
    const fs::path saved = ws / "saved";
    // These values are the ones the prefs reply must show below. The store is made once and copied
    // for each case, so that every case starts from the same bytes.
    reliability::EditSaved(saved, [] {
        PrefsData::Currency::Add(120);
        PrefsData::LevelSystem::SetGameProgressIncrOnly(5);
    });
    // Without its write bits a directory lets nobody but root create, rename or remove a file in
    // it, but a writable file inside can still be changed in place. That is why the directory and
    // the file are made read-only separately and then together.
    constexpr auto kReadOnlyDir = fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
    // Open to others and not just the owner: when the test is root the game runs as another user,
    // and only the bits for others apply to it.
    constexpr auto kOpenDir = fs::perms::all;
    constexpr auto kReadOnlyFile =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto kOpenFile =
        kReadOnlyFile | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    struct Case {
        const char* name;
        fs::perms dir, file;
    } const cases[] = {
        {"read-only directory", kReadOnlyDir, kOpenFile},
        {"read-only file", kOpenDir, kReadOnlyFile},
        {"both", kReadOnlyDir, kReadOnlyFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = ws / c.name;
        fs::create_directory(data);
        fs::copy_file(saved / "prefs.db", data / "prefs.db");
        // Read before the modes change and the game runs, to prove at the end that the file was
        // not touched.
        const std::string file = testing_support::ReadFile(data / "prefs.db");
        Chmod(data / "prefs.db", c.file);
        Chmod(data, c.dir);

        Launch launch;
        launch.args = ScriptRun(data);
        // The prefs command comes first, so its reply shows the values as they were loaded. The
        // event raised later gives the run a change that the quit then fails to save.
        launch.input = "prefs\nstep 5\nraise GameplayEvents.CashCollected 5\nstep\nquit\n";
        launch.unprivileged = true;
        const GameRun run = ws.Run(launch);
        // Write permission comes back before the assertions, since a failed ASSERT returns from
        // the test at once. A test that is not root could not delete the files in a directory it
        // may not write to.
        Chmod(data, kOpenDir);

        EXPECT_EQ(run.exitCode, 1) << run.err;
        ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
        EXPECT_EQ(run.ReplyTo("prefs")["prefs"]["COINS"], 120);
        EXPECT_EQ(run.ReplyTo("prefs")["prefs"]["PROGRESS_INCR_ONLY"], 5);
        EXPECT_EQ(run.ReplyTo("quit")["ok"], false);
        EXPECT_THAT(run.ReplyTo("quit")["error"].get<std::string>(),
                    HasSubstr("could not be saved"));
        EXPECT_THAT(run.err, HasSubstr("warning: saved data in " + data.string() +
                                       " is read-only: progress will not be kept\n"));
        // Each comparison adds 0 or 1, so these count lines. One warning at the start and one
        // error at the quit are expected, not one for each frame or value.
        int warnings = 0, errors = 0;
        for (const std::string& line : run.ErrLines()) {
            warnings += line.starts_with("warning: ");
            errors += line.starts_with("error: ");
        }
        EXPECT_EQ(warnings, 1) << run.err;
        EXPECT_EQ(errors, 1) << run.err;
        EXPECT_THAT(run.err,
                    HasSubstr("changed values could not be saved in \"" + data.string() + "\""));
        EXPECT_EQ(testing_support::ReadFile(data / "prefs.db"), file);
    }
}

TEST(SavedDataRun, ForgedLargestValuesNeitherWrapNorMisbehave) {
    Workspace ws;
    const fs::path data = ws / "data";
    // The store starts empty, so Add takes the coins from 0 to exactly kMax.
    reliability::EditSaved(data, [] {
        PrefsData::LevelSystem::SetGameProgressIncrOnly(kMax);
        PrefsData::LevelSystem::SetGameProgress(kMax);
        PrefsData::LevelSystem::SetLoop(kMax);
        PrefsData::Currency::Add(kMax);
        PrefsData::Player::SetMaxUnlockedSkin(kMax);
        PrefsData::Player::SetSelectedChar(kMax);
    });
    Launch launch;
    launch.args = ScriptRun(data);
    // The commands push the forged values further up: the next character, a passed level, 100 more
    // coins. In wrapping 32-bit arithmetic 2147483647 + 100 would come out as -2147483549. The
    // state asked for at the end must still show kMax for each.
    launch.input =
        "step 90\nclick NextChar\nraise GameEvents.LevelPassed\nraise GameplayEvents.CashCollected "
        "100\nstep\nstate\nquit\n";
    const GameRun run = ws.Run(launch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // By default the undefined behaviour sanitizer prints its finding and lets the program go on,
    // so an exit code of 0 alone would not reveal an overflow.
    EXPECT_THAT(run.err, Not(HasSubstr("runtime error")));  // what the sanitizer says
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const auto& reply : run.replies)
        EXPECT_EQ(reply["ok"], true) << reply;
    const Json& state = run.ReplyTo("state");
    EXPECT_EQ(state["level"]["number"], kMax);
    EXPECT_EQ(state["level"]["loop"], kMax);
    EXPECT_EQ(state["coins"], kMax);
    EXPECT_EQ(state["selectedChar"], kMax);
}

// A cosmetic value out of range must not cost the player their progress.
TEST(SavedDataRun, OneBadRowIsDroppedAloneAndTheFileKeptAside) {
    Workspace ws;
    const fs::path data = ws / "data";
    reliability::EditSaved(data, [] {
        PrefsData::Currency::Add(300);
        PrefsData::LevelSystem::SetGameProgressIncrOnly(4);
    });
    // Written straight into the database, past the checks of the game's own setters. Each number
    // is too large for its type: 1e300 is beyond a float, whose largest value is about 3.4e38, and
    // 1000000000000 is beyond a 32-bit int.
    prefs_test::RawQuery(data / "prefs.db",
                         "INSERT OR REPLACE INTO prefs VALUES('SOUND_VOLUME', 'float', 1e300), "
                         "('UNREAD', 'int', 1000000000000)");
    // Taken after the bad rows went in and before the game opens the file; the copy kept aside
    // must match these bytes.
    const std::string damaged = testing_support::ReadFile(data / "prefs.db");

    Launch launch;
    launch.args = ScriptRun(data);
    launch.input = "prefs\nquit\n";
    const GameRun run = ws.Run(launch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    const Json& prefs = run.ReplyTo("prefs")["prefs"];
    EXPECT_EQ(prefs["COINS"], 300);
    EXPECT_EQ(prefs["PROGRESS_INCR_ONLY"], 4);
    EXPECT_EQ(prefs["SOUND_VOLUME"], 1.0);
    std::vector<std::string> warnings;
    for (const std::string& line : run.ErrLines())
        if (line.starts_with("warning: ")) warnings.push_back(line);
    // Both bad rows share one warning, which has to name each key. This is an ASSERT because
    // warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1u) << run.err;
    EXPECT_THAT(warnings[0], HasSubstr("\"SOUND_VOLUME\""));
    EXPECT_THAT(warnings[0], HasSubstr("\"UNREAD\""));
    const auto aside = prefs_test::FilesStartingWith(data, "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing_support::ReadFile(data / aside[0]), damaged);
}

// The autoplaying game is killed at random instants: after each kill the file is intact, the
// directory is free for the next copy, and committed progress and coins never go back.
TEST(SavedDataRun, KillingTheGameAtRandomInstantsNeverLosesCommittedProgress) {
    Workspace ws;
    const fs::path data = ws / "data";
    std::mt19937 random(1812);  // fixed, so a failing cycle can be replayed
    // With lives of 20 to 800 ms some kills may fall during start-up, even before the store
    // exists, and others in the middle of play. The fixed seed repeats the lengths, not the exact
    // instruction at which a kill lands.
    std::uniform_int_distribution<int> lifeMs(20, 800);
    constexpr int kCycles = 50;
    // A run lives a moment; so that some progress is surely made, whatever the machine's speed,
    // every tenth one first plays until it has won a level.
    auto wonALevel = [](const reliability::Process& game) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (game.OutputSoFar().find(": won ") == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    };
    // The lowest values the next check accepts. Each cycle raises them to what it found on disk,
    // so every kill is measured against the one before it.
    std::int64_t level = 1, coins = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        Launch launch;
        // All cycles share one data directory, so each run continues from what the killed one
        // left. The seed changes with the cycle so that they do not all play alike.
        launch.args = {"--headless", "--data-dir", data.string(),
                       "--autoplay", "--seed",     std::to_string(cycle)};
        const auto game = ws.Start(launch);
        // True for cycles 9, 19, 29, 39 and 49. The random wait still follows, so these runs too
        // are killed at an unplanned moment.
        if (cycle % 10 == 9) {
            EXPECT_TRUE(wonALevel(*game)) << "no level won within a minute";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        game->Signal(SIGKILL);
        const GameRun run = testing_support::WaitForRun(*game);
        // 128 + 9 = 137. Any other code means the kill did not end the run; a directory still held
        // by the last copy, for one, would make this one exit with 1.
        ASSERT_EQ(run.exitCode, 128 + SIGKILL) << "ended on its own: " << run.err;
        if (!fs::exists(data / "prefs.db")) continue;  // killed before the store was made

        // Asked of the database directly, before SavedValues opens the file through the game's own
        // store.
        ASSERT_EQ(prefs_test::RawQuery(data / "prefs.db", "PRAGMA integrity_check"),
                  std::vector<std::string>{"ok"});
        const auto saved = SavedValues(data);
        ASSERT_GE(saved["PROGRESS_INCR_ONLY"].get<std::int64_t>(), level);
        ASSERT_GE(saved["COINS"].get<std::int64_t>(), coins);
        level = saved["PROGRESS_INCR_ONLY"];
        coins = saved["COINS"];
    }
    // No run took the state left by a kill for damage and put the file aside.
    EXPECT_TRUE(prefs_test::FilesStartingWith(data, "prefs.db.corrupt-").empty());
    // The runs lived long enough to win and save something.
    EXPECT_GT(level, 1);
    EXPECT_GT(coins, 0);
}

}  // namespace
