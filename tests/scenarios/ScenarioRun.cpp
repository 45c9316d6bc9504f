#include "tests/scenarios/ScenarioRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace scenario {

namespace fs = std::filesystem;

fs::path ScriptPath(const std::string& name) {
    return fs::path(__FILE__).parent_path() / name;
}

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Runs the binary with these arguments and this standard input. A run that has not ended
// after two minutes is stopped and fails the test: a hang is a fault, not a slow machine.
GameRun RunGame(std::vector<std::string> args, const std::string& input, bool stdoutClosed,
                bool jsonStdout, bool headless) {
    const char* binary = std::getenv("HOPBRAWL_BINARY");
    if (!binary) {
        ADD_FAILURE() << "HOPBRAWL_BINARY is not set";
        return {};
    }
    Scratch scratch;
    const fs::path in = scratch.path() / "stdin";
    const fs::path out = scratch.path() / "stdout";
    const fs::path err = scratch.path() / "stderr";
    std::ofstream(in, std::ios::binary) << input;

    args.insert(args.begin(), {binary, "--data-dir", (scratch.path() / "data").string()});
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (stdoutClosed) {
        // A pipe whose reader has already gone.
        if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << binary;
        return {};
    }

    GameRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the game did not end";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    std::istringstream lines(run.out);
    for (std::string line; jsonStdout && std::getline(lines, line);) {
        Json parsed = Json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON on stdout: " << line;
        if (parsed.contains("ok")) run.replies.push_back(parsed);
        run.lines.push_back(std::move(parsed));
    }
    return run;
}

GameRun RunScript(const std::string& name, std::vector<std::string> more) {
    more.insert(more.begin(), {"--script", ScriptPath(name).string()});
    return RunGame(more);
}

Json Flags(bool started, bool paused, bool over, bool cantPlay) {
    return {{"gameStarted", started},
            {"gamePaused", paused},
            {"gameOver", over},
            {"cantPlay", cantPlay}};
}

}  // namespace scenario
