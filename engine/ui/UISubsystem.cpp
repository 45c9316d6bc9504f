/*
 * Keeps the canvases, raycasters and event systems registered through Add, and hands the pointer
 * pass before each update to the current event system. The lists hold Refs, which read null once
 * their object is destroyed, so the lookups test each entry before use and Remove sweeps out dead
 * entries along with the one named. Whether a canvas or event system is active is tested at
 * lookup, not when it is added.
 */
#include "engine/ui/UISubsystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // Adding twice leaves one entry at its first place, which matters because the first active
    // event system in the list is the current one.
    if (std::none_of(list.begin(), list.end(),
                     [item](const Ref<T>& r) { return r.get() == item; })) {
        list.emplace_back(item);
    }
}

template <class T>
void RemoveWithTheDead(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

}  // namespace

UISubsystem& UISubsystem::Get() {
    return Engine::Current().Subsystem<UISubsystem>();
}

UISubsystem* UISubsystem::Find() {
    // Unlike Get, this creates no subsystem, so callers have to handle null.
    return Engine::HasCurrent() ? Engine::Current().FindSubsystem<UISubsystem>() : nullptr;
}

void UISubsystem::BeforeUpdate() {
    if (EventSystem* eventSystem = currentEventSystem()) eventSystem->Process();
}

void UISubsystem::Add(Canvas* canvas) {
    AddOnce(canvases_, canvas);
}
void UISubsystem::Remove(Canvas* canvas) {
    RemoveWithTheDead(canvases_, canvas);
}
void UISubsystem::Add(GraphicRaycaster* raycaster) {
    AddOnce(raycasters_, raycaster);
}
void UISubsystem::Remove(GraphicRaycaster* raycaster) {
    RemoveWithTheDead(raycasters_, raycaster);
}
void UISubsystem::Add(EventSystem* eventSystem) {
    AddOnce(eventSystems_, eventSystem);
}
void UISubsystem::Remove(EventSystem* eventSystem) {
    RemoveWithTheDead(eventSystems_, eventSystem);
}

std::vector<Canvas*> UISubsystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(canvases);
    return canvases;
}

void UISubsystem::CanvasesInDrawOrder(std::vector<Canvas*>& canvases) const {
    canvases.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        if (Canvas* canvas = ref.get();
            canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        // std::sort does not keep the order of equals, so the instance ID settles ties: sorting
        // orders 0, 5, 0 with IDs 30, 10, 20 come out as IDs 20, 30, 10.
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

EventSystem* UISubsystem::currentEventSystem() const {
    for (const Ref<EventSystem>& ref : eventSystems_) {
        if (EventSystem* eventSystem = ref.get();
            eventSystem && eventSystem->isActiveAndEnabled()) {
            return eventSystem;
        }
    }
    return nullptr;
}

}  // namespace engine
