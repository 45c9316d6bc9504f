#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISubsystem.h"

namespace engine {
namespace {

// The button a pointer event on this object goes to: the nearest enabled one on it or above.
Button* ButtonFor(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            auto* button = TypeMatch<Button>(component.get());
            if (button && button->isActiveAndEnabled()) return button;
        }
    }
    return nullptr;
}

// Stable, and with no buffer of its own (std::stable_sort takes one from the heap): a pointer
// is over a few graphics at a time.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    UISubsystem* ui = UISubsystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    if (UISubsystem* ui = UISubsystem::Find()) {
        for (const Ref<GraphicRaycaster>& raycaster : ui->raycasters()) {
            if (raycaster) raycaster->Raycast(screenPoint, results);
        }
    }
    // Reversed first, so that among graphics of one object the one added last, which is drawn
    // last, comes first after the stable sort.
    std::reverse(results.begin(), results.end());
    InsertionSort(results, [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvas != b.canvas) return a.canvas->GetInstanceID() > b.canvas->GetInstanceID();
        return a.depth > b.depth;
    });
}

void EventSystem::Process() {
    const InputState& input = Engine::Current().input();
    // What is under a pointer that has not moved is what was under it: laying the interface out
    // again is the costliest part of a frame without a click.
    if (!input.changedThisFrame) return;
    RaycastAll({input.x, input.y}, hits_);
    GameObject* over = hits_.empty() ? nullptr : hits_.front().gameObject;
    hovered_ = over;
    Button* target = ButtonFor(over);
    // A press and its release can arrive in the same frame; they are taken in that order.
    if (input.pressedThisFrame) Press(target);
    if (input.releasedThisFrame) Release(target);
}

void EventSystem::Press(Button* target) {
    GameObject* targetObject = target ? target->gameObject() : nullptr;
    if (selected_.get() != targetObject) selected_ = nullptr;
    if (target && target->IsInteractable()) selected_ = targetObject;
    pressed_ = target;
}

void EventSystem::Release(Button* target) {
    Button* pressed = pressed_.get();
    pressed_ = nullptr;
    if (!pressed || pressed != target || !pressed->IsInteractable()) return;
    // Listeners may destroy the button; what the error line needs is taken first.
    const std::string type = DottedTypeName(typeid(*pressed));
    const std::string object = pressed->name();
    try {
        pressed->onClick.Invoke();
    } catch (const std::exception& e) {
        Debug::LogErrorf("{} in {}.onClick on '{}': {}", DottedTypeName(typeid(e)), type, object,
                         e.what());
    }
}

void EventSystem::OnEnable() {
    UISubsystem::Get().Add(this);
}

void EventSystem::OnDisable() {
    if (UISubsystem* ui = UISubsystem::Find()) ui->Remove(this);
}

}  // namespace engine
