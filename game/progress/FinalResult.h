#pragma once

#include <cstdint>

namespace CleanProject {

// A won level's reward, paid as bonus x score.
struct FinalResult {
    std::int32_t score = 0;
    std::int32_t bonus = 0;
};

}  // namespace CleanProject
