/*
 * Checks when scenes load, become active and unload through SceneManager. The fixture registers
 * two scenes whose builders each create one root with an Announcer, and subscribes to the loaded
 * and unloaded notifications. Announcers and notifications append to one shared list, so its order
 * shows how they interleave. Requests only queue work, so the tests must run frames before they
 * look for results.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Scene;
using engine::SceneManager;
using testing::ElementsAre;

namespace {

// Outlives the single tests, so the fixture's constructor empties it before each one.
std::vector<std::string> events;

class Announcer : public engine::Behaviour {
  protected:
    // Naming the object's scene shows that it already belongs to the scene being loaded when Awake
    // runs.
    void Awake() override { events.push_back("Awake " + gameObject()->scene().name()); }
};

class SceneTest : public testing_support::EngineTest {
  protected:
    SceneTest() {
        events.clear();
        for (const char* name : {"Game", "GUI"}) {
            // Only the pointer is captured; that holds because the names are string literals,
            // which last as long as the program.
            SceneManager::RegisterScene(name, [name] {
                GameObject::Create(std::string(name) + " root")->AddComponent<Announcer>();
            });
        }
        SceneManager::sceneLoaded() +=
            [](Scene s, engine::LoadSceneMode) { events.push_back("loaded " + s.name()); };
        SceneManager::sceneUnloaded() += [](Scene s) { events.push_back("unloaded " + s.name()); };
    }
};

TEST_F(SceneTest, LoadsCompleteInALaterFrameInTheOrderAsked) {
    SceneManager::LoadSceneAsync("Game");
    SceneManager::LoadSceneAsync("GUI");
    // The handle is taken before the load completes: it is valid but not loaded, and the same
    // handle reports loaded one frame later.
    const Scene game = SceneManager::GetSceneByName("Game");
    EXPECT_TRUE(game.IsValid());
    EXPECT_FALSE(game.isLoaded());
    EXPECT_TRUE(events.empty());

    Frames(1);
    EXPECT_TRUE(game.isLoaded());
    // The loaded notification comes before the scene's own creation callbacks.
    EXPECT_THAT(events, ElementsAre("loaded Game", "Awake Game", "loaded GUI", "Awake GUI"));
    EXPECT_EQ(SceneManager::sceneCount(), 3);  // "Test", "Game", "GUI"
    EXPECT_EQ(game.GetRootGameObjects().size(), 1u);
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameNeverCompletesInThatFrame) {
    // Start runs inside frame 1, so the request is made in the middle of a frame and has to wait
    // for frame 2.
    struct Loader : engine::Behaviour {
        void Start() override { SceneManager::LoadSceneAsync("Game"); }
    };
    GameObject::Create("loader")->AddComponent<Loader>();
    Frames(1);
    EXPECT_FALSE(SceneManager::GetSceneByName("Game").isLoaded());
    Frames(1);
    EXPECT_TRUE(SceneManager::GetSceneByName("Game").isLoaded());
}

TEST_F(SceneTest, AnUnknownNameLogsAnErrorAndNeverLoads) {
    SceneManager::LoadSceneAsync("Nowhere");
    Frames(3);
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere").IsValid());
    // One error after three frames shows that the request is dropped, not tried again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneTest, TheActiveSceneReceivesNewRootsAndUnloadingNotifies) {
    SceneManager::LoadSceneAsync("Game");
    Frames(1);
    const Scene game = SceneManager::GetSceneByName("Game");
    // Loading a scene does not make it active; that takes the explicit call below.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
    ASSERT_TRUE(SceneManager::SetActiveScene(game));
    EXPECT_EQ(GameObject::Create("made at run time")->scene(), game);

    // The scene being unloaded is the active one, so another has to take over, here "Test".
    SceneManager::UnloadSceneAsync(game);
    Frames(1);
    EXPECT_FALSE(game.IsValid());
    EXPECT_EQ(events.back(), "unloaded Game");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
}

}  // namespace
