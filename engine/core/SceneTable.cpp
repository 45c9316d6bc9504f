/*
 * Keeps one record per scene and finds it by an integer handle that is never handed out twice, so
 * a Scene held after its unload finds nothing. LoadAsync and UnloadAsync only queue;
 * CompletePending, meant to run once per frame, does the work through CompleteLoad and
 * CompleteUnload. New roots are filed under the scene being built, else the active one, else the
 * persistent scene, which can be neither unloaded nor activated. Builders and listeners can call
 * back in and grow the record vector, so records are looked up again after such calls instead of
 * being held.
 */
#include "engine/core/SceneTable.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const std::string kNoName;
}

SceneTable::SceneTable(Engine& engine) : engine_(engine) {
    // Takes handle 1. Zero is never given out, so active_ and building_ can use it for "none".
    persistent_ = nextHandle_++;
    scenes_.push_back(Record{persistent_, "DontDestroyOnLoad", true, {}});
}

SceneTable::Record* SceneTable::Find(int handle) {
    for (Record& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

const SceneTable::Record* SceneTable::Find(int handle) const {
    for (const Record& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

void SceneTable::Register(const std::string& name, SceneManager::Builder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

void SceneTable::Boot(const std::string& firstScene) {
    if (!builders_.contains(firstScene)) {
        throw std::runtime_error("the first scene \"" + firstScene + "\" is not registered");
    }
    const int handle = nextHandle_++;
    scenes_.push_back(Record{handle, firstScene, false, {}});
    // Set before the load, so that listeners to the loaded event already see this scene as active.
    active_ = handle;
    CompleteLoad(handle);
}

void SceneTable::LoadAsync(const std::string& name) {
    if (!builders_.contains(name)) {
        Debug::LogErrorf("Scene '{}' couldn't be loaded: it is not a scene of this game", name);
        return;
    }
    const int handle = nextHandle_++;
    // The record exists from the request on, so ByName finds the scene while it still counts as
    // not loaded.
    scenes_.push_back(Record{handle, name, false, {}});
    pendingLoads_.push_back({handle, engine_.time().frameCount});
}

void SceneTable::UnloadAsync(Scene scene) {
    if (Record* s = Find(scene.handle()); s && s->handle != persistent_) {
        // Asking twice queues the handle twice; the second CompleteUnload finds no record and
        // returns.
        pendingUnloads_.push_back(s->handle);
    }
}

void SceneTable::CompletePending() {
    // A load asked for in this frame waits for the next one.
    const std::int64_t frame = engine_.time().frameCount;
    std::size_t i = 0;
    while (i < pendingLoads_.size()) {
        // A load asked for in frame 7 is passed over while the count is 7 and completes when it is
        // 8.
        if (pendingLoads_[i].askedInFrame >= frame) {
            ++i;
            continue;
        }
        const int handle = pendingLoads_[i].handle;
        // Erased before the build, which may append requests of its own. The index stays put
        // because the next entry has moved into this place.
        pendingLoads_.erase(pendingLoads_.begin() + static_cast<std::ptrdiff_t>(i));
        // The record is gone if the scene was unloaded while its load still waited.
        if (Find(handle)) CompleteLoad(handle);
    }
    if (pendingUnloads_.empty()) return;
    // Unloads asked for by destructors or listeners during the loop land in the other list and
    // wait for the next call.
    unloading_.swap(pendingUnloads_);
    for (int handle : unloading_)
        CompleteUnload(handle);
    unloading_.clear();
}

Scene SceneTable::ByName(const std::string& name) const {
    for (const Record& s : scenes_) {
        if (s.name == name && s.handle != persistent_) return Scene(s.handle);
    }
    return Scene();
}

bool SceneTable::SetActive(Scene scene) {
    const Record* s = Find(scene.handle());
    if (!s || !s->loaded || s->handle == persistent_) return false;
    active_ = s->handle;
    return true;
}

std::vector<Scene> SceneTable::loaded() const {
    std::vector<Scene> found;
    for (const Record& s : scenes_) {
        if (s.loaded && s.handle != persistent_) found.emplace_back(s.handle);
    }
    return found;
}

bool SceneTable::IsLoaded(int handle) const {
    const Record* s = Find(handle);
    return s && s->loaded;
}

const std::string& SceneTable::Name(int handle) const {
    const Record* s = Find(handle);
    // Returns a reference into the record, good only until scenes_ changes; an unknown handle gets
    // the shared empty name.
    return s ? s->name : kNoName;
}

std::vector<GameObject*> SceneTable::Roots(int handle) const {
    const Record* s = Find(handle);
    return s ? s->roots : std::vector<GameObject*>{};
}

std::vector<GameObject*> SceneTable::AllRoots() const {
    std::vector<GameObject*> roots;
    for (const Record& s : scenes_)
        roots.insert(roots.end(), s.roots.begin(), s.roots.end());
    return roots;
}

void SceneTable::AddRoot(GameObject* object) {
    AddRootTo(object, building_ ? building_ : active_);
}

void SceneTable::AddRootTo(GameObject* object, int handle) {
    Record* scene = Find(handle);
    // Reached when no scene is active, for example after the last one was unloaded.
    if (!scene) scene = Find(persistent_);
    scene->roots.push_back(object);
    object->SetSceneRecursive(scene->handle);
}

void SceneTable::MoveToPersistent(GameObject* root) {
    if (root->sceneHandle_ == persistent_) return;
    // Must come first: RemoveRoot finds the old list through the object's scene handle, which
    // AddRootTo overwrites.
    RemoveRoot(root);
    AddRootTo(root, persistent_);
}

void SceneTable::RemoveRoot(GameObject* object) {
    if (Record* scene = Find(object->sceneHandle_)) std::erase(scene->roots, object);
}

void SceneTable::Reparented(GameObject* object, Transform* oldParent) {
    Transform* parent = object->transform()->parent();
    // No old parent means the object was listed as a root. The transform's parent link must
    // already be the new one when this is called.
    if (!oldParent) RemoveRoot(object);
    if (parent) {
        object->SetSceneRecursive(parent->gameObject()->sceneHandle_);
    } else {
        AddRootTo(object, object->sceneHandle_);
    }
}

void SceneTable::CompleteLoad(int handle) {
    // A copy, since the builder may cause scenes_ to reallocate and the name is still needed for
    // the error message.
    const std::string name = Find(handle)->name;
    ObjectLifecycle::Hold hold(engine_.objects_);
    building_ = handle;
    try {
        builders_.at(name)();
    } catch (const std::exception& e) {
        Debug::LogErrorf("building scene '{}' failed: {}", name, e.what());
    }
    building_ = 0;
    // A build that failed still leaves its scene loaded, with whatever roots it had made by then.
    Find(handle)->loaded = true;
    loaded_(Scene(handle), LoadSceneMode::Additive);
}

void SceneTable::CompleteUnload(int handle) {
    Record* scene = Find(handle);
    if (!scene) return;
    // Loops over a copy, so that roots removed from the record during destruction do not disturb
    // the iteration.
    for (GameObject* root : std::vector<GameObject*>(scene->roots))
        engine_.destruction_.DestroyGameObjectNow(root);
    const bool wasLoaded = Find(handle)->loaded;
    // Cleared before a new active scene is picked, so the search below cannot choose this one
    // again.
    Find(handle)->loaded = false;
    if (active_ == handle) {
        active_ = 0;
        for (const Record& s : scenes_) {
            if (s.loaded && s.handle != persistent_) {
                active_ = s.handle;
                break;
            }
        }
    }
    // Listeners still read the scene's name; the record goes after them.
    if (wasLoaded) unloaded_(Scene(handle));
    std::erase_if(scenes_, [handle](const Record& s) { return s.handle == handle; });
}

}  // namespace engine
