#include "engine/debugpanel/DebugPanel.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include <imgui.h>

#include "engine/debugpanel/DebugOptionsRegistry.h"

namespace engine {

DebugPanel* DebugPanel::inWindow_ = nullptr;
namespace {

constexpr float kMargin = 8;
constexpr float kMaxWidth = 400;
constexpr const char* kTitle = "Debug options";
// The clock of a layout pass run again within the same frame.
constexpr double kSettleSeconds = 1e-4;

// Where a stepper lands from value v: one step on, kept to the option's range (an integer
// option without one to the int range). Worked in double and rounded once, so 0.3 + 0.3
// gives the float nearest to 0.6.
DebugValue Stepped(const DebugOption& o, const DebugValue& v, int direction) {
    const double lo = o.min.value_or(o.kind == DebugOptionKind::Integer ? INT_MIN : -FLT_MAX);
    const double hi = o.max.value_or(o.kind == DebugOptionKind::Integer ? INT_MAX : FLT_MAX);
    if (o.kind == DebugOptionKind::Integer) {
        const double next = static_cast<double>(std::get<int>(v)) + direction * o.step;
        return static_cast<int>(std::clamp(next, lo, hi));
    }
    const double next = static_cast<double>(std::get<float>(v)) + direction * o.step;
    return static_cast<float>(std::clamp(next, lo, hi));
}

}  // namespace

DebugPanel::DebugPanel() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // The panel keeps nothing between runs, and writes no file beside the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.92f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::SetCurrentContext(previous ? previous : context_);
}

DebugPanel::~DebugPanel() {
    ImGui::DestroyContext(context_);
}

Rect DebugPanel::Corner(ScreenSize screen) {
    // About a thumb's width on a phone held upright.
    const float side = static_cast<float>(std::min(screen.width, screen.height) * 12 / 100);
    return {0, static_cast<float>(screen.height) - side, side, side};
}

void DebugPanel::Feed(const PointerEvent& e) {
    mouseX_ = e.x;
    mouseY_ = e.y;
    if (e.action == PointerAction::Press) mouseDown_ = true;
    if (e.action == PointerAction::Release) mouseDown_ = false;
}

void DebugPanel::FeedQueued() {
    // At most one press or release a frame: ImGui takes a click from the button's state at each
    // frame, so a press and its release in one frame would be no click at all.
    bool changed = false;
    while (!queued_.empty()) {
        const PointerEvent& e = queued_.front();
        if (e.action != PointerAction::Move) {
            if (changed) break;
            changed = true;
        }
        Feed(e);
        queued_.pop_front();
    }
}

std::vector<PointerEvent> DebugPanel::Route(const std::vector<PointerEvent>& events, double now,
                                            ScreenSize screen) {
    std::vector<PointerEvent> game;
    for (const PointerEvent& e : events) {
        const Vector2 at{e.x, e.y};
        switch (e.action) {
            case PointerAction::Press:
                gesture_ = Gesture{open_ && rect_.Contains(at), Corner(screen).Contains(at), now};
                break;
            case PointerAction::Move:
                if (gesture_ && !Corner(screen).Contains(at)) gesture_->inCorner = false;
                break;
            case PointerAction::Release:
                break;
        }
        if (gesture_ && gesture_->panel) {
            queued_.push_back(e);
        } else {
            game.push_back(e);
            // The panel still follows where the pointer is, for its hover highlights.
            if (queued_.empty()) {
                mouseX_ = e.x;
                mouseY_ = e.y;
            }
        }
        if (e.action == PointerAction::Release) gesture_.reset();
    }
    FeedQueued();
    if (gesture_ && gesture_->inCorner && !gesture_->toggled &&
        now - gesture_->since >= kCornerHoldSeconds) {
        gesture_->toggled = true;
        Toggle();
    }
    return game;
}

void DebugPanel::Build(DebugOptionsRegistry& registry, ScreenSize screen, double deltaTime,
                       const std::function<void()>& beforeNewFrame) {
    built_ = false;
    controls_.clear();
    if (!open_) {
        rect_ = {};
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (beforeNewFrame) beforeNewFrame();
    // A window takes the size of new content (a section just opened) only in its next frame,
    // and takes presses by the size it had then. Laid out again at once, the panel is never
    // drawn, or pressed, at a size that is not its content's. Nothing is pressed twice: the
    // second pass sees no change of the button.
    const bool settled = LayOut(registry, screen, deltaTime > 0 ? deltaTime : 1.0 / 60);
    if (!settled && open_) LayOut(registry, screen, kSettleSeconds);
    built_ = true;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

bool DebugPanel::LayOut(DebugOptionsRegistry& registry, ScreenSize screen, double deltaTime) {
    controls_.clear();
    ImGuiIO& io = ImGui::GetIO();
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    io.DisplaySize = ImVec2(w, h);
    // The screen is measured in the frame's own pixels already.
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = static_cast<float>(deltaTime);
    io.MousePos = mouseX_ < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouseX_, h - mouseY_);
    io.MouseDown[0] = mouseDown_;
    io.MouseWheel = std::exchange(wheel_, 0.0f);
    ImGui::NewFrame();

    // On the right, so the top-left corner and the frame-rate readout stay in sight; however
    // narrow the window, the corner that closes the panel by touch stays uncovered.
    const float width = std::max(1.0f, std::min(kMaxWidth, w - 2 * kMargin - Corner(screen).width));
    const float maxHeight = std::max(1.0f, h - 2 * kMargin);
    ImGui::SetNextWindowPos(ImVec2(w - width - kMargin, kMargin));
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, maxHeight));
    bool keepOpen = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin(kTitle, &keepOpen, flags)) BuildContainerOptions(registry, screen);
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    const ImGuiStyle& style = ImGui::GetStyle();
    const float contentHeight =
        ImGui::GetCursorScreenPos().y - style.ItemSpacing.y + style.WindowPadding.y - pos.y;
    rect_ = {pos.x, h - pos.y - size.y, size.x, size.y};
    ImGui::End();
    ImGui::Render();
    if (!keepOpen) open_ = false;
    return std::abs(std::min(contentHeight, maxHeight) - size.y) < 1;
}

void DebugPanel::Set(std::size_t container, const DebugOption& option, const DebugValue& value) {
    if (onUse_) onUse_(container, option, &value);
    option.set(value);
}

void DebugPanel::Press(std::size_t container, const DebugOption& option) {
    if (onUse_) onUse_(container, option, nullptr);
    option.press();
}

void DebugPanel::BuildContainerOptions(DebugOptionsRegistry& registry, ScreenSize screen) {
    for (std::size_t c = 0; c < registry.containers().size(); ++c) {
        IDebugOptionsContainer* container = registry.containers()[c];
        ImGui::PushID(container);
        for (const std::string& category : DebugCategories(*container)) {
            const bool expanded = ImGui::CollapsingHeader(category.c_str());
            Remember("#" + category, screen);
            if (!expanded) continue;
            for (const DebugOption& o : container->debugOptions()) {
                if (o.category != category) continue;
                ImGui::PushID(o.member.c_str());
                switch (o.kind) {
                    case DebugOptionKind::Toggle: {
                        bool value = std::get<bool>(o.get());
                        if (ImGui::Checkbox(o.label().c_str(), &value)) Set(c, o, value);
                        Remember(o.member, screen);
                        break;
                    }
                    case DebugOptionKind::Integer:
                    case DebugOptionKind::Number: {
                        const DebugValue value = o.get();
                        if (ImGui::Button("-")) Set(c, o, Stepped(o, value, -1));
                        Remember(o.member + "-", screen);
                        ImGui::SameLine();
                        if (ImGui::Button("+")) Set(c, o, Stepped(o, value, +1));
                        Remember(o.member + "+", screen);
                        ImGui::SameLine();
                        ImGui::Text("%s  %s", DebugValueText(o.get()).c_str(), o.label().c_str());
                        Remember(o.member, screen);
                        break;
                    }
                    case DebugOptionKind::Button:
                        if (ImGui::Button(o.label().c_str())) Press(c, o);
                        Remember(o.member, screen);
                        break;
                }
                ImGui::PopID();
            }
        }
        ImGui::PopID();
    }
}

void DebugPanel::Remember(const std::string& member, ScreenSize screen) {
    const ImVec2 a = ImGui::GetItemRectMin();
    const ImVec2 b = ImGui::GetItemRectMax();
    const float h = static_cast<float>(screen.height);
    controls_[member] = Rect::MinMax(a.x, h - b.y, b.x, h - a.y);
}

ImDrawData* DebugPanel::drawData() const {
    if (!built_) return nullptr;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImDrawData* data = ImGui::GetDrawData();
    ImGui::SetCurrentContext(previous);
    return data;
}

}  // namespace engine
