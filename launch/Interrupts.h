#pragma once

namespace hopbrawl {

// Ctrl+C and SIGTERM end a run in order rather than killing it: after this, they only set a
// flag that the frame loops look at.
void CatchInterrupts();
bool Interrupted();

}  // namespace hopbrawl
