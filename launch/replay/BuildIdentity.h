#pragma once

#include <string_view>

namespace hopbrawl {

// Names the code this program was built from (version, commit, uncommitted changes). Replays
// carry it, and a replay from another build is refused: its frames would play out differently.
std::string_view BuildIdentity();

}  // namespace hopbrawl
