#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/debugpanel/DebugOption.h"

namespace engine {
class DebugOptionsRegistry;
class Engine;
}  // namespace engine

namespace engine::replay {

// A hand's use of a debug panel control, as a recording keeps it: "CONTAINER MEMBER VALUE",
// the container's place among the registered ones, the option's member, and the value set in
// a form that reads back as the same value ("press" for a button).
std::string PanelUseLine(std::size_t container, const DebugOption& option, const DebugValue* value);

// Does again what the panel did: the same option's setter with the same value. A use that no
// longer fits (no such option) says so on the log.
void RepeatPanelUse(const std::string& line, DebugOptionsRegistry& registry);

// Stands in a replay where the debug panel stood in the recorded run, among the subsystems
// that act before Update, and repeats there what was done on the panel in each frame.
class ReplayedPanel final : public FrameSubsystem {
  public:
    static ReplayedPanel& Of(Engine& engine);

    // This frame's uses, repeated at the panel's turn.
    void Load(std::vector<std::string> uses) { uses_ = std::move(uses); }
    void BeforeUpdate() override;

  private:
    std::vector<std::string> uses_;
};

}  // namespace engine::replay
