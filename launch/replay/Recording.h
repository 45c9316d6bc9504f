#pragma once

#include <memory>

#include "engine/replay/RecordingPlatform.h"
#include "game/app/LaunchOptions.h"

namespace engine {
class Engine;
}
namespace engine::automation {
class Registry;
}

namespace hopbrawl {

// The run's platform, put behind a recorder when the options ask for a recording (null
// `recorder` otherwise).
std::unique_ptr<engine::Platform> RecordedPlatform(std::unique_ptr<engine::Platform> platform,
                                                   const LaunchOptions& options,
                                                   engine::replay::RecordingPlatform*& recorder);

// Writes the replay's header: the build, the seed, the options, the screen, the day and every
// saved value as the game is about to start with them. False, after one line on stderr, when
// the file cannot be written.
bool StartRecording(engine::replay::RecordingPlatform& recorder, const LaunchOptions& options,
                    engine::Engine& engine);

// After the last frame: the summary line on stderr, then the replay's end record.
void FinishRecording(engine::replay::RecordingPlatform& recorder, engine::Engine& engine,
                     const engine::automation::Registry& registry);

}  // namespace hopbrawl
