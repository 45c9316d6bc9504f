/*
 * Turns label and box calls into commands appended to the current queue, and drops them while no
 * queue is set.
 */
#include "engine/render/ImmediateGui.h"

namespace engine {

ImmediateQueue* GUI::queue_ = nullptr;

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
    if (queue_) queue_->Add({position, std::string(text), style, false});
}

void GUI::Box(Rect position, Color color) {
    GUIStyle style;
    style.color = color;
    if (queue_) queue_->Add({position, {}, style, true});
}

}  // namespace engine
