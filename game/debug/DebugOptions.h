#pragma once

// Debug switches that the game itself reads; one value per run, nothing is saved.
struct DebugOptions {
    // The interface and the fighters' name labels are shown.
    inline static bool _guiIsEnabled = true;
    // Above 1, replaces the AI's difficulty by 10 minus this value.
    inline static int _difficulty = 0;
};
