/*
 * Makes the pieces that the screen templates are put together from. A template starts with
 * ScreenRoot, which returns the layout to use as parent, and then adds elements that create an
 * object, place it through Placed and return the component for further settings. Buttons get their
 * captions from Label, and so does the countdown. Pictures and labels let the pointer through, so
 * a press on a button's caption still reaches the button.
 */
#include "scenes/ScreenWidgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIScreen.h"

namespace scenes::widgets {

using engine::GameObject;

// Both anchors are the same point, so the element does not stretch with its parent and the size
// delta is its full size.
engine::RectTransform* Placed(GameObject* object, const Place& place) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(place.anchor, place.anchor);
    // With no pivot given, a chip anchored at the top right (1, 1) with position (-40, -40) has
    // its own top-right corner 40 units in from both edges.
    rect->SetPivot(place.pivot.value_or(place.anchor));
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

// The anchors span the parent from left to right, so a width delta of 0 means the full width.
// Vertically they coincide at the middle, so height is the real height and y counts from there.
engine::RectTransform* Band(GameObject* object, float y, float height) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rect->SetSizeDelta({0, height});
    rect->SetAnchoredPosition({0, y});
    return rect;
}

GameObject* Node(const std::string& name, engine::Transform* parent) {
    return GameObject::Create(name, parent);
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, const Place& place,
                       engine::Color color) {
    GameObject* object = GameObject::Create(name, parent);
    Placed(object, place);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    // Decoration lets the pointer through; only buttons take it.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const Place& place,
                    const std::string& text, int fontSize, engine::Color color) {
    GameObject* object = GameObject::Create(name, parent);
    Placed(object, place);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* ActionButton(const std::string& name, engine::Transform* parent, const Place& place,
                             engine::Color color, const std::string& caption, int fontSize) {
    GameObject* object = GameObject::Create(name, parent);
    Placed(object, place);
    // Added directly and not through Picture, which would turn off the raycast target and leave
    // the button nothing to catch a press with.
    object->AddComponent<engine::Image>()->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    // An empty caption creates no label object, which suits buttons such as Play and Chest that
    // are given children of their own.
    if (!caption.empty()) {
        Label(name + "Label", object->transform(), {anchor::kCenter, {}, place.size, {}}, caption,
              fontSize);
    }
    return button;
}

// Only the content is made inactive; the root stays active, with its canvas, scaler and raycaster
// disabled one by one. Showing the screen therefore means turning on all four.
engine::Transform* ScreenRoot(GameObject& root, CleanProject::UIScreen& screen) {
    screen._canvas = root.AddComponent<engine::Canvas>();
    screen._canvasScaler = root.AddComponent<engine::CanvasScaler>();
    screen._raycaster = root.AddComponent<engine::GraphicRaycaster>();
    GameObject* content = Node("Content", root.transform());
    screen._contentRoot = content;
    // Every screen stays out of sight until the manager shows it: the result screen is loaded
    // at a level's start and shown at its end.
    screen._canvas->SetEnabled(false);
    screen._canvasScaler->SetEnabled(false);
    screen._raycaster->SetEnabled(false);
    content->SetActive(false);
    // What the debug switch for the interface hides when the screen is shown; the content
    // root itself is the screen's own to switch.
    GameObject* layout = Node("Layout", content->transform());
    // Replaces the whole list, so the layout is its one entry; anything a template hangs elsewhere
    // under the content is not covered by the switch.
    screen._uiToDisable = {layout};
    return layout->transform();
}

// Starts with empty text, so nothing shows until a digit is set. It covers 10 down to -310 around
// the parent's middle.
engine::Text* CountdownLabel(engine::Transform* parent) {
    return Label("Timer", parent, {anchor::kCenter, {0, -150}, {600, 320}, {}}, "",
                 Look::kCountdownSize, Look::kGold);
}

}  // namespace scenes::widgets
