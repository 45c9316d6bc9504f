#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

// One run of the game: its objects and scenes, its clocks, its frame routines, its subsystems,
// and the frame loop over them. Exactly one exists at a time; the static facades (Time, Input,
// SceneManager, Random, ...) reach it through Current().
class Engine {
  public:
    explicit Engine(std::unique_ptr<Platform> platform, std::uint32_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }
    // Tells runs apart, for state that belongs to one run but is kept in statics.
    std::uint64_t runId() const { return runId_; }

    // Opens the first scene at once and makes it the active scene.
    void Boot(const std::string& firstScene);
    // One frame, every phase in order.
    void RunFrame();
    bool quitRequested() const { return quitRequested_ || platform_->quitRequested(); }
    void RequestQuit() { quitRequested_ = true; }
    // The orderly end: quit callbacks, subsystems' quit step, then every object is destroyed.
    void Shutdown();
    bool shuttingDown() const { return shuttingDown_; }
    void SetApplicationPaused(bool paused);

    Platform& platform() { return *platform_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    RandomGenerator& random() { return random_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The subsystem of type T, created on first use.
    template <class T>
    T& Subsystem() {
        if (T* found = FindSubsystem<T>()) return *found;
        auto created = std::make_unique<T>();
        T* raw = created.get();
        subsystems_.push_back(std::move(created));
        return *raw;
    }
    template <class T>
    T* FindSubsystem() const {
        for (const auto& s : subsystems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Objects.
    GameObject* CreateGameObject(std::string name, Transform* parent);
    GameObject* Instantiate(const Template& tmpl, Transform* parent);
    void Destroy(Object* object, double delay);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    template <class T>
    T* FindObjectOfType() const {
        for (const Entry& e : registry_) {
            if (!e.component || !e.component->alive()) continue;
            if (auto* t = dynamic_cast<T*>(e.component);
                t && e.component->gameObject()->activeInHierarchy()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const Entry& e : registry_) {
            if (!e.component || !e.component->alive()) continue;
            if (auto* t = dynamic_cast<T*>(e.component);
                t && e.component->gameObject()->activeInHierarchy()) {
                found.push_back(t);
            }
        }
        return found;
    }
    std::size_t gameObjectCount() const { return gameObjects_.size(); }

    // Scenes.
    void RegisterScene(const std::string& name, SceneManager::Builder builder);
    void LoadSceneAsync(const std::string& name);
    void UnloadSceneAsync(Scene scene);
    Scene GetSceneByName(const std::string& name) const;
    Scene activeScene() const { return Scene(activeScene_); }
    bool SetActiveScene(Scene scene);
    // Loaded scenes in load order; the persistent scene is not among them.
    std::vector<Scene> loadedScenes() const;
    Scene persistentScene() const { return Scene(persistentScene_); }
    Event<Scene, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
    Event<Scene>& sceneUnloaded() { return sceneUnloaded_; }
    bool SceneIsValid(int handle) const { return FindScene(handle) != nullptr; }
    bool SceneIsLoaded(int handle) const;
    const std::string& SceneName(int handle) const;
    std::vector<GameObject*> SceneRoots(int handle) const;

    // Frame routines.
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutinesOf(const Behaviour* host);

  private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    struct Entry {
        Component* component = nullptr;
        Behaviour* behaviour = nullptr;  // the same object when it is a behaviour
    };
    struct SceneRecord {
        int handle = 0;
        std::string name;
        bool loaded = false;
        std::vector<GameObject*> roots;
    };
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<Lifetime> lifetime;
        double due;
    };

    // Lifecycle.
    void Attach(GameObject* owner, std::unique_ptr<Component> component);
    void BeginHold() { ++hold_; }
    void EndHold();
    void Activate(Component* c);
    void Deactivate(Component* c);
    void PropagateActive(GameObject* object, bool parentActive);
    void OnBehaviourEnabledChanged(Behaviour* b);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Forget(Component* component);

    // Scene bookkeeping.
    SceneRecord* FindScene(int handle);
    const SceneRecord* FindScene(int handle) const;
    void AddRoot(GameObject* object, int sceneHandle);
    void RemoveRoot(GameObject* object);
    void SetSceneRecursive(GameObject* object, int sceneHandle);
    void Reparented(GameObject* object, Transform* oldParent);
    void CompleteLoad(int handle);
    void CompleteUnload(int handle);

    // Frame phases.
    void CompletePendingLoads();
    void PollInput();
    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void ResumeRoutines(bool endOfFrame);
    bool IsDue(const RoutineState& state, bool endOfFrame) const;
    // Runs a routine to its next wait; a failure is logged and ends it.
    void Step(RoutineState& state);
    void RunLateUpdates();
    void Render();
    void RunDueDestroys();
    template <class F>
    void ForEachActiveBehaviour(F&& call);
    template <class F>
    void Guarded(Behaviour* b, const char* callback, F&& call);

    static Engine* current_;
    static std::uint64_t runCount_;
    std::uint64_t runId_;

    std::unique_ptr<Platform> platform_;
    TimeState time_;
    InputState input_;
    RandomGenerator random_;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    bool shutDown_ = false;

    std::vector<std::unique_ptr<FrameSubsystem>> subsystems_;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> gameObjects_;
    std::vector<Entry> registry_;  // creation order; destroyed entries are nulled, then dropped
    bool registryHasHoles_ = false;
    int hold_ = 0;
    std::vector<Ref<Component>> held_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;

    std::map<std::string, SceneManager::Builder> builders_;
    std::vector<SceneRecord> scenes_;  // load order, persistent scene first
    std::vector<int> pendingLoads_;
    std::vector<std::int64_t> pendingLoadFrames_;
    std::vector<int> pendingUnloads_;
    int nextSceneHandle_ = 1;
    int activeScene_ = 0;
    int persistentScene_ = 0;
    int buildingScene_ = 0;
    Event<Scene, LoadSceneMode> sceneLoaded_;
    Event<Scene> sceneUnloaded_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// The object operations of common engines, usable unqualified from game code.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
void Destroy(Object* object, double delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
// Every active one, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

}  // namespace engine
