#include "game/debug/DebugAutomation.h"

#include <utility>

#include "engine/automation/DebugOptionMember.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/FPSDisplay.h"

namespace hopbrawl {
namespace {

using engine::automation::Json;

const engine::DebugOption& OptionOf(const char* member) {
    for (const engine::DebugOption& o : DebugOptions::Current.debugOptions()) {
        if (o.member == member) return o;
    }
    throw std::logic_error(std::string("no debug option ") + member);
}

// Every static field by its name; each is kept by exactly one option.
Json DebugSection() {
    Json fields = Json::object();
    for (const engine::DebugOption& o : DebugOptions::Current.debugOptions()) {
        if (!o.field.empty()) fields[o.field] = engine::automation::DebugValueJson(o.get());
    }
    return fields;
}

Json FpsSection() {
    const FPSDisplay* display = engine::Engine::Current().FindObjectOfType<FPSDisplay>();
    if (!display) return Json();
    Json fps;
    fps["deltaTime"] = engine::automation::FloatValue(display->deltaTime);
    fps["text"] = display->text();
    return fps;
}

}  // namespace

void RegisterDebugAutomation(engine::automation::Registry& registry) {
    for (const engine::DebugOption& o : DebugOptions::Current.debugOptions())
        registry.AddDebugMember(engine::automation::MemberFor(o));
    // Older scripts set the switches by the names the game reads them by.
    for (auto [field, member] : {std::pair{"_guiIsEnabled", "_GuiIsEnabled"},
                                 std::pair{"_difficulty", "ChangeDifficulty"}}) {
        engine::automation::DebugMember alias =
            engine::automation::MemberFor(OptionOf(member), field);
        alias.listed = false;
        registry.AddDebugMember(std::move(alias));
    }
    registry.SetStateSection("debug", &DebugSection);
    registry.SetStateSection("fps", &FpsSection);
}

}  // namespace hopbrawl
