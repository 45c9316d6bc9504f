#include "engine/ui/UIState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISubsystem.h"

namespace engine::ui {
namespace {

// Every active object of every enabled root canvas, bottom canvas first.
std::vector<UIElement> AllElements() {
    std::vector<UIElement> elements;
    if (UISubsystem* ui = UISubsystem::Find()) {
        for (const Canvas* canvas : ui->canvasesInDrawOrder())
            LayOutCanvas(*canvas, elements);
    }
    return elements;
}

bool Visible(const UIElement& e) {
    return !e.placement.zeroScale() && e.groups.alpha > 0;
}

}  // namespace

std::vector<VisibleText> VisibleTexts() {
    std::vector<VisibleText> texts;
    for (const UIElement& e : AllElements()) {
        if (!Visible(e)) continue;
        for (const Text* text : e.gameObject->GetComponents<Text>()) {
            if (text->enabled()) texts.push_back({e.gameObject->name(), text->text()});
        }
    }
    return texts;
}

std::vector<VisibleButton> VisibleButtons() {
    std::vector<VisibleButton> buttons;
    for (const UIElement& e : AllElements()) {
        if (!Visible(e)) continue;
        for (Button* button : e.gameObject->GetComponents<Button>())
            buttons.push_back({e.gameObject->name(), button->IsInteractable(), button});
    }
    return buttons;
}

Button* FindButtonToClick(const std::string& name) {
    Button* found = nullptr;
    for (const UIElement& e : AllElements()) {
        if (e.gameObject->name() != name) continue;
        for (Button* button : e.gameObject->GetComponents<Button>()) {
            if (button->IsInteractable()) found = button;
        }
    }
    return found;
}

Vector2 ScreenCenter(const Component& component) {
    return PlacementOf(*component.transform()).screenRect().center();
}

}  // namespace engine::ui
