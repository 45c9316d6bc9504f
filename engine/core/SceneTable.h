#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// The scenes of a run: the builders registered by name, the loaded scenes and their roots, the
// persistent scene, and the loads and unloads waiting for the next frame.
class SceneTable {
  public:
    explicit SceneTable(Engine& engine);

    void Register(const std::string& name, SceneManager::Builder builder);
    // Opens the first scene at once and makes it the active scene.
    void Boot(const std::string& firstScene);
    void LoadAsync(const std::string& name);
    void UnloadAsync(Scene scene);
    // Loads asked for in an earlier frame complete, then every unload asked for.
    void CompletePending();

    Scene ByName(const std::string& name) const;
    Scene active() const { return Scene(active_); }
    bool SetActive(Scene scene);
    std::vector<Scene> loaded() const;
    Scene persistent() const { return Scene(persistent_); }
    bool IsValid(int handle) const { return Find(handle) != nullptr; }
    bool IsLoaded(int handle) const;
    const std::string& Name(int handle) const;
    std::vector<GameObject*> Roots(int handle) const;
    Event<Scene, LoadSceneMode>& loadedEvent() { return loaded_; }
    Event<Scene>& unloadedEvent() { return unloaded_; }

    // Roots. A new root goes to the scene being built while one loads, else the active one.
    void AddRoot(GameObject* object);
    void MoveToPersistent(GameObject* root);
    void RemoveRoot(GameObject* object);
    void Reparented(GameObject* object, Transform* oldParent);
    // Every root of every scene, persistent first, as they stand now.
    std::vector<GameObject*> AllRoots() const;

  private:
    struct Record {
        int handle = 0;
        std::string name;
        bool loaded = false;
        std::vector<GameObject*> roots;
    };
    struct PendingLoad {
        int handle;
        std::int64_t askedInFrame;
    };

    Record* Find(int handle);
    const Record* Find(int handle) const;
    void AddRootTo(GameObject* object, int handle);
    void CompleteLoad(int handle);
    void CompleteUnload(int handle);

    Engine& engine_;
    std::map<std::string, SceneManager::Builder> builders_;
    std::vector<Record> scenes_;  // load order, persistent scene first
    std::vector<PendingLoad> pendingLoads_;
    std::vector<int> pendingUnloads_;
    std::vector<int> unloading_;
    int nextHandle_ = 1;
    int active_ = 0;
    int persistent_ = 0;
    int building_ = 0;
    Event<Scene, LoadSceneMode> loaded_;
    Event<Scene> unloaded_;
};

}  // namespace engine
