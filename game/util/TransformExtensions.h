#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace NorboExtension::Transforms {

// Per-axis edits of scene-object positions, resets and child removal.
class Extensions {
  public:
    static void ResetGlobal(engine::Transform* tr, bool pos, bool rot, bool scale);
    static void ResetLocal(engine::Transform* tr, bool pos, bool rot, bool scale);
    static void SetWorldX(engine::Transform* tr, float x);
    static void SetWorldY(engine::Transform* tr, float y);
    static void SetWorldZ(engine::Transform* tr, float z);
    static void SetLocalX(engine::Transform* tr, float x);
    static void SetLocalY(engine::Transform* tr, float y);
    static void SetLocalZ(engine::Transform* tr, float z);
    // Destroys the children from the last down to index startFrom; at once when editor is true.
    static void RemoveChilds(engine::Transform* tr, int startFrom, bool editor);
};

}  // namespace NorboExtension::Transforms

namespace NorboExtension::SceneObjects {

class Extensions {
  public:
    // Calls handler with go's component of type T, if it has one.
    template <class T, class Handler>
    static void HandleCompnent(engine::GameObject* go, Handler&& handler) {
        if (!go) return;
        if (T* component = go->GetComponent<T>()) {
            if constexpr (requires { static_cast<bool>(handler); }) {
                if (!handler) return;
            }
            handler(component);
        }
    }
};

}  // namespace NorboExtension::SceneObjects
