/*
 * Connects the debug options, the frame-rate display and the panel window to the automation
 * registry. The sections are functions that the registry gets by address, so they look up the
 * engine's objects each time they run and keep nothing between calls. Options are taken from the
 * table behind DebugOptions::Current, which serves both for setting values and for reading them
 * back. The panel's bindings wrap a button finder that is already registered, so they depend on
 * the order of registration.
 */
#include "game/debug/DebugAutomation.h"

#include <optional>
#include <utility>

#include "engine/automation/DebugOptionMember.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/debugpanel/DebugPanel.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/FPSDisplay.h"

namespace hopbrawl {
namespace {

using engine::automation::Json;

// Searches the table by exact member name. The reference points into the static table, so it stays
// valid after the call.
const engine::DebugOption& OptionOf(const char* member) {
    for (const engine::DebugOption& o : DebugOptions::Current.debugOptions()) {
        if (o.member == member) return o;
    }
    // A name missing from the table is a mistake in the code, so registration stops here instead
    // of leaving out an alias.
    throw std::logic_error(std::string("no debug option ") + member);
}

// Every static field by its name; each is kept by exactly one option.
Json DebugSection() {
    Json fields = Json::object();
    for (const engine::DebugOption& o : DebugOptions::Current.debugOptions()) {
        // Buttons have an empty field and no getter set, so this test also keeps get() from being
        // called on them.
        if (!o.field.empty()) fields[o.field] = engine::automation::DebugValueJson(o.get());
    }
    return fields;
}

Json FpsSection() {
    const FPSDisplay* display = engine::Engine::Current().FindObjectOfType<FPSDisplay>();
    // Without a display in the scene the section is an empty value, not an object with zeros.
    if (!display) return Json();
    Json fps;
    fps["deltaTime"] = engine::automation::FloatValue(display->deltaTime);
    fps["text"] = display->text();
    return fps;
}

Json RectJson(const engine::Rect& r) {
    return Json::array({r.x, r.y, r.width, r.height});
}

Json PanelSection() {
    const engine::DebugPanel* shown = engine::DebugPanel::InWindow();
    // No panel in a window gives null, which a script can tell apart from a closed panel, where
    // "open" is false.
    if (!shown) return nullptr;
    const engine::DebugPanel& panel = *shown;
    Json controls = Json::object();
    for (const auto& [name, rect] : panel.controls())
        controls[name] = RectJson(rect);
    return {{"open", panel.open()},
            {"rect", RectJson(panel.rect())},
            {"corner",
             RectJson(engine::DebugPanel::Corner(engine::Engine::Current().platform().screen()))},
            {"controls", std::move(controls)}};
}

}  // namespace

// The lambda keeps a copy of the finder registered at this moment, so one installed later is not
// consulted by it.
void RegisterDebugPanelBindings(engine::automation::Registry& registry) {
    registry.SetStateSection("debugPanel", &PanelSection);
    // `click` also finds the open panel's controls, by the names the section shows.
    registry.SetButtonFinder([game = registry.buttonFinder()](
                                 const std::string& name) -> std::optional<engine::Vector2> {
        // An open panel is asked first, so its control wins over a game button of the same name.
        // Closed, its controls are passed over.
        if (const engine::DebugPanel* panel = engine::DebugPanel::InWindow();
            panel && panel->open()) {
            const auto& controls = panel->controls();
            if (const auto found = controls.find(name); found != controls.end())
                return found->second.center();
        }
        return game ? game(name) : std::nullopt;
    });
}

void RegisterDebugAutomation(engine::automation::Registry& registry) {
    for (const engine::DebugOption& o : DebugOptions::Current.debugOptions())
        registry.AddDebugMember(engine::automation::MemberFor(o));
    // Older scripts set the switches by the names the game reads them by.
    for (auto [field, member] : {std::pair{"_guiIsEnabled", "_GuiIsEnabled"},
                                 std::pair{"_difficulty", "ChangeDifficulty"}}) {
        // The alias is made from the same option, so setting _difficulty goes through
        // SetChangeDifficulty just as ChangeDifficulty does.
        engine::automation::DebugMember alias =
            engine::automation::MemberFor(OptionOf(member), field);
        alias.listed = false;
        registry.AddDebugMember(std::move(alias));
    }
    registry.SetStateSection("debug", &DebugSection);
    registry.SetStateSection("fps", &FpsSection);
}

}  // namespace hopbrawl
