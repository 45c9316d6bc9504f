#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameSubsystem.h"

namespace engine {

// One event as a back-end reported it: which back-end (`sdk`), what kind of event, its name,
// and, where the event has them, a status, a number and named parameters.
struct AnalyticsRecord {
    std::string sdk;
    std::string type;
    std::string name;
    std::optional<std::string> status;
    std::optional<double> value;
    std::map<std::string, std::string> params;

    // One JSON object on one line, without the line break.
    std::string ToJsonLine() const;
};

// Where the analytics and social back-ends put their events: in memory for the whole run, and,
// once opened on a data directory, appended as JSON lines to "analytics.jsonl" there. Lines are
// written whole, at the end of every frame that added some, at every explicit flush (the end of a
// level) and at quit, so a kill loses at most the current frame's events and never tears a line
// that was written before.
class AnalyticsSink final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Analytics;

    static constexpr const char* kFileName = "analytics.jsonl";

    // The sink of the running engine.
    static AnalyticsSink& Current();

    AnalyticsSink() = default;
    ~AnalyticsSink() override;
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Starts writing to dataDir/analytics.jsonl (creating the directory if need be), beginning
    // with what was recorded before. False, with one logged error, when the file cannot be
    // opened; the sink then goes on in memory only.
    bool Open(const std::filesystem::path& dataDir);
    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& filePath() const { return path_; }

    void Append(AnalyticsRecord record);
    // Writes every line not yet on disk. Without an open file it does nothing.
    void Flush();

    // The latest records (see KeepRecord).
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    // Lines recorded but not yet written.
    std::size_t pendingBytes() const { return pending_.size(); }

    void EndOfFrame() override;
    void OnQuit() override;

  private:
    void Close();

    std::vector<AnalyticsRecord> records_;
    std::string pending_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool writeFailed_ = false;  // reported once; later flushes try again quietly
};

}  // namespace engine
