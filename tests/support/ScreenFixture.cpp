/*
 * Drives the game through its interface and keeps a log of the events raised on the way. Each
 * subscription appends a name, the game time and an argument to one shared list, which the lookups
 * search in the order of raising. Clicks are aimed at a named button's centre and go in through
 * the platform as pointer input.
 */
#include "tests/support/ScreenFixture.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIState.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/ui/GUIController.h"

namespace testing_support {
namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;

// Handlers hold the log, not the fixture, so a raise during the engine's teardown is harmless.
void Record(engine::Event<>& event, const char* name,
            const std::shared_ptr<std::vector<FlowEvent>>& log) {
    event += [log, name] { log->push_back({name, engine::Time::time(), 0}); };
}

void Record(engine::Event<int>& event, const char* name,
            const std::shared_ptr<std::vector<FlowEvent>>& log) {
    event += [log, name](int arg) { log->push_back({name, engine::Time::time(), arg}); };
}

}  // namespace

ScreenTest::ScreenTest(std::uint32_t seed, engine::ScreenSize screen, int fps)
    : GameTest(seed, screen, fps) {
    // The handlers are added after GameTest has reset the hubs and booted the game, so events
    // raised during boot are not in the log.
    Record(GameEvents::PreloadGame, "PreloadGame", events_);
    Record(GameEvents::GameStart, "GameStart", events_);
    Record(GameEvents::GameRestart, "GameRestart", events_);
    Record(GameEvents::GameOver, "GameOver", events_);
    Record(GameEvents::LoadLevel, "LoadLevel", events_);
    Record(GameEvents::Resume, "Resume", events_);
    Record(GameEvents::EndGameSession, "EndGameSession", events_);
    Record(GameEvents::LevelPassed, "LevelPassed", events_);
    Record(GameplayEvents::ClaimFinalMoney, "ClaimFinalMoney", events_);
    Record(GameplayEvents::CashCollected, "CashCollected", events_);
    Record(GameplayEvents::SelectChar, "SelectChar", events_);
    GameplayEvents::PlayerSpecial += [log = events_](bool ai) {
        log->push_back({"PlayerSpecial", engine::Time::time(), ai ? 1 : 0});
    };
}

ScreenTest::~ScreenTest() = default;

CleanProject::GUIController& ScreenTest::gui() const {
    auto* found = engine::FindObjectOfType<CleanProject::GUIController>();
    if (!found) throw std::logic_error("the interface scene has no GUIController");
    return *found;
}

std::string ScreenTest::ActiveScreen() const {
    const CleanProject::UIScreen* screen = gui().activeScreen();
    if (!screen) return {};
    const std::string dotted = engine::DottedTypeName(typeid(*screen));
    // Keeps what follows the last dot: "A.B" gives "B". With no dot, npos + 1 wraps to 0 and the
    // whole name stays.
    return dotted.substr(dotted.rfind('.') + 1);
}

bool ScreenTest::Click(const std::string& name) {
    engine::Button* button = engine::ui::FindButtonToClick(name);
    // No frame runs when there is no such button; a click that is made takes two, one for each
    // half.
    if (!button) return false;
    const engine::Vector2 at = engine::ui::ScreenCenter(*button);
    platform().Inject({engine::PointerAction::Press, at.x, at.y});
    Frames(1);
    platform().Inject({engine::PointerAction::Release, at.x, at.y});
    Frames(1);
    return true;
}

bool ScreenTest::Clickable(const std::string& name) const {
    // A disabled button does not end the search, since another of the same name may be usable.
    for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons()) {
        if (b.name == name && b.interactable) return true;
    }
    return false;
}

std::optional<std::string> ScreenTest::Label(const std::string& name) const {
    std::optional<std::string> found;
    for (const engine::ui::VisibleText& t : engine::ui::VisibleTexts()) {
        // No early exit: of several texts with this name the last one listed wins.
        if (t.name == name) found = t.text;
    }
    return found;
}

bool ScreenTest::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double until = engine().time().time + maxSeconds;
    while (!condition()) {
        // The condition is tested first, so one that already holds costs no frame, and one met on
        // the last frame still counts. The limit is in game time.
        if (engine().time().time > until) return false;
        Frames(1);
    }
    return true;
}

std::vector<std::string> ScreenTest::EventNames() const {
    std::vector<std::string> names;
    for (const FlowEvent& e : *events_)
        names.push_back(e.name);
    return names;
}

std::optional<FlowEvent> ScreenTest::First(const std::string& name, double from) const {
    for (const FlowEvent& e : *events_) {
        // The slack lets an event raised at exactly that time pass despite rounding.
        if (e.name == name && e.time >= from - 1e-9) return e;
    }
    return std::nullopt;
}

}  // namespace testing_support
