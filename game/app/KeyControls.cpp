/*
 * Turns key presses into the pointer presses and releases a finger would produce, and draws the
 * pause screen. BeforeUpdate reads the keys and stores at most one screen point; EndOfFrame
 * injects a press there and, on its next call, the release. The two optional points are the whole
 * state: pending_ waits for its press, held_ for its release. Escape bypasses them and switches
 * the pause directly.
 */
#include "game/app/KeyControls.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/ImmediateGui.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIState.h"
#include "game/core/GameEvents.h"

namespace hopbrawl {
namespace {

using engine::Input;
using engine::Key;

bool AnyDown(std::initializer_list<Key> keys) {
    for (Key k : keys) {
        if (Input::GetKeyDown(k)) return true;
    }
    return false;
}

// The point is the middle of the chosen half: on a 1080x1920 screen (270, 960) for left and (810,
// 960) for right.
engine::Vector2 HalfTap(bool right) {
    return {static_cast<float>(engine::Screen::width()) * (right ? 0.75f : 0.25f),
            static_cast<float>(engine::Screen::height()) * 0.5f};
}

}  // namespace

KeyControls& KeyControls::Of(engine::Engine& engine) {
    return engine.Subsystem<KeyControls>();
}

// Buttons that cannot be pressed are passed over, and the first match in list order wins. Without
// a match the key does nothing.
std::optional<engine::Vector2> KeyControls::ShownConfirmButton() {
    for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons()) {
        if (!b.interactable || !b.button) continue;
        if (b.name == "Play" || b.name == "Claim" || b.name == "Restart") {
            return engine::ui::ScreenCenter(*b.button.get());
        }
    }
    return std::nullopt;
}

// The pause is tested first, so lifting it does not depend on canPlay(); starting one does.
void KeyControls::TogglePause() {
    using CleanProject::GameEvents;
    if (GameEvents::gamePaused) {
        GameEvents::GameUnpaused();
    } else if (GameEvents::canPlay()) {
        GameEvents::GamePaused();
    }
}

void KeyControls::BeforeUpdate() {
    // A failing handler of the pause must not take the frame down with it.
    try {
        if (AnyDown({Key::Left, Key::A})) Tap(HalfTap(false));
        if (AnyDown({Key::Right, Key::D})) Tap(HalfTap(true));
        if (AnyDown({Key::Space, Key::Return, Key::KeypadEnter})) {
            if (const std::optional<engine::Vector2> at = ShownConfirmButton()) Tap(*at);
        }
        if (Input::GetKeyDown(Key::Escape)) TogglePause();
    } catch (const std::exception& e) {
        engine::Debug::LogErrorf("{} in KeyControls.BeforeUpdate", e.what());
    }
}

// A tap that comes too early is dropped, not queued. With Left and Right pressed in the same frame
// the left one wins, because BeforeUpdate asks for it first.
void KeyControls::Tap(engine::Vector2 at) {
    // One tap at a time, like one finger.
    if (!pending_ && !held_) pending_ = at;
}

void KeyControls::Render() {
    if (!CleanProject::GameEvents::gamePaused) return;
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    engine::GUI::Box({0, 0, w, h}, {0.02f, 0.03f, 0.08f, 0.55f});
    engine::GUIStyle title;
    title.fontSize = std::max(24.0f, std::min(w, h) * 0.11f);
    title.alignment = engine::TextAlignment::MiddleCenter;
    engine::GUI::Label({0, h * 0.40f, w, title.fontSize * 1.4f}, "<b>Paused</b>", title);
    engine::GUIStyle hint = title;
    hint.fontSize = title.fontSize * 0.32f;
    hint.color = {1, 1, 1, 0.85f};
    engine::GUI::Label({0, h * 0.40f + title.fontSize * 1.5f, w, hint.fontSize * 1.6f},
                       "Esc or Start to resume", hint);
}

void KeyControls::EndOfFrame() {
    engine::Platform& platform = engine::Engine::Current().platform();
    // Testing held_ first, with an else, puts the press and its release into separate calls, so
    // the game sees the pointer down in between.
    if (held_) {
        platform.Inject({engine::PointerAction::Release, held_->x, held_->y});
        held_.reset();
    } else if (pending_) {
        platform.Inject({engine::PointerAction::Press, pending_->x, pending_->y});
        held_ = pending_;
        pending_.reset();
    }
}

}  // namespace hopbrawl
