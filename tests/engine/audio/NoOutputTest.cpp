#include <cstdlib>
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// A machine without a sound card, for this whole test program: only the ALSA backend is tried
// and its configuration knows no default output, so opening the default output fails the way
// it does on such a machine, ALSA's own error lines included. The library reads the driver
// list once, before its first use; the loopback device needs none.
const bool kNoOutputs = [] {
    const std::string config = ::testing::TempDir() + "no-sound-card.conf";
    std::ofstream(config) << "# no cards, no default output\n";
    return setenv("ALSOFT_DRIVERS", "alsa", 1) == 0 &&
           setenv("ALSA_CONFIG_PATH", config.c_str(), 1) == 0;
}();

class NoOutputTest : public testing_support::EngineTest {};

TEST_F(NoOutputTest, WithoutAnOutputDeviceOneLineIsLoggedAndTheGameGoesOnSilent) {
    ASSERT_TRUE(kNoOutputs);
    engine::AudioSystem& system = engine::AudioSystem::Of(engine());
    ::testing::internal::CaptureStderr();
    const bool opened = system.OpenDefaultDevice();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_EQ(system.device(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, engine::LogLevel::Info);
    EXPECT_THAT(log.lines()[0].second, testing::HasSubstr("no audio output device"));
    // The one line is the game's: nothing of the sound system's own reaches the terminal.
    EXPECT_EQ(printed, "");

    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Create("Tick", 1000, 100, {}));
    source->Play();
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
