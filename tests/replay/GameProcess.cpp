/*
 * Runs the game binary once and collects its exit code and both output streams. RunGame keeps the
 * three standard streams in files of a scratch directory, spawns the process, polls it until it
 * ends or has to be killed, then reads the files back. SummaryLine and TraceLines pick out of that
 * text the lines that a replay is compared by.
 */
#include "tests/replay/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

extern char** environ;

namespace replay_test {
namespace {

// A file that cannot be opened gives an empty string, not a failure.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An inherited variable that extra also sets is left out first, so each overridden name appears
// once, with the new value.
std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!extra.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into strings, which must outlive them and stay unchanged. The null at the end
// is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// If several lines match, the last one wins.
std::string GameExit::SummaryLine() const {
    std::istringstream lines(err);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("replay: ")) found = line;
    }
    return found;
}

std::string GameExit::TraceLines() const {
    std::istringstream lines(out);
    std::string trace;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{\"event\":")) trace += line + "\n";
    }
    return trace;
}

GameExit RunGame(const GameLaunch& launch) {
    const char* binary = std::getenv("HOPBRAWL_BINARY");
    if (!binary) {
        ADD_FAILURE() << "HOPBRAWL_BINARY is not set";
        return {};
    }
    const testing_support::TempDir scratch("hopbrawl-replay-run");
    const auto in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
    // The temporary stream closes at the end of this statement, so the whole input is on disk
    // before the game starts.
    std::ofstream(in, std::ios::binary) << launch.input;

    std::vector<std::string> args = launch.args;
    args.insert(args.begin(), binary);
    std::vector<std::string> env = Environment(launch.env);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, and 0 on success.
    const int spawned = posix_spawn(&pid, binary, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << binary;
        return {};
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    // With WNOHANG, waitpid returns 0 as long as the game is running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const bool late = std::chrono::steady_clock::now() > deadline;
        if (late || (launch.killWhen && launch.killWhen())) {
            kill(pid, SIGKILL);
            // Waits for the killed process, which fills status and leaves no zombie. If the game
            // ended just before the kill, status holds its own exit.
            waitpid(pid, &status, 0);
            if (late) ADD_FAILURE() << "the game did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    GameExit done;
    done.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read now, because scratch goes out of scope on return.
    done.out = ReadAll(out);
    done.err = ReadAll(err);
    return done;
}

}  // namespace replay_test
