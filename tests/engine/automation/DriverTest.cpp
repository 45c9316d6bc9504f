/*
 * Feeds script lines to the automation driver and checks the JSON lines it writes back, the frames
 * it runs and the exit code it leaves. The fixture binds two events into the engine's registry and
 * gives the driver a string stream; its helpers run one line and parse only what that line added
 * to the stream. Small behaviours raise events, quit the game or log the pointer, which shows in
 * which frame a command took effect. The events are globals and outlive the fixture, so it resets
 * the two it binds before and after every test. Expected clock values rest on frames of 1/60 s of
 * unscaled time.
 */
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/automation/Arguments.h"
#include "engine/automation/Driver.h"
#include "engine/automation/Registry.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using engine::automation::CommandError;
using engine::automation::Driver;
using engine::automation::Json;
using engine::automation::Registry;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

engine::Event<> ping;
engine::Event<int> number;
engine::Event<engine::Vector3> place;

// Binds a test event the way the game binds its hubs' events.
template <class... Args>
void BindTestEvent(Registry& registry, const std::string& name, engine::Event<Args...>& event,
                   std::function<void(const std::vector<std::string>&)> raise,
                   std::type_identity_t<std::function<Json(Args...)>> format) {
    // Args is deduced from the event alone: type_identity_t keeps format out of the deduction, so
    // callers can pass a plain lambda for it.
    engine::automation::EventBinding b;
    b.name = name;
    b.payload = sizeof...(Args) ? "int" : "none";
    b.raise = std::move(raise);
    // One function both attaches and detaches: a callable observer is put on the event, an empty
    // one takes the current observer off. The event is held by reference and must outlive the
    // registry that stores this binding, which the globals above do.
    b.watch = [&event, format](std::function<void(const engine::automation::ArgumentsFn&)> obs) {
        if (!obs) {
            event.SetObserver({});
            return;
        }
        // The observer receives a function that builds the JSON, not the JSON itself, so nothing
        // is formatted unless a listener asks. That function refers to this lambda's own
        // parameters, so it must be called before obs returns and must not be stored.
        event.SetObserver([obs, format](Args... a) { obs([&] { return format(a...); }); });
    };
    registry.AddEvent(std::move(b));
}

// Raises what it is told in a given frame, from Update.
class Raiser : public engine::Behaviour {
  public:
    // The first frame is number 1, so with -1 a raiser does nothing until a test picks a frame.
    std::int64_t atFrame = -1;
    std::function<void()> action;

  protected:
    void Update() override {
        // Testing for equality makes the action run in a single frame, since the count only grows.
        // An unset action is skipped because calling an empty std::function throws.
        if (engine::Time::frameCount() == atFrame && action) action();
    }
};

// Writes down what the primary pointer did, frame by frame.
class PointerLog : public engine::Behaviour {
  public:
    std::vector<std::string> seen;

  protected:
    void Update() override {
        const engine::Vector3 p = engine::Input::mousePosition();
        // Down and up are tested separately, so a press and release within one frame would give
        // two entries, the down first. Each entry starts with the frame number, as in "1 down 270
        // 960".
        if (engine::Input::GetMouseButtonDown(0)) {
            seen.push_back(fmt::format("{} down {} {}", engine::Time::frameCount(), p.x, p.y));
        }
        if (engine::Input::GetMouseButtonUp(0)) {
            seen.push_back(fmt::format("{} up {} {}", engine::Time::frameCount(), p.x, p.y));
        }
    }
};

// Throws from a subsystem hook, not from a behaviour's callback. The difference matters: a
// behaviour's exception is logged and the frame goes on, while this one fails the frame and ends
// the driver's run.
class Exploding : public engine::FrameSubsystem {
  public:
    bool armed = false;
    void BeforeUpdate() override {
        if (armed) throw std::runtime_error("boom");
    }
};

class DriverTest : public testing_support::EngineTest {
  protected:
    DriverTest() : registry(Registry::Of(engine())), driver(engine(), registry, out) {
        BindTestEvent(
            registry, "Test.Ping", ping, [](const std::vector<std::string>&) { ping(); },
            [] { return Json::array(); });
        // The raise function checks the words before it touches the event, so a wrong count or a
        // number such as 101 is refused without any handler running. The text of the CommandError
        // becomes the error of the reply.
        BindTestEvent(
            registry, "Test.Number", number,
            [](const std::vector<std::string>& words) {
                if (words.size() != 1) throw CommandError("Test.Number takes one int");
                number(static_cast<int>(
                    engine::automation::ParseInteger(words[0], -100, 100, "the number")));
            },
            [](int n) { return Json::array({n}); });
        ping.Reset();
        number.Reset();
    }
    // A test may leave a handler behind, such as one that throws, and it must not be there when
    // the next test raises the same global event.
    ~DriverTest() override {
        ping.Reset();
        number.Reset();
    }

    // The lines the driver wrote for one script line, parsed.
    std::vector<Json> Say(const std::string& line) {
        driver.Execute(line);
        std::vector<Json> lines;
        // The stream keeps all output since the test began, so only the part after read_ belongs
        // to this command. Moving read_ to the end afterwards means that no reply is returned
        // twice.
        std::istringstream written(out.str().substr(read_));
        read_ = out.str().size();
        // Parsing line by line also checks the output format: a reply spread over two lines would
        // not parse.
        for (std::string l; std::getline(written, l);)
            lines.push_back(Json::parse(l));
        return lines;
    }
    // The one reply of a command that writes nothing else.
    Json Reply(const std::string& line) {
        std::vector<Json> lines = Say(line);
        // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
        // recorded and the function carries on. With no line at all it returns a null Json instead
        // of reading from an empty vector.
        EXPECT_EQ(lines.size(), 1u) << line;
        return lines.empty() ? Json() : lines.back();
    }
    std::string Error(const std::string& line) {
        const Json reply = Reply(line);
        EXPECT_EQ(reply["ok"], false) << line;
        // A reply without an error text gives an empty string, which then fails the caller's
        // comparison with the expected message.
        return reply.value("error", "");
    }

    // The order of these three members matters: they are initialised as declared, and the driver's
    // constructor takes both the stream and the registry.
    std::ostringstream out;
    Registry& registry;
    Driver driver;

  private:
    // Length of the output that earlier calls of Say have already returned.
    std::size_t read_ = 0;
};

TEST_F(DriverTest, EveryCommandLineGetsOneReplyAndSkippedLinesGetNone) {
    EXPECT_TRUE(Say("").empty());
    EXPECT_TRUE(Say("   \t ").empty());
    EXPECT_TRUE(Say("# step 5").empty());
    EXPECT_TRUE(Say("   # indented comment").empty());
    EXPECT_EQ(Reply("step")["ok"], true);
    // A count of 1 shows that the four skipped lines ran no frame and that step without a number
    // runs one.
    EXPECT_EQ(engine().time().frameCount, 1);
}

TEST_F(DriverTest, ABadLineIsAnsweredWithAnErrorAndTheNextLineStillRuns) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each expected text is only a part of the message, enough to tell a usage error from a range
    // error. Several numbers lie just past a limit: 1000001 frames against 1000000, 3601 seconds
    // against 3600, a y of 1921 against 1920. The literal with \x7f is split in two because a hex
    // escape takes in every hex digit that follows, and the "e" of "ep" is one.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"STEP", "unknown command \"STEP\""},
        {"step 1 2", "usage: step [FRAMES]"},
        {"step -1", "from 0 to 1000000, not \"-1\""},
        {"step 1000001", "from 0 to 1000000"},
        {"step nan", "not \"nan\""},
        {"wait", "usage: wait SECONDS"},
        {"wait inf", "not \"inf\""},
        {"wait -1", "not \"-1\""},
        {"waitreal 3601", "from 0 to 3600"},
        {"until GameStart", "usage: until event HUB.EVENT [SECONDS]"},
        {"until frame Test.Ping", "only \"until event HUB.EVENT [SECONDS]\""},
        {"until event Test.Nothing", "no event named \"Test.Nothing\""},
        {"until event Test.Ping -5", "not \"-5\""},
        {"tap", "usage: tap left|right"},
        {"tap middle", "say left or right, not \"middle\""},
        {"press 10", "usage: press X Y"},
        {"press -1 10", "x must be a number from 0 to 1080"},
        {"press 10 1921", "y must be a number from 0 to 1920"},
        {"click", "usage: click NAME"},
        {"state now", "usage: state"},
        {"raise", "usage: raise HUB.EVENT [ARGS]"},
        {"raise Nope.Nothing", "no event named \"Nope.Nothing\""},
        {"raise Test.Number", "Test.Number takes one int"},
        {"raise Test.Number 101", "the number must be a whole number from -100 to 100"},
        {"debug a b c", "usage: debug [MEMBER [VALUE]]"},
        {"debug _nothing", "no debug member named \"_nothing\""},
        {"trace maybe", "trace: say on or off, not \"maybe\""},
        {"autoplay", "usage: autoplay on|off"},
        {"quit now", "usage: quit"},
        {"step\x01", "control byte 0x01 at column 5"},
        {"st\x7f"
         "ep",
         "control byte 0x7F at column 3"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Error(c.line), HasSubstr(c.error)) << c.line;
        // The step after each bad line proves that the error left the driver able to run the next
        // command.
        EXPECT_EQ(Reply("step")["ok"], true) << "after " << c.line;
    }
    // One frame per case is the total of the good steps alone, so no refused line ran a frame of
    // its own, not even the step, wait and press lines.
    EXPECT_EQ(engine().time().frameCount, static_cast<std::int64_t>(std::size(cases)));
    EXPECT_FALSE(driver.finished());
}

TEST_F(DriverTest, StepRunsFramesAndRepliesWithTheClock) {
    // 30 frames of 1/60 s make 0.5 s. The later "step 0" is accepted, runs nothing and reports the
    // same frame.
    const Json reply = Reply("step 30");
    EXPECT_EQ(reply["frame"], 30);
    EXPECT_DOUBLE_EQ(reply["time"].get<double>(), 0.5);
    EXPECT_EQ(Reply("step 0")["frame"], 30);
}

TEST_F(DriverTest, WaitCountsGameTimeAndWaitrealTheUnscaledClock) {
    engine::Time::SetTimeScale(0.5);
    // At half speed a frame adds 1/120 s of game time, so one second takes 120 frames, during
    // which the unscaled clock moves 2 s. The waitreal that follows needs only 60 more frames,
    // which gives frame 180 and 3 s unscaled.
    Reply("wait 1");
    EXPECT_EQ(engine().time().frameCount, 120);
    EXPECT_NEAR(engine().time().time, 1.0, 1e-9);
    Reply("waitreal 1");
    EXPECT_EQ(engine().time().frameCount, 180);
    EXPECT_NEAR(engine().time().unscaledTime, 3.0, 1e-9);
    // A wait of zero is already over when it starts and runs no frame.
    Reply("wait 0");
    EXPECT_EQ(engine().time().frameCount, 180);
}

TEST_F(DriverTest, AWaitOnAStoppedClockGivesUpAfterTheLongestWait) {
    // With a scale of 0 game time never reaches the target, so a wait that looked only at game
    // time would loop forever. The unscaled clock bounds it: the command gives up after 3600 s,
    // which is 216000 frames, and the driver still takes the next line.
    engine::Time::SetTimeScale(0);
    EXPECT_THAT(Error("wait 1"), HasSubstr("game time moved only 0 of 1 s in 3600 s of the "
                                           "unscaled clock (time scale 0)"));
    EXPECT_NEAR(engine().time().unscaledTime, Driver::kMaxWaitSeconds, 1e-6);
    EXPECT_EQ(Reply("step")["ok"], true);
}

TEST_F(DriverTest, UntilEventStopsAfterTheFrameThatRaisedIt) {
    auto* raiser = engine::GameObject::Create("raiser")->AddComponent<Raiser>();
    // The event is raised in the middle of frame 10, from Update. The command finishes that frame
    // and then stops, so both the reply and the engine's clock say 10, not 11.
    raiser->atFrame = 10;
    raiser->action = [] { ping(); };
    const Json reply = Reply("until event Test.Ping");
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["event"], "Test.Ping");
    EXPECT_EQ(reply["frame"], 10);
    EXPECT_EQ(engine().time().frameCount, 10);
}

TEST_F(DriverTest, UntilEventTimesOutOnTheUnscaledClock) {
    engine::Time::SetTimeScale(0.25);
    // Half a second of unscaled time is 30 frames, although game time has moved only 0.125 s at
    // this scale. Counting game time would have taken 120 frames.
    EXPECT_EQ(Error("until event Test.Ping 0.5"),
              "until: Test.Ping was not raised within 0.5 s of the unscaled clock");
    EXPECT_EQ(engine().time().frameCount, 30);
    // A raise before the command started does not count.
    ping();
    // A limit of 0 s gives up without running a frame, so the count below is still 30.
    EXPECT_THAT(Error("until event Test.Ping 0"), HasSubstr("not raised within 0 s"));
    EXPECT_EQ(engine().time().frameCount, 30);
}

TEST_F(DriverTest, TapPressesInTheNextFrameAndReleasesInTheOneAfter) {
    auto* log = engine::GameObject::Create("log")->AddComponent<PointerLog>();
    // One tap takes two frames, down in the first and up in the second, and replies after the
    // release. Three presses in a row therefore fill frames 1 to 6 without overlapping. The taps
    // land halfway up the 1080 by 1920 area that press accepts, at a quarter and at three quarters
    // of its width: 270 and 810.
    Reply("tap left");
    Reply("tap right");
    // Coordinates may be fractions, and the reply repeats them as given.
    const Json pressed = Reply("press 100.5 7");
    EXPECT_EQ(pressed["x"], 100.5);
    EXPECT_EQ(pressed["frame"], 6);
    EXPECT_THAT(log->seen, ElementsAre("1 down 270 960", "2 up 270 960", "3 down 810 960",
                                       "4 up 810 960", "5 down 100.5 7", "6 up 100.5 7"));
}

TEST_F(DriverTest, ClickPressesTheCentreOfTheButtonTheGameFinds) {
    // Having no finder at all and having a finder that finds nothing are different errors; the
    // second comes with "Shop" below.
    EXPECT_EQ(Error("click Play"),
              "no button named \"Play\": the game has no interface buttons yet");
    auto* log = engine::GameObject::Create("log")->AddComponent<PointerLog>();
    std::vector<std::string> asked;
    // The finder turns a name into the point to press, and nullopt stands for a button that cannot
    // be clicked. Recording the names shows exactly what the driver passes on.
    registry.SetButtonFinder([&asked](const std::string& name) -> std::optional<engine::Vector2> {
        asked.push_back(name);
        if (name == "Play Button") return engine::Vector2{540, 300};
        return std::nullopt;
    });
    // Spaces around the name are dropped while the one inside it is kept, so a button name may
    // consist of several words.
    const Json reply = Reply("click   Play Button ");
    EXPECT_EQ(reply["button"], "Play Button");
    EXPECT_THAT(log->seen, ElementsAre("1 down 540 300", "2 up 540 300"));
    EXPECT_EQ(Error("click Shop"), "no button named \"Shop\" is active and interactable");
    EXPECT_THAT(asked, ElementsAre("Play Button", "Shop"));
}

TEST_F(DriverTest, TraceEchoesRaisesInRaisingOrderBeforeTheReply) {
    // A handler that raises another event: the inner raise is reported inside the outer one.
    number += [](int n) {
        if (n > 0) ping();
    };
    EXPECT_EQ(Reply("trace on")["trace"], true);
    // Two frames put the clock at 2/60 s, the time expected in the first trace line.
    Reply("step 2");
    // The observer of Test.Number writes its line before the handlers run. The handler then raises
    // Test.Ping, which writes the second line, and the reply comes last.
    const std::vector<Json> lines = Say("raise Test.Number 5");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing the dumped text, not single fields, also fixes the order of the keys.
    EXPECT_EQ(lines[0].dump(), R"({"event":"Test.Number","frame":2,"time":0.03333333333333333,)"
                               R"("args":[5]})");
    EXPECT_EQ(lines[1]["event"], "Test.Ping");
    EXPECT_EQ(lines[2].dump(), R"({"ok":true})");
    Reply("trace off");
    // The handler still raises Test.Ping here; with tracing off neither raise is written and only
    // the reply remains.
    EXPECT_EQ(Say("raise Test.Number 5").size(), 1u);
}

TEST_F(DriverTest, AFailingHandlerFailsTheRaiseButNotTheGame) {
    number += [](int) { throw std::runtime_error("handler broke"); };
    // The handler's exception becomes the error of this one command. It does not count as a failed
    // frame, so the run goes on and the exit code stays 0.
    EXPECT_EQ(Error("raise Test.Number 1"), "raise Test.Number: a handler failed: handler broke");
    EXPECT_EQ(Reply("step")["ok"], true);
    EXPECT_EQ(driver.exitCode(), 0);
}

TEST_F(DriverTest, StateShowsTheClocksThenTheRegisteredSectionsInOrder) {
    registry.SetStateSection("flags", [] { return Json{{"live", false}}; });
    registry.SetStateSection("player", {});
    // Setting a section again replaces its function but keeps its place, so "flags" still comes
    // before "player" in the reply. The empty function given for "player" shows as null.
    registry.SetStateSection("flags", [] { return Json{{"live", true}}; });
    engine::Time::SetTimeScale(0.5);
    // Three frames at half speed give 3/60 = 0.05 s unscaled and 0.025 s of game time.
    Reply("step 3");
    EXPECT_EQ(Reply("state").dump(),
              R"({"ok":true,"frame":3,"time":0.025,"unscaledTime":0.05,"timeScale":0.5,)"
              R"("fixedDeltaTime":0.02,"flags":{"live":true},"player":null})");
    // One throwing section fails the whole command, and the error names the section so that the
    // culprit can be found.
    registry.SetStateSection("player", []() -> Json { throw std::runtime_error("no body"); });
    EXPECT_EQ(Error("state"), "state: the section \"player\" failed: no body");
}

TEST_F(DriverTest, TreeListsScenesWithTheirObjectsAndThePersistentSceneLast) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child", parent->transform());
    child->AddComponent<PointerLog>();
    child->SetActive(false);
    // Moves "kept" out of the Test scene, so it must be missing from the first scene's objects and
    // appear in the second.
    engine::DontDestroyOnLoad(engine::GameObject::Create("kept"));
    const Json reply = Reply("tree");
    EXPECT_EQ(reply["activeScene"], "Test");
    ASSERT_EQ(reply["scenes"].size(), 2u);
    // The inactive child is listed too, nested under its parent and not as a root of its own.
    // Component names are full C++ type names, so moving PointerLog out of the anonymous namespace
    // would change this text.
    EXPECT_EQ(
        reply["scenes"][0].dump(),
        R"({"name":"Test","objects":[{"name":"parent","active":true,)"
        R"("components":["engine.Transform"],"children":[{"name":"child","active":false,)"
        R"("components":["engine.Transform","(anonymous namespace).PointerLog"],"children":[]}]}]})");
    EXPECT_EQ(reply["scenes"][1]["name"], "DontDestroyOnLoad");
    EXPECT_EQ(reply["scenes"][1]["objects"][0]["name"], "kept");
}

TEST_F(DriverTest, DebugMembersAreSetReadPressedAndListed) {
    int value = 3;
    int presses = 0;
    engine::automation::DebugMember level;
    level.name = "_level";
    level.type = "int";
    level.get = [&] { return Json(value); };
    // The setter enforces the range itself. ParseInteger throws before the assignment, so a
    // refused word leaves value as it was.
    level.set = [&](std::string_view w) {
        value = static_cast<int>(engine::automation::ParseInteger(w, 0, 9, "debug _level"));
    };
    level.category = "Level";
    level.min = 0;
    level.max = 9;
    level.step = 1;
    registry.AddDebugMember(level);
    engine::automation::DebugMember reset;
    reset.name = "Reset";
    reset.type = "button";
    reset.press = [&] { ++presses; };
    registry.AddDebugMember(reset);
    // The copy shares the getter and setter, which refer to the same local value, so setting 5
    // through "_lv" is seen through "_level" as well.
    engine::automation::DebugMember alias = level;
    alias.name = "_lv";
    alias.listed = false;
    registry.AddDebugMember(alias);

    EXPECT_EQ(Reply("debug _level").dump(), R"({"ok":true,"member":"_level","value":3})");
    EXPECT_EQ(Reply("debug _level 7")["value"], 7);
    EXPECT_THAT(Error("debug _level 10"), HasSubstr("from 0 to 9"));
    EXPECT_EQ(Reply("debug _lv 5")["value"], 5);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(Reply("debug Reset").dump(), R"({"ok":true,"member":"Reset"})");
    // A button given a value is refused before it is pressed, which is why the count below is 1
    // and not 2.
    EXPECT_EQ(Error("debug Reset 1"), "debug: Reset is a button and takes no value");
    EXPECT_EQ(presses, 1);
    // A second name works but is neither listed nor offered.
    EXPECT_EQ(
        Reply("debug").dump(),
        R"({"ok":true,"members":[)"
        R"({"member":"_level","category":"Level","kind":"int","min":0,"max":9,"step":1,"value":5},)"
        R"({"member":"Reset","category":"","kind":"button","min":null,"max":null,"step":null,"value":null}]})");
    // The error for an unknown member offers the listed names with their kinds, and "_lv" is
    // missing from it.
    EXPECT_EQ(Error("debug _x"),
              "debug: no debug member named \"_x\"; the members are _level (int), Reset (button)");
}

TEST_F(DriverTest, PrefsAndAutoplayAnswerOnlyOnceTheGameProvidesThem) {
    EXPECT_EQ(Error("prefs"), "prefs: the game keeps no saved data yet");
    EXPECT_EQ(Error("autoplay on"), "autoplay: the game has no player bot yet");
    std::vector<bool> switched;
    registry.SetPrefsProvider([] { return Json{{"COINS", 250}}; });
    // The callback receives each switch as a bool, in the order of the commands, so the game can
    // start and stop its bot from one function.
    registry.SetAutoplay([&switched](bool on) { switched.push_back(on); });
    EXPECT_EQ(Reply("prefs").dump(), R"({"ok":true,"prefs":{"COINS":250}})");
    EXPECT_EQ(Reply("autoplay on")["autoplay"], true);
    EXPECT_EQ(Reply("autoplay off")["autoplay"], false);
    EXPECT_THAT(switched, ElementsAre(true, false));
}

TEST_F(DriverTest, QuitEndsTheRunInOrderAndLaterLinesAreRefused) {
    // A Ref is needed because quitting destroys the object: a plain pointer would dangle, while
    // the Ref reads as null afterwards.
    const engine::Ref<engine::GameObject> object = engine::GameObject::Create("doomed");
    Reply("step");
    EXPECT_EQ(Reply("quit").dump(), R"({"ok":true,"frame":1})");
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(object);
    // A line after the end still gets a reply, an error, and does not change the exit code of a
    // run that ended well.
    EXPECT_EQ(Error("step"), "the run is over: the game has quit");
    EXPECT_EQ(driver.exitCode(), 0);
}

TEST_F(DriverTest, TheGameQuittingDuringACommandEndsTheRun) {
    auto* raiser = engine::GameObject::Create("raiser")->AddComponent<Raiser>();
    // The game quits in frame 4 of the 100 requested. The interrupted command reports an error
    // because it could not finish, yet the exit code is 0, since quitting is not a failure.
    raiser->atFrame = 4;
    raiser->action = [] { engine::Application::Quit(); };
    EXPECT_EQ(Error("step 100"), "the game quit in frame 4");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.exitCode(), 0);
}

TEST_F(DriverTest, AFrameThatFailsEndsTheRunWithAFailure) {
    Reply("step 2");
    engine().Subsystem<Exploding>().armed = true;
    // Two frames have passed, so the first of the five new ones, frame 3, fails. Unlike a quit,
    // this leaves exit code 1.
    EXPECT_EQ(Error("step 5"), "the game failed in frame 3: boom");
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.exitCode(), 1);
}

TEST_F(DriverTest, OutputThatCanNoLongerBeWrittenEndsTheRun) {
    Reply("step");
    // A bad stream stands in for a reader that has gone away. The step still runs its frame, which
    // makes the count 2; only writing the reply fails, and that ends the run with exit code 0.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(driver.Execute("step"));
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(log.Contains("the script's output is closed; quitting"));
    EXPECT_EQ(engine().time().frameCount, 2);
    EXPECT_EQ(driver.exitCode(), 0);
}

TEST_F(DriverTest, RunReadsAScriptToItsEndAndRefusesOverlongLines) {
    // The long line is one byte over the limit, and the script's last line has no newline but must
    // still run. Blank and comment lines add no output, so three replies remain: the step, the
    // refusal and the state.
    std::istringstream script("step 2\n" + std::string(Driver::kMaxLineBytes + 1, 's') +
                              "\n\n# done\nstate");
    EXPECT_EQ(driver.Run(script), 0);
    std::vector<Json> lines;
    std::istringstream written(out.str());
    for (std::string l; std::getline(written, l);)
        lines.push_back(Json::parse(l));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["error"], "the line is longer than 4096 bytes");
    EXPECT_EQ(lines[2]["frame"], 2);
    EXPECT_TRUE(driver.finished());
}

TEST_F(DriverTest, TheRegistryTakesItsObserversOffTheEventsWhenItGoes) {
    // The fixture does not reset this event, so the test starts by clearing any observer itself.
    place.SetObserver({});
    {
        Registry standalone;
        // An empty raise function makes the event one that can be watched but not raised by
        // command; it is stored as null, which is checked below.
        BindTestEvent(standalone, "Test.Place", place, {}, [](engine::Vector3 v) {
            return Json::array({engine::automation::VectorValue(v)});
        });
        std::vector<std::string> heard;
        standalone.AddRaiseListener(
            [&heard](const std::string& event, const engine::automation::ArgumentsFn& args) {
                // The arguments are formatted here, while the raise is still under way and its
                // parameters exist.
                heard.push_back(event + " " + args().dump());
            });
        place({1, 2, 3});
        EXPECT_THAT(heard, ElementsAre("Test.Place [[1.0,2.0,3.0]]"));
        EXPECT_EQ(standalone.FindEvent("Test.Place")->raise, nullptr);
    }
    place({1, 2, 3});  // would reach the registry that is gone
}

}  // namespace
