/*
 * Checks when game objects and components are created, activated, found and destroyed, and what
 * their callbacks and references see at each point. A recording behaviour writes its callbacks to
 * a global list that the fixture empties for each test. Other tests let callbacks throw and expect
 * a log entry while the frame goes on. References to destroyed objects are held as Ref, which
 * reads null afterwards, where a plain pointer would dangle.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/EngineFixture.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
  public:
    std::string id;
    // Differs from the default of value, so a test can tell "Awake has not run" from "Awake saw
    // 0".
    int awakeSawValue = -1;
    int value = 0;

  protected:
    void Awake() override {
        // Keeps what the field held at this moment, which shows whether a builder's assignments
        // came before or after Awake.
        awakeSawValue = value;
        calls.push_back(id + ".Awake");
    }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class Special : public Recorder {};

class ObjectLifetimeTest : public testing_support::EngineTest {
  protected:
    ObjectLifetimeTest() { calls.clear(); }
};

TEST_F(ObjectLifetimeTest, DestroyIsDeferredToTheEndOfTheFrameAndReferencesReadNull) {
    GameObject* go = GameObject::Create("doomed");
    auto* r = go->AddComponent<Recorder>();
    r->id = "r";
    // Drops the creation callbacks, recorded while id was still empty, so only those of the
    // destruction are compared.
    calls.clear();
    Ref<GameObject> goRef = go;
    Ref<Recorder> rRef = r;

    engine::Destroy(go);
    EXPECT_TRUE(goRef);  // still there for the rest of the frame
    Frames(1);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(rRef, nullptr);
    // Using a dead reference throws an error that can be caught, instead of reading freed memory.
    EXPECT_THROW(rRef->id, engine::MissingReferenceError);
    EXPECT_THAT(calls, ElementsAre("r.OnDisable", "r.OnDestroy"));
}

TEST_F(ObjectLifetimeTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> go = GameObject::Create("later");
    engine::Destroy(go.get(), 1.0);
    engine::Time::SetTimeScale(0.5);
    Frames(110);  // 110 / 60 real seconds = 0.92 s of game time
    EXPECT_TRUE(go);
    // In all 130 frames have now run, about 1.08 s of game time, which is past the delay of 1 s.
    Frames(20);
    EXPECT_FALSE(go);
}

TEST_F(ObjectLifetimeTest, DestroyingAParentTakesItsChildrenAndAComponentGoesAlone) {
    GameObject* parent = GameObject::Create("parent");
    Ref<GameObject> child = GameObject::Create("child", parent->transform());
    auto* r = parent->AddComponent<Recorder>();
    Ref<Recorder> component = r;
    // Destroying a component takes only that component: its object and the object's child stay.
    engine::Destroy(r);
    Frames(1);
    EXPECT_FALSE(component);
    EXPECT_EQ(parent->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(child);

    // Takes effect within the call, so the child is gone without another frame.
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(child);
}

TEST_F(ObjectLifetimeTest, ActivationRunsEnableAndDisableDownTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    // The child is active in its own right but has an inactive parent, so nothing is called yet
    // and there is time to set the id.
    auto* r = child->AddComponent<Recorder>();
    r->id = "child";
    EXPECT_TRUE(calls.empty());  // creation callbacks wait for the object to become active
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // Switching the parent twice shows that Awake runs once, on the first activation, while
    // OnEnable and OnDisable follow each change.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(calls,
                ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
}

TEST_F(ObjectLifetimeTest, InstantiateHoldsCreationCallbacksUntilTheTreeIsBuilt) {
    // The builder fills in the root that Instantiate passes it. Awake is held back until the
    // builder returns, so it sees the 7 set after AddComponent, and not 0.
    const engine::Template tmpl{"Crate", [](GameObject& root) {
                                    auto* r = root.AddComponent<Recorder>();
                                    r->id = "crate";
                                    r->value = 7;  // a field set by the builder
                                    GameObject::Create("lid", root.transform());
                                }};
    GameObject* parent = GameObject::Create("shelf");
    GameObject* crate = engine::Instantiate(tmpl, parent->transform());
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->transform()->parent(), parent->transform());
    EXPECT_EQ(crate->transform()->childCount(), 1);
    EXPECT_EQ(crate->GetComponent<Recorder>()->awakeSawValue, 7);
    EXPECT_THAT(calls, ElementsAre("crate.Awake", "crate.OnEnable"));
}

TEST_F(ObjectLifetimeTest, FindObjectOfTypeSeesActiveObjectsAndSubclasses) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    // The only Recorder so far sits on an inactive object, so the search finds nothing.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);

    auto* special = GameObject::Create("special")->AddComponent<Special>();
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), special);
    EXPECT_EQ(engine::FindObjectOfType<Special>(), special);
}

TEST_F(ObjectLifetimeTest, PersistentObjectsMoveToTheirOwnScene) {
    GameObject* go = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child", go->transform());
    engine::DontDestroyOnLoad(child);  // takes the whole tree, from its root
    EXPECT_EQ(go->scene(), engine().persistentScene());
    EXPECT_EQ(child->scene(), engine().persistentScene());
    EXPECT_EQ(go->scene().name(), "DontDestroyOnLoad");
}

TEST_F(ObjectLifetimeTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    // The failing behaviour is created first, so its Update runs before the counter's. Were its
    // exception to stop the frame, the counter would miss its updates.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("good")->AddComponent<Counter>();
    Frames(2);
    EXPECT_EQ(counter->updates, 2);
    // One error for each of the two frames: the behaviour is not switched off after its first
    // failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Update on 'bad': boom"));
}

TEST_F(ObjectLifetimeTest, AFailingLifecycleCallbackIsLoggedAndTheObjectStillWorks) {
    struct Fragile : Behaviour {
        // Names the one callback that throws; the default matches none of them.
        const char* failIn = "";
        int updates = 0;
        void Fail(const char* callback) const {
            if (std::string(failIn) == callback) throw std::runtime_error(callback);
        }
        void OnEnable() override { Fail("OnEnable"); }
        void OnDisable() override { Fail("OnDisable"); }
        void OnDestroy() override { Fail("OnDestroy"); }
        void Update() override { ++updates; }
    };
    for (const char* callback : {"OnEnable", "OnDisable", "OnDestroy"}) {
        log.Clear();
        GameObject* object = GameObject::Create(callback);
        // The object is inactive while the component is added, so OnEnable waits until failIn has
        // been set and can then fail like the others.
        object->SetActive(false);
        auto* fragile = object->AddComponent<Fragile>();
        fragile->failIn = callback;
        EXPECT_NO_THROW(object->SetActive(true)) << callback;
        Frames(1);
        // The update count of 1 shows that a failed OnEnable still leaves the behaviour enabled.
        EXPECT_EQ(fragile->updates, 1) << callback;
        EXPECT_NO_THROW(object->SetActive(false)) << callback;
        EXPECT_NO_THROW(engine::DestroyImmediate(object)) << callback;
        // Every round goes through all three callbacks, so exactly one error means that only the
        // chosen one failed and that it was called and logged once.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << callback;
        EXPECT_TRUE(log.Contains(std::string(callback) + " on '" + callback + "'")) << callback;
    }
}

// Under the address sanitizer a call into the destroyed subscriber is a use after free.
TEST_F(ObjectLifetimeTest, ASubscriptionDoesNotOutliveItsSubscriber) {
    struct Subscriber : Behaviour {
        std::vector<int>* heard = nullptr;
        void Hear(int value) { heard->push_back(value); }
    };
    std::vector<int> heard;
    engine::Event<int> event;
    auto* subscriber = GameObject::Create("s")->AddComponent<Subscriber>();
    subscriber->heard = &heard;
    // The handler is bound to a behaviour, and the event notices when that behaviour is destroyed.
    // No explicit unsubscribe is needed, and the raise of 2 reaches nobody.
    event += {subscriber, &Subscriber::Hear};
    event(1);
    engine::DestroyImmediate(subscriber->gameObject());
    event(2);
    EXPECT_THAT(heard, ElementsAre(1));

    auto* next = GameObject::Create("next")->AddComponent<Subscriber>();
    next->heard = &heard;
    event += {next, &Subscriber::Hear};
    // With the dead subscription still counted this would be 2.
    EXPECT_EQ(event.handlerCount(), 1u);  // the dead subscription is dropped, not kept
    event(3);
    EXPECT_THAT(heard, ElementsAre(1, 3));
}

}  // namespace
