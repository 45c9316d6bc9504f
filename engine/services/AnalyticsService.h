#pragma once

#include <string_view>

#include "engine/core/FrameSubsystem.h"

namespace engine {

// The game-analytics back-end: design events (a name, optionally a number) and progression
// events (start, complete, fail on a name, optionally a score), reported to the analytics sink
// under the sdk "analytics". Events sent before Initialize are dropped, as a real service drops
// them before its start; the first such drop is logged.
class AnalyticsService final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Analytics;

    static constexpr const char* kSdk = "analytics";

    enum class ProgressionStatus { Start, Complete, Fail };

    static AnalyticsService& Current();

    void Initialize();
    bool isInitialized() const { return initialized_; }

    void NewDesignEvent(std::string_view name);
    void NewDesignEvent(std::string_view name, double value);
    void NewProgressionEvent(ProgressionStatus status, std::string_view name);
    void NewProgressionEvent(ProgressionStatus status, std::string_view name, int score);

    static const char* StatusName(ProgressionStatus status);

  private:
    bool Accepting();

    bool initialized_ = false;
    bool dropReported_ = false;
};

}  // namespace engine
