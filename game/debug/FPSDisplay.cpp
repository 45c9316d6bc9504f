#include "game/debug/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// Each frame moves the average a tenth of the way to the newest step.
constexpr float kSmoothing = 0.1f;

}  // namespace

void FPSDisplay::Awake() {
    w = engine::Screen::width();
    h = engine::Screen::height();
    style.alignment = engine::TextAlignment::UpperLeft;
    style.fontSize = static_cast<float>(h * 2 / 100);
    style.color = {1, 1, 1, 1};
    style.richText = false;
    rect = {0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
}

void FPSDisplay::Update() {
    deltaTime += (static_cast<float>(engine::Time::unscaledDeltaTime()) - deltaTime) * kSmoothing;
}

void FPSDisplay::OnGUI() {
    if (shown) engine::GUI::Label(rect, text(), style);
}

std::string FPSDisplay::text() const {
    const float msec = deltaTime * 1000.0f;
    // Before the first frame is measured there is no rate to show, rather than an infinite one.
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", msec, fps);
}
