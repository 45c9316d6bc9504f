#pragma once

#include <cstdint>

namespace CleanProject {

// A won level's reward, paid as bonus x score.
struct FinalResult {
    std::int32_t score = 0;
    std::int32_t bonus = 0;

    FinalResult() = default;
    // Score first, as the callers read it: FinalResult(120, 1) is 120 coins, paid once.
    FinalResult(int scr, int bns) : score(scr), bonus(bns) {}

    friend bool operator==(const FinalResult&, const FinalResult&) = default;
};

}  // namespace CleanProject
