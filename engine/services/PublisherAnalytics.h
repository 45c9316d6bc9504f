#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/FrameSubsystem.h"

namespace engine {

// The publisher's analytics layer: one record per level number for the whole run, holding the
// unscaled time at which that level was last started, and the level's start, completion and
// failure fanned out to the analytics back-end as progression events on the level's name, with
// a "Time:" design event carrying the seconds since the start. Ad reports are its own, under
// the sdk "publisher".
class PublisherAnalytics final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Analytics;

    static constexpr const char* kSdk = "publisher";

    class LevelRecord {
      public:
        explicit LevelRecord(int level) : level_(level) {}

        int level() const { return level_; }
        const std::string& name() const { return name_; }
        // Unscaled seconds since app start at the last start; 0 when never started.
        double startTime() const { return startTime_; }

        void ProgressionStart();
        void ProgressionComplete();
        void ProgressionFailed();

      private:
        void SendTiming();

        int level_;
        std::string name_ = LevelName(level_);
        double startTime_ = 0;
    };

    static PublisherAnalytics& Current();

    // "Level_" and the number, zero-padded to at least four digits: Level_0007, Level_12345.
    static std::string LevelName(int level);

    LevelRecord& GetLevel(int level);

    // A banner came up: an "ad" record "BannerLoaded" with the four values as parameters.
    void BannerLoaded(std::string_view impressionData, std::string_view adUnit,
                      std::string_view countryCode, std::string_view networkName);

  private:
    std::map<int, LevelRecord> levels_;
};

}  // namespace engine
