#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Destruction.h"
#include "engine/core/Event.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFunctions.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneTable.h"
#include "engine/core/SubsystemSet.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"

namespace engine {

// One run of the game: its objects, scenes, clocks, frame routines and subsystems, and the frame
// that takes them through their phases. Exactly one exists at a time; the static facades (Time,
// Input, SceneManager, Random, ...) reach it through Current().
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
    void Boot(const std::string& firstScene) { scenes_.Boot(firstScene); }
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

    // The subsystem of type T, made on first use; its hooks take their turn in SubsystemOrder.
    template <class T>
    T& Subsystem() {
        return subsystems_.Get<T>();
    }
    template <class T>
    T* FindSubsystem() const {
        return subsystems_.Find<T>();
    }

    // Objects.
    GameObject* CreateGameObject(std::string name, Transform* parent) {
        return objects_.Create(std::move(name), parent);
    }
    GameObject* Instantiate(const Template& tmpl, Transform* parent) {
        return objects_.Instantiate(tmpl, parent);
    }
    void Destroy(Object* object, double delay) { destruction_.Destroy(object, delay); }
    void DestroyImmediate(Object* object) { destruction_.DestroyImmediate(object); }
    void DontDestroyOnLoad(GameObject* object);
    template <class T>
    T* FindObjectOfType() const {
        return objects_.FindObjectOfType<T>();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        return objects_.FindObjectsOfType<T>();
    }
    std::size_t gameObjectCount() const { return objects_.objectCount(); }

    // Scenes.
    void RegisterScene(const std::string& name, SceneManager::Builder builder) {
        scenes_.Register(name, std::move(builder));
    }
    void LoadSceneAsync(const std::string& name) { scenes_.LoadAsync(name); }
    void UnloadSceneAsync(Scene scene) { scenes_.UnloadAsync(scene); }
    Scene GetSceneByName(const std::string& name) const { return scenes_.ByName(name); }
    Scene activeScene() const { return scenes_.active(); }
    bool SetActiveScene(Scene scene) { return scenes_.SetActive(scene); }
    // Loaded scenes in load order; the persistent scene is not among them.
    std::vector<Scene> loadedScenes() const { return scenes_.loaded(); }
    Scene persistentScene() const { return scenes_.persistent(); }
    Event<Scene, LoadSceneMode>& sceneLoaded() { return scenes_.loadedEvent(); }
    Event<Scene>& sceneUnloaded() { return scenes_.unloadedEvent(); }
    bool SceneIsValid(int handle) const { return scenes_.IsValid(handle); }
    bool SceneIsLoaded(int handle) const { return scenes_.IsLoaded(handle); }
    const std::string& SceneName(int handle) const { return scenes_.Name(handle); }
    std::vector<GameObject*> SceneRoots(int handle) const { return scenes_.Roots(handle); }

    // Frame routines.
    RoutineHandle StartRoutine(Behaviour* host, Routine routine) {
        return routines_.Start(host, std::move(routine));
    }
    void StopRoutinesOf(const Behaviour* host) { routines_.StopHostedBy(host); }

  private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class ObjectLifecycle;
    friend class Destruction;
    friend class SceneTable;

    void Reparented(GameObject* object, Transform* oldParent);

    // The phases of a frame, in their order.
    void PollInput();
    void AdvanceTime();
    void RunFixedSteps();
    void RunUpdates();
    void RunAfterUpdates();
    void RunLateUpdates();
    void Render();
    void EndFrame();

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
    std::vector<PointerEvent> pointer_;  // this frame's pointer changes; the list is kept

    // Declared in the order they may call on each other while the engine is taken down.
    SubsystemSet subsystems_;
    RoutineScheduler routines_{time_};
    SceneTable scenes_{*this};
    ObjectLifecycle objects_{*this};
    Destruction destruction_{*this};
};

}  // namespace engine

namespace engine {

template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

}  // namespace engine
