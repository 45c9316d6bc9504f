/*
 * Turns analytics calls into AnalyticsRecords and appends them to the engine's AnalyticsSink,
 * which keeps and writes them. Initialize must come first: the event methods ask Accepting and
 * return without a record until initialized_ is set.
 */
#include "engine/services/AnalyticsService.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"

namespace engine {

AnalyticsService& AnalyticsService::Current() {
    return Engine::Current().Subsystem<AnalyticsService>();
}

void AnalyticsService::Initialize() {
    // A repeated call adds no second lifecycle record.
    if (initialized_) return;
    initialized_ = true;
    AnalyticsSink::Current().Append({kSdk, "lifecycle", "Initialize", {}, {}, {}});
}

const char* AnalyticsService::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "unknown";
}

bool AnalyticsService::Accepting() {
    if (initialized_) return true;
    // dropReported_ limits the warning to one per service object, however many events are dropped.
    if (!dropReported_) {
        Debug::LogWarning("analytics: an event sent before the service was initialised is dropped");
        dropReported_ = true;
    }
    return false;
}

void AnalyticsService::NewDesignEvent(std::string_view name) {
    if (!Accepting()) return;
    AnalyticsSink::Current().Append({kSdk, "design", std::string(name), {}, {}, {}});
}

void AnalyticsService::NewDesignEvent(std::string_view name, double value) {
    if (!Accepting()) return;
    AnalyticsSink::Current().Append({kSdk, "design", std::string(name), {}, value, {}});
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view name) {
    if (!Accepting()) return;
    AnalyticsSink::Current().Append(
        {kSdk, "progression", std::string(name), StatusName(status), {}, {}});
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view name,
                                           int score) {
    if (!Accepting()) return;
    // The score becomes the record's value, so a score of 0 is still written as "value":0, while
    // the overload without a score leaves that key out.
    AnalyticsSink::Current().Append(
        {kSdk, "progression", std::string(name), StatusName(status), score, {}});
}

}  // namespace engine
