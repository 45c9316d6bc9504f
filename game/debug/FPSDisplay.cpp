#include "game/debug/FPSDisplay.h"

#include <iterator>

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
    if (!shown) return;
    // Made every frame, so into a kept buffer rather than a new string.
    label_.clear();
    AppendText(label_);
    engine::GUI::Label(rect, label_, style);
}

std::string FPSDisplay::text() const {
    std::string text;
    AppendText(text);
    return text;
}

void FPSDisplay::AppendText(std::string& out) const {
    const float msec = deltaTime * 1000.0f;
    // Before the first frame is measured there is no rate to show, rather than an infinite one.
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    fmt::format_to(std::back_inserter(out), "{:.1f} ms ({:.0f} fps)", msec, fps);
}
