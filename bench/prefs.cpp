// Saved data: a protected read and write (two SHA-256 digests each, reads from memory), and the
// end-of-frame commit of a frame's changes to the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "game/saves/PPSafe.h"

namespace {

using engine::PlayerPrefs;
using Scrt::PPSafe;

// A headless engine whose store is backed by a file in a fresh temporary directory.
class SavedDataRun {
  public:
    explicit SavedDataRun(bool onDisk)
        : engine_(std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>())) {
        engine_->RegisterScene("Bench", [] {});
        engine_->Boot("Bench");
        if (!onDisk) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "hopbrawl-bench-XXXXXX");
        if (mkdtemp(pattern.data())) dir_ = pattern;
        PlayerPrefs::store().Open(dir_);
    }
    ~SavedDataRun() {
        engine_.reset();  // closes the store before its directory goes
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool onDisk() { return PlayerPrefs::store().isOpen(); }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dir_;
};

void BM_ProtectedRead(benchmark::State& state) {
    SavedDataRun run(false);
    PPSafe::SetInt("COINS", 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(PPSafe::GetInt("COINS", 0));
}
BENCHMARK(BM_ProtectedRead);

void BM_ProtectedWrite(benchmark::State& state) {
    SavedDataRun run(false);
    std::int32_t coins = 0;
    for (auto _ : state)
        PPSafe::SetInt("COINS", ++coins);
}
BENCHMARK(BM_ProtectedWrite);

// A frame that changed a protected value and a plain one: three rows in one transaction.
void BM_EndOfFrameCommit(benchmark::State& state) {
    SavedDataRun run(true);
    if (!run.onDisk()) {
        state.SkipWithError("no temporary directory for the store");
        return;
    }
    auto& store = PlayerPrefs::store();
    const std::string value = PPSafe::StringHash("COINS"), check = PPSafe::StringHash("_COINS");
    std::int32_t n = 0;
    for (auto _ : state) {
        ++n;
        store.SetInt(value, n);
        store.SetInt(check, -n);
        store.SetFloat("MUSIC_VOLUME", static_cast<float>(n & 0xFF) / 255.0f);
        store.EndOfFrame();
    }
}
BENCHMARK(BM_EndOfFrameCommit);

// Most frames change nothing; their commit must cost next to nothing.
void BM_EndOfFrameNothingChanged(benchmark::State& state) {
    SavedDataRun run(true);
    auto& store = PlayerPrefs::store();
    store.SetInt("COINS", 1);
    store.Commit();
    for (auto _ : state)
        store.EndOfFrame();
}
BENCHMARK(BM_EndOfFrameNothingChanged);

}  // namespace
