/*
 * Holds a compile-time table that pairs each command name with its usage and a one-line summary,
 * and looks names up in it. The lookup is a plain scan for an exact, case-sensitive match, so
 * "wait" does not find "waitreal". The text is description only: limits and defaults quoted in it
 * are not enforced here and have to be kept in step with the commands by hand.
 */
#include "engine/automation/CommandHelp.h"

#include <array>
#include <utility>

namespace engine::automation {
namespace {

// Commands a windowed run adds are described here too, so that their help is ready the moment
// the driver learns them.
constexpr std::array<std::pair<std::string_view, CommandHelp>, 18> kHelp = {{
    {"step", {"step [N]", "run N frames (default 1, at most 1,000,000)"}},
    {"wait", {"wait S", "run frames until S seconds of game time have passed (at most 3600)"}},
    {"waitreal",
     {"waitreal S", "run frames until S seconds of the unscaled clock have passed (at most 3600)"}},
    {"until",
     {"until event HUB.EVENT [S]",
      "run frames until that event is raised; an error after S seconds of the unscaled clock "
      "(default 60)"}},
    {"tap",
     {"tap left|right",
      "press at 25 % or 75 % of the width, mid-height, in the next frame and release in the one "
      "after"}},
    {"press", {"press X Y", "the same at pixel X, Y (origin bottom-left)"}},
    {"click",
     {"click NAME",
      "the same at the centre of the active, interactable button named NAME (in a window, also "
      "a control of the open debug panel)"}},
    {"state", {"state", "clocks, flags and the game's parts, as one JSON object"}},
    {"tree",
     {"tree", "every loaded scene with its objects: name, active, component types, children"}},
    {"raise",
     {"raise HUB.EVENT [ARGS]",
      "raise a hub event whose payload is none, bool, int, float or a colour (r g b a)"}},
    {"screenshot", {"screenshot FILE", "a PNG of the frame just presented (windowed runs only)"}},
    {"key",
     {"key NAME",
      "press the key with this SDL name in the next frame, release it in the one after"}},
    {"resize", {"resize W H", "resize the window (headless: the virtual screen)"}},
    {"debug",
     {"debug [MEMBER [VALUE]]",
      "read or set a debug option, or press a debug button; alone, list every option"}},
    {"prefs", {"prefs", "every saved value, decoded"}},
    {"trace",
     {"trace on|off",
      "echo every hub event as a JSON line before the reply of the command it happened in"}},
    {"autoplay", {"autoplay on|off", "let the built-in player bot play, or stop it"}},
    {"quit", {"quit", "orderly quit: quit callbacks run, saved data is committed"}},
}};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it. When adding a command, raise the array's size with it: too small a size does
// not compile, while too large a one leaves blank entries that an empty name would match.
const CommandHelp* FindCommandHelp(std::string_view name) {
    // Bound by reference on purpose; with a copy, the address returned below would dangle once the
    // loop ends.
    for (const auto& [command, help] : kHelp) {
        if (command == name) return &help;
    }
    return nullptr;
}

}  // namespace engine::automation
