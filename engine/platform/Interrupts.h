#pragma once

namespace engine {

// Ctrl+C, SIGTERM and a closed terminal end a run in order rather than killing it: after this, they
// only set a flag that the frame loops look at.
void CatchInterrupts();
bool Interrupted();

}  // namespace engine
