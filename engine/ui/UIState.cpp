/*
 * Answers what the interface shows and which button a name refers to, by laying out the enabled
 * root canvases afresh for each question. AllElements fills the subsystem's shared buffers, and
 * the queries walk the result in draw order. A new walk overwrites the elements of the last one,
 * so a query must not start another inside its loop. ScreenCenter works apart from this, from a
 * single object's placement.
 */
#include "engine/ui/UIState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISubsystem.h"

namespace engine::ui {
namespace {

// Every active object of every enabled root canvas, bottom canvas first, in the interface's
// own buffer.
const std::vector<UIElement>& AllElements() {
    // Callers get a reference, so the case without an interface needs an empty list that outlives
    // the call.
    static const std::vector<UIElement> none;
    UISubsystem* ui = UISubsystem::Find();
    if (!ui) return none;
    std::vector<Canvas*>& canvases = ui->canvasScratch();
    std::vector<UIElement>& elements = ui->elementScratch();
    ui->CanvasesInDrawOrder(canvases);
    elements.clear();
    for (const Canvas* canvas : canvases)
        LayOutCanvas(*canvas, elements);
    return elements;
}

template <class F>
void ForEachButton(const GameObject& object, F&& call) {
    for (const auto& component : object.components()) {
        if (Button* button = TypeMatch<Button>(component.get()); button && button->alive()) {
            call(button);
        }
    }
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
    VisibleButtons(buttons);
    return buttons;
}

void VisibleButtons(std::vector<VisibleButton>& out) {
    std::size_t count = 0;
    for (const UIElement& e : AllElements()) {
        if (!Visible(e)) continue;
        ForEachButton(*e.gameObject, [&](Button* button) {
            // Elements already in out are overwritten before new ones are added, so their strings
            // can keep their memory; with 5 in out and 3 buttons found, the final resize drops 2.
            if (count == out.size()) out.emplace_back();
            VisibleButton& shown = out[count++];
            shown.name.assign(e.gameObject->name());
            shown.interactable = button->IsInteractable();
            shown.button = button;
        });
    }
    out.resize(count);
}

Button* FindButtonToClick(const std::string& name) {
    Button* found = nullptr;
    for (const UIElement& e : AllElements()) {
        if (e.gameObject->name() != name) continue;
        ForEachButton(*e.gameObject, [&](Button* button) {
            // A later match replaces an earlier one, so the button drawn last wins.
            if (button->IsInteractable()) found = button;
        });
    }
    return found;
}

Vector2 ScreenCenter(const Component& component) {
    return PlacementOf(*component.transform()).screenRect().center();
}

}  // namespace engine::ui
