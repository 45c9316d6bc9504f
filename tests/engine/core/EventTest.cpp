/*
 * Checks in which order an event calls its observer, its default handler and its subscribers, and
 * how adding, removing and nesting affect that order. The handlers append to one global list,
 * which the fixture empties before each test, and the tests compare the whole list.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Event.h"

using engine::Event;
using testing::ElementsAre;

namespace {

std::vector<std::string> calls;

void Default(int) {
    calls.push_back("default");
}

struct Listener {
    std::string id;
    void On(int v) { calls.push_back(id + ":" + std::to_string(v)); }
};

class EventTest : public testing::Test {
  protected:
    EventTest() { calls.clear(); }
    Event<int> event{&Default};
    Listener a{"a"}, b{"b"};
};

TEST_F(EventTest, TheDefaultHandlerRunsFirstThenSubscribersInOrder) {
    event(1);
    event += {&b, &Listener::On};
    event += {&a, &Listener::On};
    event(2);
    EXPECT_THAT(calls, ElementsAre("default", "default", "b:2", "a:2"));
}

TEST_F(EventTest, RemovingTakesTheLastEqualHandlerOnly) {
    event += {&a, &Listener::On};
    event += {&b, &Listener::On};
    event += {&a, &Listener::On};
    // The later of the two equal subscriptions goes, so "a" keeps its place ahead of "b".
    event -= {&a, &Listener::On};
    event(1);
    EXPECT_THAT(calls, ElementsAre("default", "a:1", "b:1"));

    calls.clear();
    Listener stranger{"x"};
    event -= {&stranger, &Listener::On};  // never subscribed: nothing changes
    event -= &Default;                    // the default handler stays
    event(2);
    EXPECT_THAT(calls, ElementsAre("default", "a:2", "b:2"));
}

TEST_F(EventTest, ARaiseCallsTheHandlersAsTheyStoodWhenItBegan) {
    event += [this](int v) {
        // b is added while the raise of 1 is under way and first hears 2. Testing for 1 keeps the
        // second raise from adding b again.
        if (v == 1) event += {&b, &Listener::On};
        calls.push_back("adder");
    };
    event(1);
    EXPECT_THAT(calls, ElementsAre("default", "adder"));
    event(2);
    EXPECT_THAT(calls, ElementsAre("default", "adder", "default", "adder", "b:2"));
}

TEST_F(EventTest, ANestedRaiseRunsToItsEndFirst) {
    Event<> inner;
    inner += [] { calls.push_back("inner"); };
    event += [&](int) { inner(); };
    event += {&a, &Listener::On};
    event(1);
    EXPECT_THAT(calls, ElementsAre("default", "inner", "a:1"));
}

TEST_F(EventTest, TheObserverSeesEveryRaiseBeforeAnyHandler) {
    event.SetObserver([](int v) { calls.push_back("observed " + std::to_string(v)); });
    event += {&a, &Listener::On};
    event(3);
    EXPECT_THAT(calls, ElementsAre("observed 3", "default", "a:3"));
    // The count is the default handler plus "a"; the observer is not included.
    EXPECT_EQ(event.handlerCount(), 2u);
}

}  // namespace
