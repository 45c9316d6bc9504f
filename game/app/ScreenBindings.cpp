/*
 * Supplies two read-only values to the automation snapshot and wires the autoplay switch to the
 * player bot. Each value is found by searching the live objects when its function runs, so nothing
 * is cached between snapshots.
 */
#include "game/app/ScreenBindings.h"

#include <string>
#include <typeinfo>

#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "game/app/AutoplayBot.h"
#include "game/ui/GUIController.h"
#include "game/ui/PreloadedScreen.h"

namespace hopbrawl {
namespace {

using engine::automation::Json;

// "GameScreen" for a CleanProject::GameScreen: scripts name screens by their class.
std::string ScreenTypeName(const CleanProject::UIScreen& screen) {
    const std::string dotted = engine::DottedTypeName(typeid(screen));
    const std::size_t dot = dotted.rfind('.');
    // Keeps what follows the last dot: "CleanProject.GameScreen" becomes "GameScreen", and a name
    // without a dot is returned whole.
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

Json ActiveScreen() {
    const auto* gui = engine::FindObjectOfType<CleanProject::GUIController>();
    const CleanProject::UIScreen* screen = gui ? gui->activeScreen() : nullptr;
    return screen ? Json(ScreenTypeName(*screen)) : Json();
}

Json PreMatchScreens() {
    // Null means there is no interface at all, which keeps it apart from a count of 0.
    if (!engine::FindObjectOfType<CleanProject::GUIController>()) return nullptr;
    return Json(engine::FindObjectsOfType<CleanProject::PreloadedScreen>().size());
}

}  // namespace

void RegisterScreenBindings(engine::automation::Registry& registry) {
    registry.SetStateSection("screen", &ActiveScreen);
    registry.SetStateSection("preMatchScreens", &PreMatchScreens);
    // The bot is looked up when the switch is used, not at registration, so it belongs to the
    // engine current at that moment.
    registry.SetAutoplay(
        [](bool on) { AutoplayBot::Of(engine::Engine::Current()).SetEnabled(on); });
}

}  // namespace hopbrawl
