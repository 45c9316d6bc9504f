// What recording costs: the time it adds to a frame, and the bytes an hour of play takes, for
// the bot playing headless and for a person at a window who never stops moving the mouse.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/replay/RecordingPlatform.h"
#include "game/app/AutoplayBot.h"
#include "game/app/AutoplayRun.h"
#include "game/core/EventHubs.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using engine::replay::FrameInput;
using engine::replay::Header;
using engine::replay::RecordingPlatform;
using engine::replay::ReplayWriter;

constexpr double kHour = 3600;

fs::path ScratchFile(const char* name) {
    return fs::temp_directory_path() / (std::string("hopbrawl-bench-") + name);
}

// One level of the bot's play, as bench_autoplay plays it, recorded frame by frame.
void BM_RecordedAutoplayLevel(benchmark::State& state) {
    CleanProject::ResetEventHubs();
    const fs::path file = ScratchFile("autoplay.replay");
    std::uint64_t bytes = 0;
    {
        auto owned =
            std::make_unique<RecordingPlatform>(std::make_unique<engine::HeadlessPlatform>());
        RecordingPlatform& recorder = *owned;
        engine::Engine engine(std::move(owned), 11);
        Header header;
        std::string error;
        auto writer = ReplayWriter::Create(file, header, error);
        const ReplayWriter* written = writer.get();
        recorder.Start(std::move(writer), header);
        scenes::RegisterGameScenes(engine);
        hopbrawl::AutoplayRun run;
        hopbrawl::AutoplayBot::Of(engine).SetEnabled(true);
        engine.Boot(scenes::kStartupScene);
        for (auto _ : state) {
            const std::size_t played = run.levels().size();
            while (run.levels().size() == played) {
                engine.RunFrame();
                recorder.FrameEnded();
            }
        }
        bytes = written->bytesWritten();
        state.counters["bytesPerGameHour"] =
            static_cast<double>(bytes) / engine.time().time * kHour;
        state.counters["bytesPerFrame"] =
            static_cast<double>(bytes) / static_cast<double>(engine.time().frameCount);
    }
    fs::remove(file);
    CleanProject::ResetEventHubs();
}
BENCHMARK(BM_RecordedAutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(50);

// An hour at a window at 60 frames a second: a real clock's steps, a mouse move in every
// frame and a tap every second. The mouse that never rests is the worst a person does.
void BM_WindowHourEncoded(benchmark::State& state) {
    const fs::path file = ScratchFile("window.replay");
    std::mt19937 jitter(1);
    std::uniform_int_distribution<std::int64_t> nanos(16'000'000, 17'400'000);
    constexpr int kFrames = 60 * 60 * 60;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        Header header;
        std::string error;
        auto writer = ReplayWriter::Create(file, header, error);
        FrameInput input;
        input.screen = header.screen;
        for (int frame = 0; frame < kFrames; ++frame) {
            input.step = static_cast<double>(nanos(jitter)) / 1e9;
            const float x = static_cast<float>(frame % 540) + 0.5f;
            input.pointer = {{engine::PointerAction::Move, x, 480.5f}};
            if (frame % 60 == 0) input.pointer.push_back({engine::PointerAction::Press, x, 480.5f});
            if (frame % 60 == 6)
                input.pointer.push_back({engine::PointerAction::Release, x, 480.5f});
            writer->WriteFrame(input);
        }
        writer->WriteEnd({});
        bytes = writer->bytesWritten();
    }
    state.counters["bytesPerHour"] = static_cast<double>(bytes);
    state.counters["bytesPerFrame"] = static_cast<double>(bytes) / kFrames;
    fs::remove(file);
}
BENCHMARK(BM_WindowHourEncoded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
