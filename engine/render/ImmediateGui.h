#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

struct GUIStyle {
    float fontSize = 24;  // pixels
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
};

// Immediate-mode drawing for OnGUI: what is asked for in this frame's OnGUI pass is drawn over
// the interface at the end of the frame, then forgotten. Rectangles are in pixels from the
// top-left corner of the window, y down, as immediate-mode GUIs lay out. Without a window
// (headless) the calls do nothing.
class ImmediateQueue;
class GUI {
  public:
    static void Label(Rect position, std::string_view text, const GUIStyle& style = {});
    static void Box(Rect position, Color color);
    // Where the calls go: the renderer's queue while a window draws, else nowhere.
    static void DrawInto(ImmediateQueue* queue) { queue_ = queue; }
    static ImmediateQueue* queue() { return queue_; }

  private:
    static ImmediateQueue* queue_;
};

// What the frame's OnGUI asked for, in order.
struct GuiCommand {
    Rect position;  // y down
    std::string text;
    GUIStyle style;
    bool box = false;
};

class ImmediateQueue {
  public:
    void Add(GuiCommand command) { commands_.push_back(std::move(command)); }
    const std::vector<GuiCommand>& commands() const { return commands_; }
    void Clear() { commands_.clear(); }

  private:
    std::vector<GuiCommand> commands_;
};

}  // namespace engine
