#pragma once

#include <ostream>

namespace engine {
class Engine;
}

namespace engine::automation {

class Registry;

// Echoes every raise of every bound event as one JSON line, in raising order, while enabled:
// {"event":"GameEvents.GameStart","frame":12,"time":0.2,"args":[]}
class TraceSink {
  public:
    TraceSink(Engine& engine, Registry& registry, std::ostream& out, bool enabled = false);
    ~TraceSink();
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

  private:
    Engine& engine_;
    Registry& registry_;
    std::ostream& out_;
    bool enabled_;
    int listener_;
};

}  // namespace engine::automation
