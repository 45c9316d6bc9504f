#pragma once

#include <string>

namespace engine::automation {
class Registry;
}
namespace CleanProject {
class Player;
}

namespace hopbrawl {

// Plugs into the automation driver what only the game knows: every event of the five hubs by
// its full name ("GameEvents.GameStart"), with raising from script words and the trace's view
// of every payload; the game's sections of the state snapshot; and the debug switches.
void RegisterAutomationBindings(engine::automation::Registry& registry);

// How the trace names a fighter payload: "player" or "enemy". Only the fighters' own part can
// read a fighter, so it supplies this; until it does, a fighter shows as "fighter". Never given
// a null fighter, which shows as null.
using FighterSide = std::string (*)(const CleanProject::Player* fighter);
void SetFighterSide(FighterSide side);

}  // namespace hopbrawl
