// What two launches of the real binary on one data directory leave in its analytics file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;

using DataDir = testing_support::TempDir;

// Runs the game headless on dir with these arguments; its exit code. Its output goes to files
// in dir, its answers to stdout.jsonl.
int Launch(const fs::path& dir, std::vector<std::string> args) {
    const char* binary = std::getenv("HOPBRAWL_BINARY");
    if (!binary) {
        ADD_FAILURE() << "HOPBRAWL_BINARY is not set";
        return -1;
    }
    args.insert(args.begin(), {binary, "--headless", "--data-dir", (dir / "data").string()});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "stdout.jsonl").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << binary;
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<json> ReadJsonLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

// The game's own events, "type [status] name", leaving out the services' lifecycle.
std::vector<std::string> GameEvents(const std::vector<json>& lines, std::size_t from = 0) {
    std::vector<std::string> events;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const json& e = lines[i];
        if (e["type"] == "lifecycle") continue;
        std::string text = e["type"].get<std::string>() + " ";
        if (e.contains("status")) text += e["status"].get<std::string>() + " ";
        events.push_back(text + e["name"].get<std::string>());
    }
    return events;
}

TEST(AnalyticsScenario, AWonLevelFollowsTheLaunchAndALaterLaunchAddsOnlyAppLaunch) {
    DataDir dir;
    const fs::path script = fs::path(__FILE__).parent_path() / "analytics.script";
    ASSERT_EQ(Launch(dir.path(), {"--script", script.string()}), 0);
    for (const json& reply : ReadJsonLines(dir.path() / "stdout.jsonl"))
        EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();

    const fs::path file = dir.path() / "data" / "analytics.jsonl";
    const std::vector<json> first = ReadJsonLines(file);
    EXPECT_THAT(
        GameEvents(first),
        ElementsAre("design FirstAppLaunch", "design AppLaunch", "progression start Level_0001",
                    "progression complete Level_0001", "design Time:Level_0001"));
    for (const json& e : first)
        EXPECT_TRUE(e.contains("sdk") && e.contains("type") && e.contains("name")) << e.dump();
    EXPECT_EQ(first[first.size() - 2]["value"], 0);
    EXPECT_NEAR(first.back()["value"].get<double>(), 2.0, 1e-6);  // "wait 2", unscaled

    ASSERT_EQ(Launch(dir.path(), {"--seconds", "0.5"}), 0);
    const std::vector<json> both = ReadJsonLines(file);
    ASSERT_GT(both.size(), first.size());
    EXPECT_EQ(std::vector<json>(both.begin(), both.begin() + first.size()), first);
    EXPECT_THAT(GameEvents(both, first.size()), ElementsAre("design AppLaunch"));
}

}  // namespace
