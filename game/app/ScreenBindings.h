#pragma once

namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// The interface's part of the automation snapshot ("screen": the type of the screen the
// manager shows, "preMatchScreens": how many face-off screens are alive) and the player bot
// behind "autoplay on|off".
void RegisterScreenBindings(engine::automation::Registry& registry);

}  // namespace hopbrawl
