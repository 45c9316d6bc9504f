/*
 * Turns level starts and ends, and banner loads, into analytics records. A caller takes a level's
 * record from GetLevel and reports on it: the start stores the time, and either kind of end sends
 * its progression event and then the elapsed time through SendTiming. An end reported without a
 * start is timed from 0. BannerLoaded skips AnalyticsService and appends to the sink itself.
 */
#include "engine/services/PublisherAnalytics.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsSink.h"

namespace engine {
namespace {

using Status = AnalyticsService::ProgressionStatus;

}  // namespace

PublisherAnalytics& PublisherAnalytics::Current() {
    return Engine::Current().Subsystem<PublisherAnalytics>();
}

std::string PublisherAnalytics::LevelName(int level) {
    return fmt::format("Level_{:04d}", level);
}

PublisherAnalytics::LevelRecord& PublisherAnalytics::GetLevel(int level) {
    // An existing record is left as it is, start time included. Map nodes do not move, so the
    // returned reference stays valid while other levels are added.
    return levels_.try_emplace(level, level).first->second;
}

void PublisherAnalytics::BannerLoaded(std::string_view impressionData, std::string_view adUnit,
                                      std::string_view countryCode, std::string_view networkName) {
    AnalyticsSink::Current().Append({kSdk,
                                     "ad",
                                     "BannerLoaded",
                                     {},
                                     {},
                                     {{"impressionData", std::string(impressionData)},
                                      {"adUnit", std::string(adUnit)},
                                      {"countryCode", std::string(countryCode)},
                                      {"networkName", std::string(networkName)}}});
}

void PublisherAnalytics::LevelRecord::ProgressionStart() {
    // Each start overwrites the last, so a retried level is timed from its latest attempt.
    startTime_ = Time::unscaledTime();
    AnalyticsService::Current().NewProgressionEvent(Status::Start, name_);
}

void PublisherAnalytics::LevelRecord::ProgressionComplete() {
    AnalyticsService::Current().NewProgressionEvent(Status::Complete, name_, 0);
    SendTiming();
}

void PublisherAnalytics::LevelRecord::ProgressionFailed() {
    AnalyticsService::Current().NewProgressionEvent(Status::Fail, name_, 0);
    SendTiming();
}

void PublisherAnalytics::LevelRecord::SendTiming() {
    // Level 7 started at 12.5 and ended at 40 sends "Time:Level_0007" with 27.5. The start time is
    // not cleared afterwards, so a second end would measure from the same start.
    AnalyticsService::Current().NewDesignEvent("Time:" + name_, Time::unscaledTime() - startTime_);
    // A level's end is where its events must be safe on disk.
    AnalyticsSink::Current().Flush();
}

}  // namespace engine
