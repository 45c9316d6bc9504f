/*
 * Drives the controller loop with recording probes and checks the order of its calls. Each probe
 * appends its id and the callback's name to one shared list, so a test reads the sequence across
 * controllers as flat strings. The tree is built under an inactive root; activating the root
 * subscribes and initialises the controllers, and running frames ticks them. The list and the
 * event hubs are static and outlive a fixture, so the constructor resets both.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/app/ApplicationController.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "tests/support/EngineFixture.h"

using CleanProject::ApplicationController;
using CleanProject::ControllerBase;
using CleanProject::GameEvents;
using engine::GameObject;
using testing::ElementsAre;

namespace {

std::vector<std::string> calls;

class Probe : public ControllerBase {
  public:
    std::string id;
    int loadsSeen = 0;

    void OnSubscribeEvents() override {
        calls.push_back(id + ".subscribe");
        GameEvents::LoadLevel += {this, &Probe::OnLoad};
    }
    void OnUnsubscribeEvents() override {
        calls.push_back(id + ".unsubscribe");
        GameEvents::LoadLevel -= {this, &Probe::OnLoad};
    }
    void OnInit() override {
        calls.push_back(id + ".init");
        // Raising the event inside init shows who is already subscribed at that moment: a probe
        // later in the list counts it only if the subscribing pass finished first.
        if (id == "loader") GameEvents::LoadLevel();
    }
    void OnTick(float) override { calls.push_back(id + ".tick"); }
    void OnLateTick(float) override { calls.push_back(id + ".late"); }
    void OnFixedTick(float) override { calls.push_back(id + ".fixed"); }
    void OnLoad() { ++loadsSeen; }
};

class MainLoopTest : public testing_support::EngineTest {
  protected:
    MainLoopTest() {
        calls.clear();
        CleanProject::ResetEventHubs();
    }
    ~MainLoopTest() override { CleanProject::ResetEventHubs(); }

    // The loop object with groups of controllers, built as a scene builder would.
    ApplicationController* Build(const std::vector<std::vector<std::string>>& groups) {
        GameObject* root = GameObject::Create("loop");
        // Inactive before any component is added, so nothing is brought up until the test
        // activates the root, when the ids are set and the list is filled.
        root->SetActive(false);
        for (const auto& group : groups) {
            GameObject* g = GameObject::Create("group", root->transform());
            for (const std::string& id : group) {
                auto* p = GameObject::Create(id, g->transform())->AddComponent<Probe>();
                p->id = id;
                probes.push_back(p);
            }
        }
        auto* loop = root->AddComponent<ApplicationController>();
        // Follows the building of the whole tree, because the list is gathered from the
        // grandchildren present.
        loop->UpdateList();
        return loop;
    }
    std::vector<Probe*> probes;
};

TEST_F(MainLoopTest, UpdateListTakesTheGrandchildrenInHierarchyOrder) {
    ApplicationController* loop = Build({{"a", "b"}, {}, {"c"}});
    // Two from the first group, none from the empty one and one from the third make three, so
    // index 2 is "c", the third probe built.
    ASSERT_EQ(loop->_levelControllersList.size(), 3u);
    EXPECT_EQ(loop->_levelControllersList[2].get(), probes[2]);
}

TEST_F(MainLoopTest, EveryoneSubscribesBeforeAnyoneInitialises) {
    ApplicationController* loop = Build({{"loader"}, {"music"}});
    loop->gameObject()->SetActive(true);
    EXPECT_THAT(calls,
                ElementsAre("loader.subscribe", "music.subscribe", "loader.init", "music.init"));
    // The event raised from the first init reached the later, not yet initialised controller.
    EXPECT_EQ(probes[1]->loadsSeen, 1);
}

TEST_F(MainLoopTest, TicksGoInListOrderAndAllTicksBeforeAnyLateTick) {
    engine::Time::SetFixedDeltaTime(1.0 / 60);
    ApplicationController* loop = Build({{"a"}, {"b"}});
    loop->gameObject()->SetActive(true);
    // Drops the subscribe and init entries, leaving only what the two frames add.
    calls.clear();
    Frames(2);  // the loop itself starts in the first frame
    EXPECT_THAT(calls, ElementsAre("a.fixed", "b.fixed", "a.tick", "b.tick", "a.late", "b.late",
                                   "a.fixed", "b.fixed", "a.tick", "b.tick", "a.late", "b.late"));
}

TEST_F(MainLoopTest, ADisabledControllerIsNeverSubscribedInitialisedOrTicked) {
    ApplicationController* loop = Build({{"a", "off"}});
    probes[1]->disabled = true;
    loop->gameObject()->SetActive(true);
    Frames(2);
    // A search backwards from position 0 can match only at the start, so this is a prefix test:
    // "off.tick" gives 0, "a.tick" gives npos.
    for (const std::string& c : calls)
        EXPECT_EQ(c.rfind("off.", 0), std::string::npos) << c;

    calls.clear();
    probes[1]->disabled = false;  // read afresh in every pass
    Frames(1);
    EXPECT_THAT(calls, testing::Contains("off.tick"));
}

TEST_F(MainLoopTest, DisablingAndEnablingLeavesEachControllerSubscribedOnce) {
    ApplicationController* loop = Build({{"a"}});
    loop->gameObject()->SetActive(true);
    loop->gameObject()->SetActive(false);
    loop->gameObject()->SetActive(true);
    GameEvents::LoadLevel();
    // A handler left over from the first activation would make this 2.
    EXPECT_EQ(probes[0]->loadsSeen, 1);
    // Init runs on each activation, not once per lifetime, so OnInit has to bear being repeated.
    EXPECT_THAT(calls,
                ElementsAre("a.subscribe", "a.init", "a.unsubscribe", "a.subscribe", "a.init"));
}

TEST_F(MainLoopTest, AnEmptyListDoesNothing) {
    ApplicationController* loop = Build({});
    loop->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
