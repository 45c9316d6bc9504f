/*
 * Drives the user's fighter by injecting pointer events, at most one at the end of each frame. A
 * press made in one frame is remembered and let go in the next, so a decision is taken only when
 * nothing is held. The decision looks first for a menu button among those on screen and, failing
 * that and only while play is live, for a tap that steers the fighter. Both end in the same press
 * routine, which also starts the tap interval.
 */
#include "game/app/AutoplayBot.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIState.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/core/GameEvents.h"

namespace hopbrawl {
namespace {

// The chest before the claim: opening it does not stop the claim, while the claim fades the
// chest away.
const char* const kButtonsToPress[] = {"Chest", "Claim", "Restart", "Play"};
const char* const kSpecialButton = "Special";

std::optional<engine::Vector2> Find(const std::vector<engine::ui::VisibleButton>& shown,
                                    const std::string& name) {
    // The name must match exactly, and a button that is not interactable is skipped, so a later
    // one of the same name can still be found.
    for (const engine::ui::VisibleButton& b : shown) {
        if (b.name == name && b.interactable && b.button) {
            return engine::ui::ScreenCenter(*b.button);
        }
    }
    return std::nullopt;
}

// Only the half of the screen matters: at 1000 by 600, -1 gives (250, 300), while 1 or 0 gives
// (750, 300).
engine::Vector2 TapAt(int direction) {
    const engine::ScreenSize screen = engine::Engine::Current().platform().screen();
    return {static_cast<float>(screen.width) * (direction < 0 ? 0.25f : 0.75f),
            static_cast<float>(screen.height) * 0.5f};
}

int Toward(float from, float to) {
    return to < from ? -1 : 1;
}

}  // namespace

AutoplayBot& AutoplayBot::Of(engine::Engine& engine) {
    return engine.Subsystem<AutoplayBot>();
}

void AutoplayBot::SetEnabled(bool on) {
    enabled_ = on;
}

void AutoplayBot::EndOfFrame() {
    engine::Platform& platform = engine::Engine::Current().platform();
    // This comes before the enabled check so that switching the bot off in mid-press still
    // releases the pointer.
    if (held_) {
        platform.Inject({engine::PointerAction::Release, held_->x, held_->y});
        held_.reset();
        return;
    }
    if (!enabled_) return;
    // One look at the interface a frame: laying it out is most of what the bot costs.
    engine::ui::VisibleButtons(shown_);
    const std::vector<engine::ui::VisibleButton>& shown = shown_;
    std::optional<engine::Vector2> target = ButtonToPress(shown);
    if (!target && !CleanProject::GameEvents::cantPlay()) target = TapToPlay(shown);
    if (target) Press(*target);
}

std::optional<engine::Vector2> AutoplayBot::ButtonToPress(
    const std::vector<engine::ui::VisibleButton>& shown) {
    // Names form the outer loop, so their order decides, not the order of buttons on screen.
    for (const char* name : kButtonsToPress) {
        if (auto at = Find(shown, name)) return at;
    }
    return std::nullopt;
}

std::optional<engine::Vector2> AutoplayBot::TapToPlay(
    const std::vector<engine::ui::VisibleButton>& shown) {
    // The tiny slack lets a tap through when rounding leaves the elapsed time just under 0.3 s.
    // Menu presses count as taps here too.
    if (engine::Time::time() - lastTap_ < kTapInterval - 1e-9) return std::nullopt;
    // The scene is searched again only when the kept reference is gone or its object inactive.
    if (!players_ || !players_->gameObject()->activeInHierarchy()) {
        players_ = engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
    }
    const CleanProject::PlayerControllerBase* players = players_.get();
    if (!players || !players->_player || !players->_enemy) return std::nullopt;
    const CleanProject::Player& self = *players->_player;
    const CleanProject::Enemy& rival = *players->_enemy;
    if (!self.gameObject()->activeInHierarchy() || !self.rb()) return std::nullopt;

    const engine::Vector3 own = self.transform()->position();
    // At x = 14 and falling, this taps left. It precedes the opponent checks, so recovery works
    // even when the opponent is inactive.
    if (std::fabs(own.x) > kEdge && self.rb()->velocity().y < 0) {
        return TapAt(Toward(own.x, 0));
    }
    if (!rival.gameObject()->activeInHierarchy()) return std::nullopt;
    const engine::Vector3 other = rival.transform()->position();
    // If no usable special button is shown, control falls through to the ordinary dash.
    if (self.specialReady() && engine::Vector3::Distance(own, other) < kSpecialReach) {
        if (auto special = Find(shown, kSpecialButton)) return special;
    }
    if (std::fabs(other.x - own.x) < kReach) return TapAt(Toward(own.x, other.x));
    return std::nullopt;
}

void AutoplayBot::Press(engine::Vector2 at) {
    engine::Engine::Current().platform().Inject({engine::PointerAction::Press, at.x, at.y});
    held_ = at;
    lastTap_ = engine::Time::time();
}

}  // namespace hopbrawl
