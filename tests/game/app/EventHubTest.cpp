/*
 * Checks the game's static event hubs without an engine: the flags that flow events leave behind,
 * the order in which handlers run, and the automation bindings. The flags and handler lists are
 * shared by the whole process, so the fixture resets them around each test. That reset also drops
 * the handlers that capture a test's local variables.
 */
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/automation/Registry.h"
#include "game/app/AutomationBindings.h"
#include "game/core/EventHubs.h"

using CleanProject::GameEvents;

namespace {

class EventHubTest : public testing::Test {
  protected:
    EventHubTest() { CleanProject::ResetEventHubs(); }
    ~EventHubTest() override { CleanProject::ResetEventHubs(); }
};

struct Flags {
    bool started, paused, over, cantPlay;
    friend bool operator==(const Flags&, const Flags&) = default;
};

Flags Now() {
    return {GameEvents::gameStarted, GameEvents::gamePaused, GameEvents::gameOver,
            GameEvents::cantPlay()};
}

// The steps build on one another, with no reset between them: each row holds the flags after that
// event and those above it. In every row cantPlay is false only when started is true and both
// paused and over are false.
TEST_F(EventHubTest, EachFlowEventLeavesTheFlagsAsTheTableSays) {
    EXPECT_EQ(Now(), (Flags{false, false, true, true}));  // launch: play is not live

    struct Step {
        engine::Event<>* event;
        Flags after;
    };
    // GameStart comes a second time so that GameRestart is raised from live play and has a started
    // flag to clear.
    const Step steps[] = {
        {&GameEvents::GameStart, {true, false, false, false}},
        {&GameEvents::GamePaused, {true, true, false, true}},
        {&GameEvents::GameUnpaused, {true, false, false, false}},
        {&GameEvents::LevelPassed, {false, false, false, true}},
        {&GameEvents::GameOver, {false, false, true, true}},
        {&GameEvents::Resume, {true, false, false, false}},
        {&GameEvents::EndGameSession, {false, false, true, true}},
        {&GameEvents::LoadLevel, {false, false, false, true}},
        {&GameEvents::PreloadGame, {false, false, false, true}},
        {&GameEvents::GameStart, {true, false, false, false}},
        {&GameEvents::GameRestart, {false, false, false, true}},
    };
    for (const Step& s : steps) {
        (*s.event)();
        EXPECT_EQ(Now(), s.after);
        EXPECT_EQ(GameEvents::canPlay(), !GameEvents::cantPlay());
    }
}

// The flags are set by a handler that is there before the test subscribes, and handlers run in the
// order they were added.
TEST_F(EventHubTest, SubscribersSeeTheFlagsAlreadyUpdated) {
    bool sawLive = false, sawOver = false;
    GameEvents::GameStart += [&] { sawLive = !GameEvents::cantPlay(); };
    GameEvents::GameOver += [&] { sawOver = GameEvents::cantPlay(); };
    GameEvents::GameStart();
    GameEvents::GameOver();
    EXPECT_TRUE(sawLive);
    EXPECT_TRUE(sawOver);
}

// Raising is a plain nested call: the result handler runs inside the first LevelPassed handler,
// before "currency done" and before the second handler.
TEST_F(EventHubTest, AHandlerRaisingAnotherEventSeesItFinishFirst) {
    std::vector<std::string> order;
    GameEvents::LevelPassed += [&] {
        order.push_back("currency");
        CleanProject::GameplayEvents::SendFinalResult({12, 10});
        order.push_back("currency done");
    };
    CleanProject::GameplayEvents::SendFinalResult +=
        [&](CleanProject::FinalResult r) { order.push_back("result " + std::to_string(r.score)); };
    GameEvents::LevelPassed += [&] { order.push_back("screens"); };
    GameEvents::LevelPassed();
    EXPECT_THAT(order, testing::ElementsAre("currency", "result 12", "currency done", "screens"));
}

// Raises an event with a zero payload of its own types.
template <class... Args>
void RaiseEmpty(engine::Event<Args...>& event) {
    event(Args{}...);
}

TEST_F(EventHubTest, EveryEventIsBoundByNameAndResetLeavesOnlyItsDefaultHandler) {
    // Moves the flags away from their launch values, so that the check after the reset means
    // something.
    GameEvents::GameStart();
    engine::automation::Registry registry;
    hopbrawl::RegisterAutomationBindings(registry);
    std::size_t events = 0;
    int heard = 0;
    CleanProject::ForEachEventHub([&](auto hub) {
        hub.ForEachEvent([&](std::string_view name, auto& event) {
            const std::string full = fmt::format("{}.{}", decltype(hub)::kName, name);
            const engine::automation::EventBinding* bound = registry.FindEvent(full);
            // The assertion returns from this lambda only, so the remaining events are still
            // checked.
            ASSERT_NE(bound, nullptr) << full;
            EXPECT_TRUE(bound->watch) << full;
            ++events;
            event += [&heard](auto...) { ++heard; };
            // Two handlers: the default one and the counter just added.
            EXPECT_EQ(event.handlerCount(), 2u) << full;
        });
    });
    // Each event was found by name above; equal totals rule out bindings that belong to no hub
    // event.
    EXPECT_EQ(registry.events().size(), events);

    CleanProject::ResetEventHubs();
    EXPECT_EQ(Now(), (Flags{false, false, true, true}));
    CleanProject::ForEachEventHub([&](auto hub) {
        hub.ForEachEvent([&](std::string_view name, auto& event) {
            EXPECT_EQ(event.handlerCount(), 1u) << decltype(hub)::kName << "." << name;
            RaiseEmpty(event);
        });
    });
    // One handler could be the wrong survivor; silence from the counter shows that the default one
    // stayed.
    EXPECT_EQ(heard, 0);
}

}  // namespace
