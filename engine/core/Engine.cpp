#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/TypeName.h"

namespace engine {
namespace {

// Frames longer than this (a debugger stop, a slow disk) are taken as this long.
constexpr double kMaxRealStep = 1.0 / 3.0;
// A seconds wait is due when this little short of its length, so that sixty steps of 1/60
// make a second.
constexpr double kWaitEpsilon = 1e-9;
// Beyond this many fixed steps in one frame the rest of the backlog is dropped.
constexpr int kMaxFixedStepsPerFrame = 1000;

const std::string kNoName;

// Indexing, not iterating: a hook may bring a subsystem to life on its first use (a click that
// makes the run's first tween), which grows the list under the loop.
template <class F>
void ForEachSubsystem(std::vector<std::unique_ptr<FrameSubsystem>>& subsystems, F&& call) {
    for (std::size_t i = 0; i < subsystems.size(); ++i)
        call(*subsystems[i]);
}

}  // namespace

Engine* Engine::current_ = nullptr;
std::uint64_t Engine::runCount_ = 0;

template <class F>
void Engine::ForEachActiveBehaviour(F&& call) {
    // Entries added during the pass are visited too; they are skipped until started.
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Behaviour* b = registry_[i].behaviour;
        if (b && b->alive() && b->enabled_ && b->gameObject()->activeInHierarchy()) call(b);
    }
}

template <class F>
void Engine::Guarded(Behaviour* b, const char* callback, F&& call) {
    // A failing callback is reported and the frame goes on, as in common engines.
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogErrorf("{} in {}.{} on '{}': {}", DottedTypeName(typeid(e)),
                         DottedTypeName(typeid(*b)), callback, b->name(), e.what());
    }
}

Engine::Engine(std::unique_ptr<Platform> platform, std::uint32_t seed)
    : runId_(++runCount_), platform_(std::move(platform)), random_(seed) {
    if (current_) throw std::logic_error("only one engine may run at a time");
    current_ = this;
    const ScreenSize screen = platform_->screen();
    input_.screenWidth = screen.width;
    input_.screenHeight = screen.height;
    persistentScene_ = nextSceneHandle_++;
    scenes_.push_back(SceneRecord{persistentScene_, "DontDestroyOnLoad", true, {}});
}

Engine::~Engine() {
    Shutdown();
    // Subsystems go last and in reverse, after every object that might still call on them.
    while (!subsystems_.empty())
        subsystems_.pop_back();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

void Engine::Boot(const std::string& firstScene) {
    auto builder = builders_.find(firstScene);
    if (builder == builders_.end()) {
        throw std::runtime_error("the first scene \"" + firstScene + "\" is not registered");
    }
    const int handle = nextSceneHandle_++;
    scenes_.push_back(SceneRecord{handle, firstScene, false, {}});
    activeScene_ = handle;
    CompleteLoad(handle);
}

void Engine::RunFrame() {
    ++time_.frameCount;
    CompletePendingLoads();
    PollInput();
    AdvanceTime();
    RunStarts();
    RunFixedSteps();
    RunUpdates();
    ForEachSubsystem(subsystems_, [this](FrameSubsystem& s) { s.AfterUpdate(time_.deltaTime); });
    ResumeRoutines(false);
    RunLateUpdates();
    Render();
    ResumeRoutines(true);
    RunDueDestroys();
    ForEachSubsystem(subsystems_, [](FrameSubsystem& s) { s.EndOfFrame(); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shuttingDown_ = true;
    ForEachActiveBehaviour(
        [this](Behaviour* b) { Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); });
    ForEachSubsystem(subsystems_, [](FrameSubsystem& s) { s.OnQuit(); });
    for (const SceneRecord& scene : std::vector<SceneRecord>(scenes_)) {
        for (GameObject* root : scene.roots)
            DestroyGameObjectNow(root);
    }
    // Objects made by the destruction callbacks themselves.
    while (!gameObjects_.empty())
        DestroyGameObjectNow(gameObjects_.begin()->second.get());
    routines_.clear();
    shutDown_ = true;
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachActiveBehaviour([this, paused](Behaviour* b) {
        Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    });
}

// ---------------------------------------------------------------------------------------------
// Objects and their lifecycle

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    gameObjects_.emplace(object, std::move(owned));
    auto transform = std::unique_ptr<Transform>(new Transform());
    object->transform_ = transform.get();
    if (parent) {
        transform->parent_ = parent;
        parent->children_.push_back(transform.get());
        object->sceneHandle_ = parent->gameObject()->sceneHandle_;
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        AddRoot(object, buildingScene_ ? buildingScene_ : activeScene_);
    }
    Attach(object, std::move(transform));
    return object;
}

GameObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
    BeginHold();
    GameObject* root = CreateGameObject(tmpl.name, parent);
    try {
        if (tmpl.build) tmpl.build(*root);
    } catch (...) {
        EndHold();
        throw;
    }
    EndHold();
    return root;
}

void Engine::Attach(GameObject* owner, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = owner;
    owner->components_.push_back(std::move(component));
    registry_.push_back(Entry{c, dynamic_cast<Behaviour*>(c)});
    if (hold_ > 0) {
        held_.emplace_back(c);
    } else if (owner->activeInHierarchy()) {
        Activate(c);
    }
}

void Engine::EndHold() {
    if (--hold_ > 0) return;
    std::vector<Ref<Component>> released;
    released.swap(held_);
    for (const Ref<Component>& ref : released) {
        if (Component* c = ref.get(); c && c->gameObject()->activeInHierarchy()) Activate(c);
    }
}

void Engine::Activate(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) pendingStart_.emplace_back(b);
        c->Awake();
    }
    if (c->alive() && c->enabledSelf() && !c->enabledCalled_ &&
        c->gameObject()->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Engine::Deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void Engine::PropagateActive(GameObject* object, bool parentActive) {
    const bool now = parentActive && object->activeSelf_;
    if (now == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = now;
    if (!now) {
        for (auto& state : routines_) {
            if (state->host && state->host->gameObject() == object) state->stopped = true;
        }
    }
    // Indexing, not iterating: a callback may add components to this object.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->alive()) continue;
        const bool held = std::any_of(held_.begin(), held_.end(),
                                      [c](const Ref<Component>& r) { return r.get() == c; });
        if (held) continue;
        if (now) {
            Activate(c);
        } else {
            Deactivate(c);
        }
    }
    std::vector<Transform*> children = object->transform_->children();
    for (Transform* child : children)
        PropagateActive(child->gameObject(), now);
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
    if (!b->awoken_ || !b->gameObject()->activeInHierarchy()) return;
    if (b->enabled()) {
        Activate(b);
    } else {
        Deactivate(b);
    }
}

void Engine::Destroy(Object* object, double delay) {
    if (!object || !object->alive()) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    pendingDestroy_.push_back({object, object->lifetime(), time_.time + std::max(0.0, delay)});
}

void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->alive()) return;
    DestroyNow(object);
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void Engine::DestroyGameObjectNow(GameObject* object) {
    if (!object->alive()) return;
    // Children first, so that each object still sees its parent while it goes.
    std::vector<Transform*> children = object->transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DestroyGameObjectNow((*it)->gameObject());
    }
    for (auto& state : routines_) {
        if (state->host && state->host->gameObject() == object) {
            state->stopped = true;
            state->host = nullptr;
        }
    }
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Deactivate(object->components_[i].get());
    }
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->awoken_) c->OnDestroy();
    }
    for (auto& c : object->components_)
        Forget(c.get());
    Transform* tr = object->transform_;
    if (tr->parent_) {
        std::erase(tr->parent_->children_, tr);
    } else {
        RemoveRoot(object);
    }
    for (Transform* child : tr->children_)
        child->parent_ = nullptr;
    object->lifetime_->alive = false;
    gameObjects_.erase(object);
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c->alive()) return;
    GameObject* owner = c->gameObject();
    for (auto& state : routines_) {
        if (state->host == c) {
            state->stopped = true;
            state->host = nullptr;
        }
    }
    Deactivate(c);
    if (c->awoken_) c->OnDestroy();
    Forget(c);
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
}

void Engine::Forget(Component* component) {
    component->lifetime_->alive = false;
    for (Entry& e : registry_) {
        if (e.component == component) {
            e = Entry{};
            registryHasHoles_ = true;
            return;
        }
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform_->root()->gameObject();
    if (root->sceneHandle_ == persistentScene_) return;
    RemoveRoot(root);
    AddRoot(root, persistentScene_);
}

// ---------------------------------------------------------------------------------------------
// Scenes

Engine::SceneRecord* Engine::FindScene(int handle) {
    for (SceneRecord& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

const Engine::SceneRecord* Engine::FindScene(int handle) const {
    for (const SceneRecord& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

bool Engine::SceneIsLoaded(int handle) const {
    const SceneRecord* s = FindScene(handle);
    return s && s->loaded;
}

const std::string& Engine::SceneName(int handle) const {
    const SceneRecord* s = FindScene(handle);
    return s ? s->name : kNoName;
}

std::vector<GameObject*> Engine::SceneRoots(int handle) const {
    const SceneRecord* s = FindScene(handle);
    return s ? s->roots : std::vector<GameObject*>{};
}

void Engine::AddRoot(GameObject* object, int sceneHandle) {
    SceneRecord* scene = FindScene(sceneHandle);
    if (!scene) scene = FindScene(persistentScene_);
    scene->roots.push_back(object);
    SetSceneRecursive(object, scene->handle);
}

void Engine::RemoveRoot(GameObject* object) {
    if (SceneRecord* scene = FindScene(object->sceneHandle_)) std::erase(scene->roots, object);
}

void Engine::SetSceneRecursive(GameObject* object, int sceneHandle) {
    object->sceneHandle_ = sceneHandle;
    for (Transform* child : object->transform_->children()) {
        SetSceneRecursive(child->gameObject(), sceneHandle);
    }
}

void Engine::Reparented(GameObject* object, Transform* oldParent) {
    Transform* parent = object->transform_->parent();
    if (!oldParent) RemoveRoot(object);
    if (parent) {
        SetSceneRecursive(object, parent->gameObject()->sceneHandle_);
    } else {
        AddRoot(object, object->sceneHandle_);
    }
    PropagateActive(object, !parent || parent->gameObject()->activeInHierarchy());
}

void Engine::RegisterScene(const std::string& name, SceneManager::Builder builder) {
    builders_[name] = std::move(builder);
}

void Engine::LoadSceneAsync(const std::string& name) {
    if (!builders_.contains(name)) {
        Debug::LogErrorf("Scene '{}' couldn't be loaded: it is not a scene of this game", name);
        return;
    }
    const int handle = nextSceneHandle_++;
    scenes_.push_back(SceneRecord{handle, name, false, {}});
    pendingLoads_.push_back(handle);
    pendingLoadFrames_.push_back(time_.frameCount);
}

void Engine::UnloadSceneAsync(Scene scene) {
    if (SceneRecord* s = FindScene(scene.handle()); s && s->handle != persistentScene_) {
        pendingUnloads_.push_back(s->handle);
    }
}

Scene Engine::GetSceneByName(const std::string& name) const {
    for (const SceneRecord& s : scenes_) {
        if (s.name == name && s.handle != persistentScene_) return Scene(s.handle);
    }
    return Scene();
}

bool Engine::SetActiveScene(Scene scene) {
    const SceneRecord* s = FindScene(scene.handle());
    if (!s || !s->loaded || s->handle == persistentScene_) return false;
    activeScene_ = s->handle;
    return true;
}

std::vector<Scene> Engine::loadedScenes() const {
    std::vector<Scene> loaded;
    for (const SceneRecord& s : scenes_) {
        if (s.loaded && s.handle != persistentScene_) loaded.emplace_back(s.handle);
    }
    return loaded;
}

void Engine::CompleteLoad(int handle) {
    const std::string name = FindScene(handle)->name;
    BeginHold();
    buildingScene_ = handle;
    try {
        builders_.at(name)();
    } catch (const std::exception& e) {
        Debug::LogErrorf("building scene '{}' failed: {}", name, e.what());
    }
    buildingScene_ = 0;
    FindScene(handle)->loaded = true;
    sceneLoaded_(Scene(handle), LoadSceneMode::Additive);
    EndHold();
}

void Engine::CompleteUnload(int handle) {
    SceneRecord* scene = FindScene(handle);
    if (!scene) return;
    for (GameObject* root : std::vector<GameObject*>(scene->roots))
        DestroyGameObjectNow(root);
    const bool wasLoaded = FindScene(handle)->loaded;
    FindScene(handle)->loaded = false;
    if (activeScene_ == handle) {
        activeScene_ = 0;
        for (const SceneRecord& s : scenes_) {
            if (s.loaded && s.handle != persistentScene_) {
                activeScene_ = s.handle;
                break;
            }
        }
    }
    // Listeners still read the scene's name; the record goes after them.
    if (wasLoaded) sceneUnloaded_(Scene(handle));
    std::erase_if(scenes_, [handle](const SceneRecord& s) { return s.handle == handle; });
}

// ---------------------------------------------------------------------------------------------
// Frame routines

RoutineHandle Engine::StartRoutine(Behaviour* host, Routine routine) {
    if (!routine.state_) return {};
    if (!host || !host->alive() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogWarningf(
            "Coroutine couldn't be started because the game object '{}' is inactive!",
            host ? host->name() : std::string("(none)"));
        return {};
    }
    std::shared_ptr<RoutineState> state = std::move(routine.state_);
    state->host = host;
    routines_.push_back(state);
    RoutineHandle handle(state);
    Step(*state);
    return handle;
}

void Engine::Step(RoutineState& state) {
    state.wait = WaitKind::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (!state.failure) return;
    try {
        std::rethrow_exception(state.failure);
    } catch (const std::exception& e) {
        Debug::LogErrorf("frame routine on '{}' failed: {}", state.host ? state.host->name() : "",
                         e.what());
    }
    state.stopped = true;
}

bool Engine::IsDue(const RoutineState& state, bool endOfFrame) const {
    if (endOfFrame) return state.wait == WaitKind::EndOfFrame;
    if (time_.frameCount <= state.waitFrame) return false;
    switch (state.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return time_.time - state.waitStart >= state.waitSeconds - kWaitEpsilon;
        case WaitKind::Until:
            return state.until && state.until();
        default:
            return false;
    }
}

void Engine::StopRoutinesOf(const Behaviour* host) {
    for (auto& state : routines_) {
        if (state->host == host) state->stopped = true;
    }
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Routines started during the pass wait for the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (!state->finished && !state->stopped && IsDue(*state, endOfFrame)) Step(*state);
    }
    std::erase_if(routines_,
                  [](const std::shared_ptr<RoutineState>& s) { return s->finished || s->stopped; });
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void Engine::CompletePendingLoads() {
    // Only loads asked for in an earlier frame; one asked for now waits for the next frame.
    std::size_t i = 0;
    while (i < pendingLoads_.size()) {
        if (pendingLoadFrames_[i] >= time_.frameCount) {
            ++i;
            continue;
        }
        const int handle = pendingLoads_[i];
        pendingLoads_.erase(pendingLoads_.begin() + static_cast<std::ptrdiff_t>(i));
        pendingLoadFrames_.erase(pendingLoadFrames_.begin() + static_cast<std::ptrdiff_t>(i));
        if (FindScene(handle)) CompleteLoad(handle);
    }
    std::vector<int> unloads;
    unloads.swap(pendingUnloads_);
    for (int handle : unloads)
        CompleteUnload(handle);
}

void Engine::PollInput() {
    // Events first: a window resized since the last frame has its new size in this one.
    const std::vector<PointerEvent> pointer = platform_->PollPointer();
    const ScreenSize screen = platform_->screen();
    input_.screenWidth = screen.width;
    input_.screenHeight = screen.height;
    input_.BeginFrame(pointer);
    input_.BeginKeys(platform_->PollKeys());
}

void Engine::AdvanceTime() {
    const double real = std::clamp(platform_->NextRealStep(), 0.0, kMaxRealStep);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // A held clock stands still without touching the time scale, so it goes on exactly where
    // it stopped.
    time_.deltaTime = time_.held ? 0.0 : real * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Engine::RunStarts() {
    for (std::size_t i = 0; i < pendingStart_.size();) {
        Behaviour* b = pendingStart_[i].get();
        if (!b) {
            pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (b->isActiveAndEnabled() && !b->started_) {
            b->started_ = true;
            pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
            Guarded(b, "Start", [b] { b->Start(); });
        } else {
            ++i;
        }
    }
}

void Engine::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    while (time_.fixedDeltaTime > 0 && time_.fixedAccumulator >= time_.fixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0;
            break;
        }
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        ForEachActiveBehaviour([this](Behaviour* b) {
            if (b->started_) Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
        });
        ForEachSubsystem(subsystems_,
                         [this](FrameSubsystem& s) { s.FixedStep(time_.fixedDeltaTime); });
    }
}

void Engine::RunUpdates() {
    ForEachSubsystem(subsystems_, [](FrameSubsystem& s) { s.BeforeUpdate(); });
    ForEachActiveBehaviour([this](Behaviour* b) {
        if (b->started_) Guarded(b, "Update", [b] { b->Update(); });
    });
}

void Engine::RunLateUpdates() {
    ForEachActiveBehaviour([this](Behaviour* b) {
        if (b->started_) Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    });
}

void Engine::Render() {
    ForEachSubsystem(subsystems_, [](FrameSubsystem& s) { s.Render(); });
    ForEachActiveBehaviour([this](Behaviour* b) {
        if (b->started_) Guarded(b, "OnGUI", [b] { b->OnGUI(); });
    });
    platform_->Present();
}

void Engine::RunDueDestroys() {
    // Destruction callbacks may ask for more destruction; those due now go in this frame too.
    for (std::size_t i = 0; i < pendingDestroy_.size();) {
        PendingDestroy pending = pendingDestroy_[i];
        if (pending.due > time_.time + kWaitEpsilon) {
            ++i;
            continue;
        }
        pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
        if (pending.lifetime->alive) DestroyNow(pending.object);
    }
    if (registryHasHoles_) {
        std::erase_if(registry_, [](const Entry& e) { return e.component == nullptr; });
        registryHasHoles_ = false;
    }
}

// ---------------------------------------------------------------------------------------------

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    return Engine::Current().Instantiate(tmpl, parent);
}
void Destroy(Object* object, double delay) {
    Engine::Current().Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    Engine::Current().DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
