/*
 * Holds what a game offers to automation: events, raise listeners, state sections and debug
 * members. Each event's observer feeds Dispatch, which passes a raise on to the listeners.
 * Registering a name again replaces the earlier entry in its place.
 */
#include "engine/automation/Registry.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine::automation {

Registry& Registry::Of(Engine& engine) {
    return engine.Subsystem<Registry>();
}

Registry::~Registry() {
    // The events outlive the run; their observers must not call into a registry that is gone.
    for (EventBinding& e : events_) {
        // An empty function takes the observer off the event.
        if (e.watch) e.watch({});
    }
}

void Registry::AddEvent(EventBinding binding) {
    auto same = std::find_if(events_.begin(), events_.end(),
                             [&](const EventBinding& e) { return e.name == binding.name; });
    std::size_t index = static_cast<std::size_t>(same - events_.begin());
    if (same == events_.end()) {
        events_.push_back(std::move(binding));
    } else {
        // The old binding's observer is detached before the binding is overwritten, or the old
        // event would go on reporting under this index.
        if (same->watch) same->watch({});
        *same = std::move(binding);
    }
    if (events_[index].watch) {
        // Captures the index, not a pointer, because events_ may move its elements as it grows;
        // entries are not erased, so the index stays right.
        events_[index].watch([this, index](const ArgumentsFn& args) { Dispatch(index, args); });
    }
}

// The pointer is into events_, so a later AddEvent can invalidate it; copy what must outlast that.
const EventBinding* Registry::FindEvent(std::string_view name) const {
    for (const EventBinding& e : events_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

int Registry::AddRaiseListener(RaiseListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Ids count up and are not reused, so a stale id cannot remove a newer listener.
    return nextListener_++;
}

void Registry::RemoveRaiseListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Registry::Dispatch(std::size_t event, const ArgumentsFn& args) {
    if (listeners_.empty()) return;
    // A listener may come or go while a raise it caused is reported.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(events_[event].name, args);
}

void Registry::SetStateSection(std::string key, std::function<Json()> provider) {
    for (StateSection& s : sections_) {
        if (s.key == key) {
            s.provider = std::move(provider);
            return;
        }
    }
    sections_.push_back({std::move(key), std::move(provider)});
}

void Registry::AddDebugMember(DebugMember member) {
    for (DebugMember& m : debugMembers_) {
        if (m.name == member.name) {
            m = std::move(member);
            return;
        }
    }
    debugMembers_.push_back(std::move(member));
}

const DebugMember* Registry::FindDebugMember(std::string_view name) const {
    for (const DebugMember& m : debugMembers_) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

}  // namespace engine::automation
