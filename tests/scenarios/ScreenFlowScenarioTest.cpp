// The whole flow through the real binary, driven as a player drives it: the menu's countdown,
// a won level claimed, a lost level restarted, and unattended levels played by the bot.
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "tests/scenarios/ScenarioRun.h"

using scenario::GameRun;
using scenario::Json;
using scenario::RunGame;
using scenario::RunScript;
using testing::ElementsAre;

namespace {

// One traced raise.
struct Raise {
    std::string event;
    // On the same clock as the "time" in a reply, so the tests can compare a raise with a click.
    double time;
    Json args;
};

// Picks out the traced raises in output order. An until reply also names an event, but it carries
// "ok" as well and is skipped.
std::vector<Raise> Raises(const GameRun& run) {
    std::vector<Raise> raises;
    for (const Json& line : run.lines) {
        if (line.contains("event") && !line.contains("ok")) {
            raises.push_back({line["event"], line["time"], line["args"]});
        }
    }
    return raises;
}

// Gives the earliest raise of the event at or after from. The default of -1 lets through any time
// from zero up. The result is empty if there is none, so check it before use.
std::optional<Raise> First(const std::vector<Raise>& raises, const std::string& event,
                           double from = -1) {
    for (const Raise& r : raises) {
        if (r.event == event && r.time >= from) return r;
    }
    return std::nullopt;
}

// A text that is not on screen comes back as a null Json. A comparison with it simply fails, and a
// test can also ask for null to prove that the text is gone.
Json Text(const Json& state, const std::string& name) {
    const Json& texts = state["ui"]["texts"];
    return texts.contains(name) ? texts[name] : Json();
}

// A button that is present but not interactable counts as not shown.
bool Shows(const Json& state, const std::string& button) {
    for (const Json& b : state["ui"]["buttons"]) {
        if (b["name"] == button && b["interactable"] == true) return true;
    }
    return false;
}

TEST(ScreenFlowScenario, PlayCountsDownAndStartsTheLevelThreeSecondsAfterTheClick) {
    const GameRun run = RunScript("menu_flow.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;
    const auto raises = Raises(run);

    const Json& menu = run.StateAfter("trace on");
    EXPECT_EQ(menu["screen"], "MainMenuScreen");
    EXPECT_TRUE(Shows(menu, "Play"));
    // The time of the click is the zero point for the countdown checks below.
    const double click = run.ReplyTo("click Play")["time"];
    ASSERT_TRUE(First(raises, "GameEvents.PreloadGame"));
    EXPECT_DOUBLE_EQ(First(raises, "GameEvents.PreloadGame")->time, click);
    const Json& clicked = run.StateAfter("click Play");
    EXPECT_EQ(Text(clicked, "Timer"), "3");
    EXPECT_EQ(clicked["preMatchScreens"], 1);
    EXPECT_FALSE(Shows(clicked, "Play"));
    EXPECT_EQ(Text(run.StateAfter("wait 1"), "Timer"), "2");
    // The script waits one second twice. After skips past the first wait so that the second is
    // found, and the timer reads 3, 2, 1 over the three states.
    const Json& twoSeconds = run.After("wait 1").StateAfter("wait 1");
    EXPECT_EQ(Text(twoSeconds, "Timer"), "1");
    EXPECT_EQ(twoSeconds["screen"], "MainMenuScreen");

    ASSERT_TRUE(First(raises, "GameEvents.GameStart"));
    EXPECT_NEAR(First(raises, "GameEvents.GameStart")->time - click, 3, 1e-9);
    const Json& started = run.StateAfter("until event GameEvents.GameStart 5");
    EXPECT_EQ(started["screen"], "GameScreen");
    EXPECT_EQ(started["flags"]["cantPlay"], false);
    // Shortly after the start the countdown screen is gone, and its Timer text with it.
    EXPECT_EQ(run.StateAfter("wait 0.1")["preMatchScreens"], 0);
    EXPECT_TRUE(Text(run.StateAfter("wait 0.1"), "Timer").is_null());
}

TEST(ScreenFlowScenario, AWonLevelShowsItsPanelTwoSecondsLaterAndTheClaimPaysTenCoinsAHit) {
    const GameRun run = RunScript("win_flow.script", {"--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.replies.empty()) << run.out;
    EXPECT_EQ(run.ReplyTo("state")["level"]["number"], 1);
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;
    const auto raises = Raises(run);
    // Only hits made before the win are paid. With 7 of them, the panel must read "70" and the
    // claim must add 70 coins.
    int hits = 0;
    for (const Raise& r : raises) {
        if (r.event == "GameEvents.LevelPassed") break;
        if (r.event == "GameplayEvents.OnPunch" && r.args[0] == "player") ++hits;
    }

    const Json& ended = run.StateAfter("autoplay off");
    EXPECT_EQ(ended["screen"], "ResultScreen");
    EXPECT_FALSE(Shows(ended, "Special"));
    // The two waits bracket the delay: no claim button after 1.95 s, but one after a further 0.1
    // s, at 2.05 s.
    EXPECT_FALSE(Shows(run.StateAfter("wait 1.95"), "Claim"));
    const Json& panel = run.StateAfter("wait 0.1");
    EXPECT_TRUE(Shows(panel, "Claim"));
    EXPECT_EQ(Text(panel, "ToClaim"), std::to_string(10 * hits));
    const int coinsBefore = panel["coins"];
    EXPECT_EQ(Text(panel, "Currency"), std::to_string(coinsBefore));
    const int levelBefore = panel["level"]["number"];

    const double click = run.ReplyTo("click Claim")["time"];
    std::vector<std::string> atClick;
    for (const Raise& r : raises) {
        // Raises made in the click's own frame carry exactly its time, so comparing the doubles
        // for equality picks out that frame.
        if (r.time == click) atClick.push_back(r.event);
    }
    EXPECT_THAT(atClick, ElementsAre("GameplayEvents.ClaimFinalMoney", "GameEvents.PreloadGame"));
    EXPECT_EQ(First(raises, "GameplayEvents.ClaimFinalMoney")->args, Json::array({1}));
    EXPECT_EQ(run.StateAfter("click Claim")["coins"], coinsBefore + 10 * hits);

    // Searching from the click passes over any start raised before the claim.
    const auto start = First(raises, "GameEvents.GameStart", click);
    ASSERT_TRUE(start);
    // Three seconds of game time, to within the frame that reaches them.
    EXPECT_NEAR(start->time - click, 3, 1.0 / 60);
    std::vector<std::string> handOver;
    for (const Raise& r : raises) {
        if (r.time == start->time) handOver.push_back(r.event);
    }
    // All three share one time stamp: the old session ends, the next level loads and play starts
    // within a single frame, in that order.
    EXPECT_THAT(handOver, ElementsAre("GameEvents.EndGameSession", "GameEvents.LoadLevel",
                                      "GameEvents.GameStart"));
    const Json& next = run.StateAfter("until event GameEvents.GameStart 5");
    EXPECT_EQ(next["screen"], "GameScreen");
    // One up: the win itself moved it on, before the claim.
    EXPECT_EQ(levelBefore, 2);
    // Still 2, so neither the claim nor the loading moves the number on a second time.
    EXPECT_EQ(next["level"]["number"], 2);
}

TEST(ScreenFlowScenario, ALostLevelRestartsWithTheSameNumberAndPaysNothing) {
    const GameRun run = RunScript("lose_flow.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.replies.size(), run.commandLines) << run.out;
    for (const Json& r : run.replies)
        ASSERT_EQ(r["ok"], true) << r;
    const Json& lost = run.StateAfter("until event GameEvents.GameOver 30");
    EXPECT_EQ(lost["screen"], "ResultScreen");
    EXPECT_EQ(lost["flags"]["gameOver"], true);
    const Json& result = run.StateAfter("wait 2.1");
    EXPECT_TRUE(Shows(result, "Restart"));
    EXPECT_FALSE(Shows(result, "Claim"));

    std::vector<std::string> raised;
    for (const Raise& r : Raises(run)) {
        // Keeps the claim event beside the GameEvents raises, so that a payout after a loss would
        // show up in the exact list below and fail it.
        if (r.event.rfind("GameEvents.", 0) == 0 || r.event == "GameplayEvents.ClaimFinalMoney") {
            raised.push_back(r.event);
        }
    }
    // GameOver is not in the list although the script waits for it, so the script must leave
    // tracing off until the loss is over.
    EXPECT_THAT(raised, ElementsAre("GameEvents.PreloadGame", "GameEvents.GameRestart",
                                    "GameEvents.LoadLevel", "GameEvents.GameStart"));
    const Json& again = run.StateAfter("click Restart");
    EXPECT_EQ(again["screen"], "GameScreen");
    EXPECT_EQ(again["level"]["number"], 1);
    EXPECT_EQ(again["coins"], 0);
}

TEST(ScreenFlowScenario, UnattendedLevelsPrintALineEachAndASummary) {
    // The last two arguments keep stdout open and turn off the JSON check, since this report is
    // plain text.
    const GameRun run = RunGame({"--autoplay", "--levels", "3", "--seed", "4"}, "", false, false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    // Three level lines and the summary; this also guards the indexes used below.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    // The groups are level number, result, the two scores, hits, coins and balance. The tests
    // below read 1, 2, 6 and 7.
    const std::regex level(
        R"(level (\d+): (won|lost) (\d+)-(\d+) in \d+\.\d s, (\d+) hits?, \+(\d+) coins, balance (\d+))");
    // Running tallies to check each line against. The number moves on only after a win: won, lost,
    // won must print levels 1, 2 and 2.
    int number = 1, balance = 0, won = 0;
    for (int i = 0; i < 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, level)) << lines[i];
        EXPECT_EQ(std::stoi(m[1]), number) << lines[i];
        const bool win = m[2] == "won";
        number += win ? 1 : 0;
        won += win ? 1 : 0;
        if (!win) {
            EXPECT_EQ(m[6], "0") << lines[i];
        }
        balance += std::stoi(m[6]);
        EXPECT_EQ(std::stoi(m[7]), balance) << lines[i];
    }
    const std::regex summary(
        R"(3 levels: (\d+) won, (\d+) lost, \+(\d+) coins, balance (\d+), \d+\.\d s of game time, \d+\.\d\d s of wall time)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[3], m, summary)) << lines[3];
    EXPECT_EQ(std::stoi(m[1]), won);
    // The balance starts at 0 and nothing is spent, so the coins earned in total equal the last
    // balance.
    EXPECT_EQ(std::stoi(m[3]), balance);
}

}  // namespace
