#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/debugpanel/DebugOption.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Rect.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {

class DebugOptionsRegistry;

// The debug options panel over the game: every registered container's options, a collapsing
// section per category in the order the categories first occur, a checkbox per on/off option,
// a stepper per number option (kept to its range, moved by its step) and a button per
// operation. Values are read through the options' getters every frame, so a change made by a
// script or an event shows at once.
//
// The panel sees the same pointer stream as the game. While it is open, a gesture that starts
// on it belongs to it alone: the game sees neither the press nor its release. A press held for
// 1.5 s in the top-left corner opens or closes it; that press still reaches the game.
//
// This part knows nothing of a window or a GPU: it turns pointer changes into the panel's
// widgets and the widgets into draw data, which a renderer draws. Rectangles are in pointer
// coordinates (pixels, origin bottom-left, y up).
class DebugPanel {
  public:
    static constexpr double kCornerHoldSeconds = 1.5;

    DebugPanel();
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    bool open() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    void Toggle() { open_ = !open_; }
    // A mouse wheel's turn, in lines (up positive); it scrolls the panel when over it.
    void Scroll(float lines) { wheel_ += lines; }

    // This frame's pointer changes, oldest first, at unscaled time `now`: they go to the panel,
    // and those that are not the panel's are returned for the game.
    std::vector<PointerEvent> Route(const std::vector<PointerEvent>& events, double now,
                                    ScreenSize screen);
    // Lays the panel out and runs its widgets; their effects happen here. Nothing when closed.
    // `beforeNewFrame` lets a window's backends take their turn first; the screen's size and
    // the pointer given to Route win over what they set.
    void Build(DebugOptionsRegistry& registry, ScreenSize screen, double deltaTime,
               const std::function<void()>& beforeNewFrame = {});
    // Hears every use of a control as it acts: the container's place in the registry, the
    // option, and the value set (none for a button). A recording keeps them.
    using UseListener =
        std::function<void(std::size_t container, const DebugOption& option, const DebugValue*)>;
    void SetUseListener(UseListener listener) { onUse_ = std::move(listener); }
    // What Build made, for a renderer; null when there is nothing to draw.
    ImDrawData* drawData() const;
    ImGuiContext* context() const { return context_; }

    // The last frame's window; empty while closed.
    Rect rect() const { return open_ ? rect_ : Rect{}; }
    // Where each control was drawn in the last frame: an option's by its member, a stepper's
    // buttons as member + "-" and member + "+", a section's header as "#" + category.
    const std::map<std::string, Rect>& controls() const { return controls_; }
    // The square in the top-left corner that opens the panel when held.
    static Rect Corner(ScreenSize screen);

    // The panel a window shows; null without a window. The window's panel says where it is.
    static DebugPanel* InWindow() { return inWindow_; }
    static void SetInWindow(DebugPanel* panel) { inWindow_ = panel; }

  private:
    static DebugPanel* inWindow_;
    void Set(std::size_t container, const DebugOption& option, const DebugValue& value);
    void Press(std::size_t container, const DebugOption& option);
    struct Gesture {
        bool panel = false;  // started on the open panel
        bool inCorner = false;
        double since = 0;
        bool toggled = false;
    };
    void Feed(const PointerEvent& e);
    void FeedQueued();
    // One pass of ImGui's frame; true when the window already has its content's size.
    bool LayOut(DebugOptionsRegistry& registry, ScreenSize screen, double deltaTime);
    void BuildContainerOptions(DebugOptionsRegistry& registry, ScreenSize screen);
    void Remember(const std::string& member, ScreenSize screen);

    ImGuiContext* context_ = nullptr;
    bool open_ = false;
    bool built_ = false;
    Rect rect_;
    std::map<std::string, Rect> controls_;
    std::optional<Gesture> gesture_;
    // The panel's view of the pointer: where it is and whether its button is down, and the
    // changes of its gestures it has yet to see.
    float mouseX_ = -1, mouseY_ = -1;
    bool mouseDown_ = false;
    float wheel_ = 0;
    std::deque<PointerEvent> queued_;
    UseListener onUse_;
};

}  // namespace engine
