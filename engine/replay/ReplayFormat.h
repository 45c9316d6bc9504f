#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsValue.h"

namespace engine::replay {

// Bumped whenever the bytes of a replay change meaning; a replay of another version is refused.
inline constexpr std::uint32_t kFormatVersion = 1;
// The file's first bytes.
inline constexpr char kMagic[] = "hopbrawl replay\n";
inline constexpr std::size_t kMagicSize = sizeof kMagic - 1;

// What a replay needs to start the recorded run again: the build that recorded it, the seed,
// the options it was launched with (as words, for people and for checks), the screen, the day
// and every saved value as it was at the start.
struct Header {
    std::string build;
    std::uint32_t seed = 0;
    ScreenSize screen;
    std::int64_t calendarDay = 0;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::pair<std::string, PrefsValue>> prefs;  // sorted by key
};

// One frame's input: what the machine handed the engine (its real step, the pointer and key
// changes, the screen, the calendar day) and what was done to the game from outside in the
// moment before the frame ran (automation commands that change state, as their script lines).
// The end of a recording is a FrameInput too, without a frame: what was done after the last.
struct FrameInput {
    double step = 0;
    std::vector<PointerEvent> pointer;
    std::vector<KeyEvent> keys;
    ScreenSize screen;
    std::int64_t calendarDay = 0;
    std::vector<std::string> actions;
    // What a hand did on the debug panel in this frame, at the panel's turn before Update: its
    // widgets act inside the frame, not between frames (see PanelUse.h).
    std::vector<std::string> panel;
};

// The commands whose lines a replay carries out again; everything else a script does is either
// seen as input (taps, keys, resizes, the bot's presses) or only looks.
bool IsReplayedAction(const std::string& line);
// A line a panel use could have been written as: "CONTAINER MEMBER VALUE".
bool IsPanelUse(const std::string& line);

// The most bytes of one recorded command line, as a script line.
inline constexpr std::size_t kMaxActionBytes = 4096;

}  // namespace engine::replay
