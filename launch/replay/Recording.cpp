/*
 * Ties a recording to the start and end of a run. RecordedPlatform puts the recorder around the
 * platform and hands back a plain pointer to it, StartRecording uses that pointer to write the
 * header and begin, and FinishRecording closes the replay. The header is gathered from the
 * options, the wrapped platform and the engine's saved values, so those values must be loaded
 * before StartRecording is called.
 */
#include "launch/replay/Recording.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "engine/replay/PanelUse.h"
#include "launch/replay/BuildIdentity.h"
#include "launch/replay/RunSummary.h"

namespace hopbrawl {
namespace {

const char* YesNo(bool b) {
    return b ? "true" : "false";
}

// The command line as it was given, in words; a replay does not need them to run, a person
// reading a bug report does.
std::vector<std::pair<std::string, std::string>> OptionWords(const LaunchOptions& o) {
    // These words are written for every run; the ones below only when they were set, so a levels
    // value of 0 leaves no "levels" entry.
    std::vector<std::pair<std::string, std::string>> words = {
        {"headless", YesNo(o.headless)},
        {"fps", std::to_string(o.fps)},
        {"screen", fmt::format("{}x{}", o.screenWidth, o.screenHeight)},
        {"autoplay", YesNo(o.autoplay)},
        {"trace", YesNo(o.trace)},
    };
    if (!o.script.empty()) words.emplace_back("script", o.script);
    if (o.levels > 0) words.emplace_back("levels", std::to_string(o.levels));
    if (o.seconds) words.emplace_back("seconds", fmt::format("{}", *o.seconds));
    return words;
}

// Sorted by key, so the same saved values give the same header whatever order the store lists them
// in.
std::vector<std::pair<std::string, engine::PrefsValue>> SavedValues(
    const engine::PlayerPrefsStore& store) {
    std::vector<std::string> keys = store.Keys();
    std::sort(keys.begin(), keys.end());
    std::vector<std::pair<std::string, engine::PrefsValue>> values;
    for (const std::string& key : keys) {
        // A key that yields no value is left out rather than written as an empty entry.
        if (std::optional<engine::PrefsValue> value = store.Value(key)) {
            values.emplace_back(key, std::move(*value));
        }
    }
    return values;
}

}  // namespace

std::unique_ptr<engine::Platform> RecordedPlatform(std::unique_ptr<engine::Platform> platform,
                                                   const LaunchOptions& options,
                                                   engine::replay::RecordingPlatform*& recorder) {
    recorder = nullptr;
    if (options.record.empty()) return platform;
    auto wrapped = std::make_unique<engine::replay::RecordingPlatform>(std::move(platform));
    // The returned pointer owns the recorder; this one only borrows it and is valid as long as the
    // returned platform lives.
    recorder = wrapped.get();
    return wrapped;
}

bool StartRecording(engine::replay::RecordingPlatform& recorder, const LaunchOptions& options,
                    engine::Engine& engine) {
    engine::replay::Header header;
    header.build = std::string(BuildIdentity());
    header.seed = options.seed;
    // Asked of the wrapped platform directly, as the recorder has not been started yet.
    header.screen = recorder.inner().screen();
    header.calendarDay = recorder.inner().CalendarDay();
    header.options = OptionWords(options);
    header.prefs = SavedValues(engine.Subsystem<engine::PlayerPrefsStore>());
    std::string error;
    auto writer = engine::replay::ReplayWriter::Create(options.record, header, error);
    // On failure the recorder is left unstarted and the panel gets no listener.
    if (!writer) {
        std::fprintf(stderr, "hopbrawl: cannot write the replay %s: %s\n", options.record.c_str(),
                     error.c_str());
        return false;
    }
    recorder.Start(std::move(writer), header);
    if (engine::DebugPanel* panel = engine::DebugPanel::InWindow()) {
        // The listener keeps a reference to the recorder, so the recorder must outlive every use
        // of the panel that can reach it.
        panel->SetUseListener([&recorder](std::size_t container, const engine::DebugOption& option,
                                          const engine::DebugValue* value) {
            recorder.UsedPanel(engine::replay::PanelUseLine(container, option, value));
        });
    }
    return true;
}

void FinishRecording(engine::replay::RecordingPlatform& recorder, engine::Engine& engine,
                     const engine::automation::Registry& registry) {
    // The summary is taken from the engine first but printed only after Finish() has returned.
    const std::string summary = RunSummary(engine, registry);
    recorder.Finish();
    std::fprintf(stderr, "%s\n", summary.c_str());
    std::fflush(stderr);
}

}  // namespace hopbrawl
