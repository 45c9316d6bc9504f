#pragma once

namespace CleanProject {

// Puts all five hubs back as a fresh launch has them: default handlers only, flags initial.
void ResetEventHubs();

}  // namespace CleanProject
