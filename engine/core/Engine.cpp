/*
 * Covers the start and end of a run, the pausing of the application, and the free functions that
 * forward to the current engine. The constructor claims the single current_ slot and the
 * destructor gives it up last, so callbacks during the teardown can still reach the engine through
 * Current().
 */
#include "engine/core/Engine.h"

#include <stdexcept>

namespace engine {

Engine* Engine::current_ = nullptr;
std::uint64_t Engine::runCount_ = 0;

Engine::Engine(std::unique_ptr<Platform> platform, std::uint32_t seed)
    : runId_(++runCount_), platform_(std::move(platform)), random_(seed) {
    // A constructor that throws runs no destructor, so the engine already running keeps its place
    // in current_.
    if (current_) throw std::logic_error("only one engine may run at a time");
    current_ = this;
    const ScreenSize screen = platform_->screen();
    input_.screenWidth = screen.width;
    input_.screenHeight = screen.height;
}

Engine::~Engine() {
    Shutdown();
    // Subsystems go after every object that might still call on them, while this engine is
    // still the current one.
    subsystems_.Clear();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

void Engine::Shutdown() {
    // The destructor calls this as well, so after an explicit shutdown the second call does
    // nothing.
    if (shutDown_) return;
    // Set before the first callback, so quit and destruction code can already see it through
    // shuttingDown().
    shuttingDown_ = true;
    objects_.ForEachActiveBehaviour([](Behaviour* b) {
        ObjectLifecycle::Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    });
    subsystems_.ForEach([](FrameSubsystem& s) { s.OnQuit(); });
    for (GameObject* root : scenes_.AllRoots())
        destruction_.DestroyGameObjectNow(root);
    // Objects made by the destruction callbacks themselves.
    while (GameObject* left = objects_.AnyObject())
        destruction_.DestroyGameObjectNow(left);
    // Comes after the last destruction callback, so that routines started by those callbacks are
    // cleared too.
    routines_.Clear();
    shutDown_ = true;
}

void Engine::SetApplicationPaused(bool paused) {
    objects_.ForEachActiveBehaviour([paused](Behaviour* b) {
        ObjectLifecycle::Guarded(b, "OnApplicationPause",
                                 [b, paused] { b->OnApplicationPause(paused); });
    });
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole hierarchy moves: passing a child takes its topmost ancestor and everything under
    // that along.
    scenes_.MoveToPersistent(object->transform()->root()->gameObject());
}

void Engine::Reparented(GameObject* object, Transform* oldParent) {
    scenes_.Reparented(object, oldParent);
    Transform* parent = object->transform()->parent();
    // An object without a parent counts as being under an active one; otherwise the new parent's
    // state in the hierarchy is passed down.
    objects_.PropagateActive(object, !parent || parent->gameObject()->activeInHierarchy());
}

// These free functions need a running engine, as Current() throws std::logic_error without one.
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
