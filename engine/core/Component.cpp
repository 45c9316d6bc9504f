/*
 * Component's accessors forward to the owning game object, so they need an attached component.
 * Behaviour's switch and its starting and stopping of routines by host go through the current
 * engine, so they need a running one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return alive() && gameObject_->activeInHierarchy() && enabledSelf();
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the lifecycle. The flag changes before the
    // notification, so enabledSelf() already answers with the new state there.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Current().objects_.OnBehaviourEnabledChanged(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Behaviour::StopAllCoroutines() {
    Engine::Current().StopRoutinesOf(this);
}

}  // namespace engine
