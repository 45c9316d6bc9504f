#pragma once

namespace engine {

// Readies the standard streams for a run whatever the caller did with them. A stream that was
// closed is opened on /dev/null for reading only: a file the game opens later would otherwise
// take its number and receive the protocol or the log, while writes to it still fail as they
// would on a closed stream. A reader that goes away makes writes fail instead of killing the
// process, so the game can end in order. Call once, before anything is opened.
void GuardStandardStreams();

}  // namespace engine
