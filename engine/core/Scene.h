#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A handle to a scene known to the engine; a default handle is invalid.
class Scene {
  public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(Scene, Scene) = default;

  private:
    int handle_ = 0;
};

}  // namespace engine
