/*
 * Turns a Launch into a child process and the ended process into a Finished. Start writes the
 * input to a numbered file, sets up the streams, spawns the game and records the run's number
 * under its pid; Wait and OutputSoFar use that number to find the output files. The last two
 * functions start no process: they open the saved store through an engine inside the test itself.
 */
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "game/saves/PrefsData.h"

// POSIX leaves this declaration to the program; passing it on gives the child the test's
// environment.
extern char** environ;

namespace reliability {
namespace fs = std::filesystem;

// A file that is missing or empty gives an empty string, so a run whose stream went to another
// sink reads as having no output.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Json> Finished::Replies() const {
    std::vector<Json> replies;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value, which is not an
        // object and is skipped, so plain text may be mixed with the replies.
        Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.contains("ok")) replies.push_back(std::move(parsed));
    }
    return replies;
}

std::vector<std::string> Finished::ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Workspace::Workspace() {
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    if (const char* binary = std::getenv("HOPBRAWL_BINARY")) binary_ = binary;
}

const std::string& Workspace::UnprivilegedBinary() {
    // The build tree may sit where another user cannot go (root's home in CI).
    if (copied_.empty()) {
        const fs::path copy = dir_ / "hopbrawl";
        fs::copy_file(binary_, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        // Remembered so that later runs reuse the copy: overwriting an executable fails while an
        // earlier run is still executing it.
        copied_ = copy.string();
    }
    return copied_;
}

namespace {

// Only records what the child will do to its descriptor; nothing is opened or closed there until
// the spawn. Descriptors the parent must hold until then are added to toClose.
void Attach(posix_spawn_file_actions_t& files, int fd, Sink sink, const fs::path& file,
            std::vector<int>& toClose) {
    switch (sink) {
        case Sink::File:
            posix_spawn_file_actions_addopen(&files, fd, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            break;
        case Sink::Closed:
            posix_spawn_file_actions_addclose(&files, fd);
            break;
        case Sink::Full:
            posix_spawn_file_actions_addopen(&files, fd, "/dev/full", O_WRONLY, 0);
            break;
        case Sink::ReaderGone: {
            int ends[2];
            if (pipe(ends) != 0) throw std::runtime_error("no pipe");
            // With the read end closed before the game starts, even its first write meets a broken
            // pipe.
            close(ends[0]);
            posix_spawn_file_actions_adddup2(&files, ends[1], fd);
            toClose.push_back(ends[1]);
            break;
        }
    }
}

}  // namespace

pid_t Workspace::Start(const Launch& launch) {
    // Thrown, not reported: a pid of -1 handed on to kill() would signal every process we may.
    if (binary_.empty()) throw std::runtime_error("HOPBRAWL_BINARY is not set");
    current_ = ++runs_;
    const fs::path in = dir_ / fmt::format("stdin{}", current_);
    // The temporary stream is flushed and closed at the end of this statement, before the child
    // opens the file.
    std::ofstream(in, std::ios::binary) << launch.input;

    std::vector<std::string> args;
    const bool dropRoot = launch.unprivileged && geteuid() == 0;
    if (dropRoot) {
        // setpriv replaces itself with the game, so the pid stays the game's own. The stream files
        // are opened before the user changes, so the game can write to them without owning them.
        args = {"setpriv", fmt::format("--reuid={}", kNobody), fmt::format("--regid={}", kNobody),
                "--clear-groups", UnprivilegedBinary()};
    } else {
        args = {binary_};
    }
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    // These pointers reach into the strings of args, which must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (launch.inputFd >= 0) {
        posix_spawn_file_actions_adddup2(&files, launch.inputFd, 0);
    } else {
        posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    }
    std::vector<int> toClose;
    Attach(files, 1, launch.out, dir_ / fmt::format("stdout{}", current_), toClose);
    Attach(files, 2, launch.err, dir_ / fmt::format("stderr{}", current_), toClose);
    pid_t pid = -1;
    // The p variant searches PATH, which setpriv needs. Failure comes back as the return value,
    // and is checked only after the actions and descriptors are released.
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    for (int fd : toClose)
        close(fd);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    // The run's number travels with its pid, for Wait to find its streams.
    pids_[pid] = current_;
    return pid;
}

std::string Workspace::OutputSoFar(pid_t pid) {
    // The game may still be writing, so the text can stop in the middle of a line.
    return ReadFile(dir_ / fmt::format("stdout{}", pids_[pid]));
}

Finished Workspace::Wait(pid_t pid) {
    Finished run;
    // waitpid would take -1 to mean any child and could collect another run's status.
    if (pid < 0) return run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, so that no zombie stays and status holds the signal:
            // SIGKILL is 9, giving an exit code of 137.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the game did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const int number = pids_[pid];
    run.out = ReadFile(dir_ / fmt::format("stdout{}", number));
    run.err = ReadFile(dir_ / fmt::format("stderr{}", number));
    return run;
}

namespace {

// A game of the test's own with its store open on dir, for as long as it lives.
class StoreGame {
  public:
    explicit StoreGame(const fs::path& dir) : game_(std::make_unique<engine::HeadlessPlatform>()) {
        game_.RegisterScene("Test", [] {});
        game_.Boot("Test");
        // A constructor cannot use the fatal assertions, so this marks the test as failed and lets
        // it go on.
        if (!engine::PlayerPrefs::store().Open(dir)) ADD_FAILURE() << "cannot open " << dir;
    }
    ~StoreGame() { game_.Shutdown(); }

  private:
    engine::Engine game_;
};

}  // namespace

Json SavedValues(const fs::path& dir) {
    StoreGame game(dir);
    // Going through text yields a value of the tests' own JSON type, built before the game shuts
    // down on leaving the function.
    return Json::parse(CleanProject::PrefsData::Snapshot().dump());
}

void EditSaved(const fs::path& dir, const std::function<void()>& change) {
    StoreGame game(dir);
    change();
    // Commits while the store is still open; if change() throws, this is skipped but the game is
    // still shut down.
    engine::PlayerPrefs::Save();
}

}  // namespace reliability
