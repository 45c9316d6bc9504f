// The real binary in a window, heard: its default audio output is the library's wave writer,
// so what a player would hear lands in a file that the test measures.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/ScenarioRun.h"
#include "tests/support/AudioAnalysis.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using scenario::GameRun;
using scenario::Json;
using testing_support::Dbfs;
using testing_support::Rms;
using testing_support::TempDir;
using testing_support::VirtualDisplay;

// The left channel of a wave file of 32-bit float samples, as the writer makes them.
struct Wave {
    int rate = 0;
    std::vector<float> left;
};

std::optional<Wave> ReadWave(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto u16 = [&bytes](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    const auto u32 = [&bytes](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return std::nullopt;
    Wave wave;
    int channels = 0;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = std::min<std::size_t>(u32(at + 4), bytes.size() - at - 8);
        if (id == "fmt ") {
            channels = u16(at + 10);
            wave.rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data" && channels > 0 && bits == 32) {
            const std::size_t frames = size / (4 * static_cast<std::size_t>(channels));
            wave.left.resize(frames);
            for (std::size_t i = 0; i < frames; ++i)
                std::memcpy(&wave.left[i], bytes.data() + at + 8 + i * 4 * channels, 4);
            return wave;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

class WindowAudioScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.running()) << display.error();
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override {
        for (const char* name : {"ALSOFT_DRIVERS", "ALSOFT_CONF", "ALSA_CONFIG_PATH"})
            unsetenv(name);
    }

    GameRun Run(const std::string& script) {
        return scenario::RunGame({"--script", "-"}, script, false, true, false);
    }

    VirtualDisplay display;
    TempDir scratch;
};

TEST_F(WindowAudioScenario, TheWindowedGamePlaysItsMusicOnTheDefaultOutput) {
    const std::filesystem::path heard = scratch / "heard.wav";
    const std::filesystem::path config = scratch / "alsoft.conf";
    std::ofstream(config) << "[wave]\nfile = " << heard.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);

    const GameRun run = Run("waitreal 3\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("audio:")));
    const Json& audio = run.ReplyTo("state")["audio"];
    EXPECT_EQ(audio["music"]["playing"], true);

    const std::optional<Wave> wave = ReadWave(heard);
    ASSERT_TRUE(wave) << "no wave file written";
    const auto level = [&wave](double from, double to) {
        const auto a = static_cast<std::size_t>(from * wave->rate);
        const auto b = std::min(static_cast<std::size_t>(to * wave->rate), wave->left.size());
        return a < b ? Dbfs(Rms(std::span<const float>(wave->left).subspan(a, b - a))) : -200.0;
    };
    const double seconds = static_cast<double>(wave->left.size()) / wave->rate;
    ASSERT_GT(seconds, 2.5);
    // Start-up fades out music that is not there yet: half a second of game time in silence,
    // then the level track comes in. The output starts with the first source and the game's
    // clock with the first frame, which may count up to a third of a second of window set-up,
    // so only the start of the silence is sure to be in the file. Where the track is loudest is
    // left open: on a busy machine the device may write its own silence for a while after the
    // quit has stopped every source.
    EXPECT_LT(level(0, 0.15), -100);
    double loudest = -200;
    for (double from = 0.5; from + 0.5 <= seconds; from += 0.25)
        loudest = std::max(loudest, level(from, from + 0.5));
    EXPECT_GT(loudest, -25);
}

TEST_F(WindowAudioScenario, WithoutASoundCardTheWindowedGameSaysSoOnceAndPlaysOnSilent) {
    const std::filesystem::path alsa = scratch / "no-sound-card.conf";
    std::ofstream(alsa) << "# no cards, no default output\n";
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", alsa.c_str(), 1);

    const GameRun run = Run("waitreal 1.5\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr(
                             "audio: no audio output device; the game goes on without sound"));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("ALSA")));
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = run.err.find("audio:", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << run.err;
    // The music is kept as if heard.
    EXPECT_EQ(run.ReplyTo("state")["audio"]["music"]["playing"], true);
}

}  // namespace
