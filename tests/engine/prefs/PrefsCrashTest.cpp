// A writer process is killed at random instants; every restart must find an intact file that
// holds every frame the writer had seen committed, and each frame whole or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PlayerPrefsStore;

constexpr int kCounterKeys = 8;

std::string CounterKey(int i) {
    return "counter" + std::to_string(i);
}

// Long enough, now and then, to spill over a page, so that frames touch several pages.
std::string TextFor(std::int64_t frame) {
    return std::string(static_cast<std::size_t>(50 + frame * 37 % 6000),
                       static_cast<char>('a' + frame % 26));
}

// The child: a game that writes the frame number into every key each frame and reports each
// frame on the pipe only once its commit has returned.
[[noreturn]] void RunWriter(const fs::path& dir, int reportFd) {
    engine::Engine game(std::make_unique<engine::HeadlessPlatform>());
    game.RegisterScene("Test", [] {});
    game.Boot("Test");
    if (!PlayerPrefs::store().Open(dir)) _exit(5);
    std::int64_t frame = PlayerPrefs::GetInt("frame");
    for (;;) {
        ++frame;
        PlayerPrefs::SetInt("frame", static_cast<std::int32_t>(frame));
        for (int i = 0; i < kCounterKeys; ++i)
            PlayerPrefs::SetInt(CounterKey(i), static_cast<std::int32_t>(frame));
        PlayerPrefs::SetFloat("half", static_cast<float>(frame) * 0.5f);
        PlayerPrefs::SetString("text", TextFor(frame));
        game.RunFrame();
        if (PlayerPrefs::store().hasPendingChanges()) _exit(6);  // the commit failed
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(7);
    }
}

TEST(PlayerPrefsCrash, AKilledWriterNeverLosesACommittedFrameNorLeavesABrokenFile) {
    prefs_test::TempDir dir;
    const fs::path db = dir / "prefs.db";
    std::mt19937 random(20240611);  // fixed, so a failing round can be replayed
    std::uniform_int_distribution<int> delayUs(0, 5000);
    constexpr int kRounds = 60;
    std::int64_t stored = 0;  // what the file held after the previous round

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.path(), fds[1]);
        }
        close(fds[1]);
        // Most kills land while frames are being written; every fifth may also land while the
        // writer is still opening (or first creating) the store.
        const bool whileWriting = round % 5 != 0;
        std::int64_t reported = -1;
        if (whileWriting) {
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), sizeof reported);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        for (std::int64_t frame; read(fds[0], &frame, sizeof frame) == sizeof frame;)
            reported = frame;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own with status " << status;

        if (!fs::exists(db)) {
            // Killed before the store was first made: nothing can have been committed.
            ASSERT_EQ(reported, -1);
            ASSERT_EQ(stored, 0);
            continue;
        }
        ASSERT_EQ(prefs_test::RawQuery(db, "PRAGMA integrity_check"),
                  std::vector<std::string>{"ok"});

        testing_support::LogCapture log;
        PlayerPrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().second;
        const std::int64_t frame = store.GetInt("frame");
        // The last frame reported is there; at most one more, committed but not yet reported.
        const std::int64_t floor = std::max(stored, reported);
        ASSERT_GE(frame, floor);
        ASSERT_LE(frame, floor + 1);
        // Each frame was committed whole.
        for (int i = 0; i < kCounterKeys; ++i)
            ASSERT_EQ(store.GetInt(CounterKey(i)), frame);
        ASSERT_EQ(store.GetFloat("half"), static_cast<float>(frame) * 0.5f);
        if (frame > 0) {
            ASSERT_EQ(store.GetString("text"), TextFor(frame));
        }
        stored = frame;
    }
    // Every round that waited for a first commit moved the file on.
    EXPECT_GE(stored, kRounds * 4 / 5);
    EXPECT_TRUE(prefs_test::FilesStartingWith(dir.path(), "prefs.db.corrupt-").empty());
}

}  // namespace
