/*
 * Passes creation, activation and attachment on to the current Engine, and keeps the scene handle
 * the same throughout a subtree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
    // only activeSelf_, and PropagateActive returns without waking anything.
    Engine::Current().objects_.PropagateActive(
        this, !parent || parent->gameObject()->activeInHierarchy());
}

Scene GameObject::scene() const {
    return Scene(sceneHandle_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Engine::Current().objects_.Attach(this, std::move(component));
}

void GameObject::SetSceneRecursive(int sceneHandle) {
    sceneHandle_ = sceneHandle;
    for (Transform* child : transform_->children())
        child->gameObject()->SetSceneRecursive(sceneHandle);
}

}  // namespace engine
