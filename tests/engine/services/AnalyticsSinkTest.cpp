/*
 * Follows analytics events from the services that make them, through the shared sink, to lines of
 * JSON in a file. The services append records to the sink, which keeps them in memory and, once
 * opened on a directory, also writes them out at the end of a frame, on Flush or at shutdown.
 * Tests either append straight to the sink and read the file back, or drive a service and look at
 * the sink's records. Several tests count frames as time, at 60 to the second.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/services/SocialService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsRecord;
using engine::AnalyticsService;
using engine::AnalyticsSink;
using engine::LogLevel;
using engine::PublisherAnalytics;
using engine::SocialService;
using nlohmann::json;
using testing::ElementsAre;

using TempDir = testing_support::TempDir;

// A missing file reads as no lines. A last line without a line break is still returned, which lets
// a torn line be seen.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Flattens records to "sdk type status name", leaving out the status where there is none, for
// example "analytics progression fail Level_0002". Values and parameters are not shown and need
// their own checks.
std::vector<std::string> Names(const std::vector<AnalyticsRecord>& records) {
    std::vector<std::string> names;
    for (const AnalyticsRecord& r : records)
        names.push_back(r.sdk + " " + r.type + (r.status ? " " + *r.status : "") + " " + r.name);
    return names;
}

// Gives each test its own engine and an empty directory. The sink starts out closed, so a test
// that wants a file has to call Open.
class AnalyticsSinkTest : public testing_support::EngineTest {
  protected:
    AnalyticsSink& sink() { return AnalyticsSink::Current(); }
    TempDir dir;
};

TEST_F(AnalyticsSinkTest, KeepsEventsInMemoryUntilOpenedThenWritesThemFirst) {
    sink().Append({"analytics", "design", "AppLaunch", {}, {}, {}});
    Frames(1);
    // Even the end of a frame writes nothing while the sink is closed.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // "nested" does not exist yet, so Open has to create it.
    ASSERT_TRUE(sink().Open(dir.path() / "nested"));
    sink().Append({"analytics", "design", "Time:Level_0001", {}, 2.5, {}});
    sink().Append({"social", "app_event", "Shop", {}, 3, {{"item", "hat"}}});
    Frames(1);

    const std::vector<std::string> lines = ReadLines(dir.path() / "nested" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"sdk":"analytics","type":"design","name":"AppLaunch"})");
    EXPECT_EQ(lines[1],
              R"({"sdk":"analytics","type":"design","name":"Time:Level_0001","value":2.5})");
    // Fields keep a fixed order, absent ones are left out, and a whole number is written as 3 and
    // not 3.0. The comparison is on the exact text, so a change in any of these fails here.
    EXPECT_EQ(
        lines[2],
        R"({"sdk":"social","type":"app_event","name":"Shop","value":3,"params":{"item":"hat"}})");
    // Writing does not empty the memory: all three records can still be read.
    EXPECT_EQ(sink().records().size(), 3u);
}

TEST_F(AnalyticsSinkTest, AppendsToAnEarlierRunAndStartsAfterALineTornByAKill) {
    const fs::path file = dir.path() / AnalyticsSink::kFileName;
    // The second line breaks off with no line break after it, as a killed process would leave it.
    // Appending straight on would glue the next event to it and lose both.
    std::ofstream(file) << R"({"sdk":"analytics","type":"design","name":"AppLaunch"})"
                        << "\n"
                        << R"({"sdk":"analytics","ty)";
    ASSERT_TRUE(sink().Open(dir.path()));
    sink().Append({"analytics", "design", "AppLaunch", {}, {}, {}});
    // No frame runs in this test, so the pending line has to be pushed out by hand.
    sink().Flush();

    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    // The torn line is kept as it was, and the new event gets the line after it.
    EXPECT_EQ(lines[1], R"({"sdk":"analytics","ty)");
    EXPECT_EQ(json::parse(lines[2])["name"], "AppLaunch");
}

TEST_F(AnalyticsSinkTest, QuitWritesWhatTheLastFrameLeftPending) {
    ASSERT_TRUE(sink().Open(dir.path()));
    Frames(1);
    sink().Append({"analytics", "design", "Late", {}, {}, {}});
    // Makes sure that something is really waiting; otherwise the shutdown below would prove
    // nothing.
    EXPECT_GT(sink().pendingBytes(), 0u);
    engine().Shutdown();
    EXPECT_EQ(ReadLines(dir.path() / AnalyticsSink::kFileName).size(), 1u);
}

TEST_F(AnalyticsSinkTest, AnUnusableDirectoryIsOneErrorAndEventsStayInMemory) {
    // A plain file where a directory is expected makes Open fail whatever rights the user has.
    const fs::path notADirectory = dir.path() / "file";
    std::ofstream(notADirectory) << "x";
    EXPECT_FALSE(sink().Open(notADirectory));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("analytics: cannot open"));
    sink().Append({"analytics", "design", "AppLaunch", {}, {}, {}});
    Frames(1);
    EXPECT_FALSE(sink().isOpen());
    EXPECT_EQ(sink().records().size(), 1u);
}

TEST_F(AnalyticsSinkTest, TextThatIsNotUtf8IsWrittenAsAValidLine) {
    // The byte 0xff never occurs in UTF-8, and the JSON library by default throws when asked to
    // write such a string. ToJsonLine has to deal with it so that one bad name cannot stop the
    // log.
    const std::string line =
        AnalyticsRecord{"analytics", "design", "bad\xff", {}, {}, {}}.ToJsonLine();
    EXPECT_NO_THROW(json::parse(line));
}

TEST_F(AnalyticsSinkTest, TheAnalyticsServiceDropsEventsBeforeItsStartWithOneWarning) {
    AnalyticsService& analytics = AnalyticsService::Current();
    analytics.NewDesignEvent("Early");
    analytics.NewDesignEvent("Early", 1);
    EXPECT_TRUE(sink().records().empty());
    // Two events were dropped, but the warning is given once, so a game that logs early does not
    // flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    analytics.Initialize();
    analytics.NewDesignEvent("AppLaunch");
    analytics.NewProgressionEvent(AnalyticsService::ProgressionStatus::Fail, "Level_0002", 0);
    // Initialize leaves a record of its own, which later counts have to include.
    EXPECT_THAT(Names(sink().records()),
                ElementsAre("analytics lifecycle Initialize", "analytics design AppLaunch",
                            "analytics progression fail Level_0002"));
    // Zero is a value and not the same as none: an empty optional would not compare equal to 0.0.
    EXPECT_EQ(sink().records().back().value, 0.0);
}

TEST_F(AnalyticsSinkTest, SocialInitialisationCompletesFramesLaterAndAnswersOnce) {
    SocialService& social = SocialService::Current();
    int answers = 0;
    engine::Delegate<> completion = [&] { ++answers; };
    // Starts a countdown of kInitFrames frames. Asking again while it runs must neither restart it
    // nor add another answer.
    social.Init(completion);
    social.ActivateApp();  // too early: refused
    EXPECT_TRUE(log.Contains("social: ActivateApp before initialisation is ignored"));
    // Runs one frame fewer than the countdown, so that the single frame after the loop is the one
    // that completes it.
    for (int frame = 1; frame < SocialService::kInitFrames; ++frame) {
        Frames(1);
        social.Init(completion);  // asked again every frame, as a waiting caller does
        EXPECT_FALSE(social.IsInitialized());
    }
    Frames(1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(answers, 1);

    social.ActivateApp();
    social.LogAppEvent("AppLaunch");
    social.LogAppEvent("Purchase", 4.99, {{"item", "hat"}});
    // One ActivateApp is listed though it was called twice: the early call left no record.
    EXPECT_THAT(Names(sink().records()),
                ElementsAre("social lifecycle InitRequest", "social lifecycle InitComplete",
                            "social lifecycle ActivateApp", "social app_event AppLaunch",
                            "social app_event Purchase"));
    // Indexes 3 and 4 are AppLaunch, logged without a value, and Purchase.
    EXPECT_FALSE(sink().records()[3].value.has_value());
    EXPECT_EQ(sink().records()[4].value, 4.99);

    // Once up, a request is answered on the next frame.
    social.Init(completion);
    Frames(1);
    EXPECT_EQ(answers, 2);
}

// Four digits is a minimum width, not a limit, so 12345 is not cut.
TEST(PublisherLevelName, PadsToFourDigitsAndKeepsLongerNumbers) {
    const std::pair<int, const char*> cases[] = {{0, "Level_0000"},
                                                 {7, "Level_0007"},
                                                 {42, "Level_0042"},
                                                 {9999, "Level_9999"},
                                                 {12345, "Level_12345"}};
    for (const auto& [level, name] : cases)
        EXPECT_EQ(PublisherAnalytics::LevelName(level), name) << level;
}

class PublisherAnalyticsTest : public AnalyticsSinkTest {
  protected:
    // The base fixture is built first, so the service can be reached here. Without this start the
    // service would drop the events; with it, one lifecycle record is in the sink before a test
    // begins.
    PublisherAnalyticsTest() { AnalyticsService::Current().Initialize(); }
    PublisherAnalytics& publisher() { return PublisherAnalytics::Current(); }
    // Counts back from the newest record, 0 being the last. There must be more than back records,
    // or the index wraps round. Use the reference at once, as a later append may move the records.
    const AnalyticsRecord& Last(int back = 0) {
        const auto& records = sink().records();
        return records[records.size() - 1 - static_cast<std::size_t>(back)];
    }
};

TEST_F(PublisherAnalyticsTest, ACompletedLevelReportsScoreZeroAndItsUnscaledTime) {
    ASSERT_TRUE(sink().Open(dir.path()));
    Frames(30);
    publisher().GetLevel(7).ProgressionStart();
    // Set after the start so that a scaled clock would show: 90 frames are 1.5 s of real steps but
    // would count as 0.75 s at half speed.
    engine::Time::SetTimeScale(0.5);  // the timing ignores slow motion
    Frames(90);
    publisher().GetLevel(7).ProgressionComplete();

    // Ending a level appends two records, the progression and then the time, so the start is third
    // from the end.
    EXPECT_EQ(Last(2).name, "Level_0007");
    EXPECT_EQ(Last(2).status, "start");
    EXPECT_FALSE(Last(2).value.has_value());
    EXPECT_EQ(Last(1).status, "complete");
    EXPECT_EQ(Last(1).value, 0.0);
    EXPECT_EQ(Last(0).type, "design");
    EXPECT_EQ(Last(0).name, "Time:Level_0007");
    EXPECT_NEAR(*Last(0).value, 1.5, 1e-9);
    // Flushed at the level's end, without waiting for the frame's end.
    EXPECT_EQ(sink().pendingBytes(), 0u);
    // Four lines: the service's Initialize, the start, the completion and the time.
    EXPECT_EQ(ReadLines(dir.path() / AnalyticsSink::kFileName).size(), 4u);
}

TEST_F(PublisherAnalyticsTest, ARestartedLevelTimesFromItsLatestStart) {
    publisher().GetLevel(3).ProgressionStart();
    Frames(60);
    publisher().GetLevel(3).ProgressionFailed();
    EXPECT_EQ(Last(1).status, "fail");
    EXPECT_EQ(Last(1).value, 0.0);
    EXPECT_NEAR(*Last(0).value, 1.0, 1e-9);

    publisher().GetLevel(3).ProgressionStart();
    Frames(30);
    publisher().GetLevel(3).ProgressionComplete();
    // 30 frames after the second start are 0.5 s. Had the first start been kept, this would be 1.5
    // s.
    EXPECT_NEAR(*Last(0).value, 0.5, 1e-9);
}

TEST_F(PublisherAnalyticsTest, ALevelEndedWithoutAStartTimesFromAppStart) {
    Frames(120);
    publisher().GetLevel(12345).ProgressionFailed();
    EXPECT_EQ(Last(0).name, "Time:Level_12345");
    // No start was recorded, so the 120 frames since the app began count: 120 / 60 = 2 s.
    EXPECT_NEAR(*Last(0).value, 2.0, 1e-9);
}

}  // namespace
