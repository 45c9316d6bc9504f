// What two launches of the real binary on one data directory leave in its analytics file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing_support::GameRun;

using DataDir = testing_support::TempDir;

// Runs the game headless on dir's data directory with these arguments.
GameRun Launch(const fs::path& dir, std::vector<std::string> args) {
    // These go in front of the caller's arguments. Both launches of a test pass the same dir, so
    // the second one finds the data the first left behind.
    args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
    return testing_support::RunGame(testing_support::GameLaunch(std::move(args)));
}

// Parses one JSON document per line, in file order. A file that can't be opened gives an empty
// list, while a blank or malformed line makes parse throw and so fails the test.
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
    // Starting at the line count of an earlier read leaves just what a later launch appended.
    for (std::size_t i = from; i < lines.size(); ++i) {
        const json& e = lines[i];
        if (e["type"] == "lifecycle") continue;
        std::string text = e["type"].get<std::string>() + " ";
        // A progression line with status "start" becomes "progression start Level_0001"; a design
        // line without a status becomes "design AppLaunch".
        if (e.contains("status")) text += e["status"].get<std::string>() + " ";
        events.push_back(text + e["name"].get<std::string>());
    }
    return events;
}

TEST(AnalyticsScenario, AWonLevelFollowsTheLaunchAndALaterLaunchAddsOnlyAppLaunch) {
    DataDir dir;
    const fs::path script = fs::path(__FILE__).parent_path() / "analytics.script";
    const GameRun scripted = Launch(dir.path(), {"--script", script.string()});
    ASSERT_EQ(scripted.exitCode, 0) << scripted.err;
    for (const auto& reply : scripted.replies)
        EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();

    const fs::path file = dir.path() / "data" / "analytics.jsonl";
    const std::vector<json> first = ReadJsonLines(file);
    EXPECT_THAT(
        GameEvents(first),
        ElementsAre("design FirstAppLaunch", "design AppLaunch", "progression start Level_0001",
                    "progression complete Level_0001", "design Time:Level_0001"));
    for (const json& e : first)
        EXPECT_TRUE(e.contains("sdk") && e.contains("type") && e.contains("name")) << e.dump();
    // This indexes the raw lines, lifecycle ones included, so it counts on the completion and the
    // level time being the last two lines of the file.
    EXPECT_EQ(first[first.size() - 2]["value"], 0);
    EXPECT_NEAR(first.back()["value"].get<double>(), 2.0, 1e-6);  // "wait 2", unscaled

    ASSERT_EQ(Launch(dir.path(), {"--seconds", "0.5"}).exitCode, 0);
    const std::vector<json> both = ReadJsonLines(file);
    // Must hold before the next check, which would otherwise step past the end of the shorter
    // list.
    ASSERT_GT(both.size(), first.size());
    // The second launch has to append: every earlier line must still be there, unchanged and in
    // order.
    EXPECT_EQ(std::vector<json>(both.begin(), both.begin() + first.size()), first);
    EXPECT_THAT(GameEvents(both, first.size()), ElementsAre("design AppLaunch"));
}

}  // namespace
