#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// The listeners of a button's click, called in the order they were added.
class ClickEvent {
  public:
    using Listener = Delegate<>;

    void AddListener(Listener listener) { event_ += std::move(listener); }
    // Removes the last listener equal to it (the same method of the same object).
    void RemoveListener(const Listener& listener) { event_ -= listener; }
    void RemoveAllListeners() { event_.Reset(); }
    void Invoke() const { event_(); }
    std::size_t listenerCount() const { return event_.handlerCount(); }

  private:
    Event<> event_;
};

// Fires onClick when the pointer is pressed and released on it (on any raycast target of its
// object or of its children) while it is interactable. A press on it selects it.
class Button : public Behaviour {
  public:
    ClickEvent onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Enabled, on an active object, interactable itself and under no canvas group that is not.
    bool IsInteractable() const;

  private:
    bool interactable_ = true;
};

}  // namespace engine
