#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// No output backend for this whole test program, as on a machine without a sound card; the
// library reads this once, before its first use. The loopback device needs none.
const bool kNoOutputs = [] { return setenv("ALSOFT_DRIVERS", "none", 1) == 0; }();

class NoOutputTest : public testing_support::EngineTest {};

TEST_F(NoOutputTest, WithoutAnOutputDeviceOneLineIsLoggedAndTheGameGoesOnSilent) {
    ASSERT_TRUE(kNoOutputs);
    engine::AudioSystem& system = engine::AudioSystem::Of(engine());
    EXPECT_FALSE(system.OpenDefaultDevice());
    EXPECT_EQ(system.device(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, engine::LogLevel::Info);
    EXPECT_THAT(log.lines()[0].second, testing::HasSubstr("no audio output device"));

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
