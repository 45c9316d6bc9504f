#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace CleanProject {

// The 3-2-1 countdown of the menu and the result panels: a counter that starts at 4 goes down
// by one a second while it is not 1, and the label shows it with a punch.
struct Countdown {
    static constexpr int kStart = 4;
    static constexpr float kPeriod = 1;

    static void Step(int& seconds, engine::Text* label) {
        --seconds;
        if (!label) return;
        label->SetText(std::to_string(seconds));
        engine::Tween::PunchScale(label->transform(), {0.5f, 0.5f, 0.5f}, 0.2f, 2, 1);
    }
};

}  // namespace CleanProject
