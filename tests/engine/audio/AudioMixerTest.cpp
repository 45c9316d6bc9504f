/*
 * Checks the mixer's two separate controls: faders set by exposed name in decibels, and the effect
 * stage that snapshots move over time. Each test starts with a Music group under Master and two
 * snapshots, of which only "Paused" changes Music's stage. Time advances by running engine frames,
 * so transitions are checked at points along their way as well as at their ends.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "engine/audio/AudioMixer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioMixer;
using engine::AudioMixerSnapshot;

class AudioMixerTest : public testing_support::EngineTest {
  protected:
    AudioMixerTest() {
        mixer = AudioMixer::Create("Mixer");
        master = mixer->AddGroup("Master");
        music = mixer->AddGroup("Music", master.get());
        mixer->ExposeParameter("MusicGroupVolume", *music);
        mixer->ExposeParameter("MasterVolume", *master);
        normal = mixer->AddSnapshot("Normal");
        paused = mixer->AddSnapshot("Paused");
        // The stage is a level in decibels followed by a gain for the high frequencies: 10 dB
        // down, with a tenth of the highs left.
        paused->SetStage(*music, {-10, 0.1f});
    }
    // Sixty frames make a second, so 0.5 runs 30 frames; rounding keeps a product such as 0.6 * 60
    // from losing a frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> master, music;
    std::shared_ptr<AudioMixerSnapshot> normal, paused;
};

TEST_F(AudioMixerTest, ExposedFadersAreDecibelsAndTheirGainsMultiplyDownTheGroups) {
    // -80 dB is the floor and counts as full silence, not as the 0.0001 the formula would give.
    // Above it the gain is 10^(dB / 20), so -40 gives 0.01.
    EXPECT_EQ(engine::DecibelsToGain(-80), 0.0f);
    EXPECT_EQ(engine::DecibelsToGain(-200), 0.0f);
    EXPECT_FLOAT_EQ(engine::DecibelsToGain(0), 1.0f);
    EXPECT_FLOAT_EQ(engine::DecibelsToGain(-40), 0.01f);

    struct Case {
        float set;
        float read;
    };
    // Values outside -80 to 20 are accepted but clamped, so the set succeeds and the read returns
    // the limit.
    for (const Case c : {Case{-40, -40}, Case{-200, -80}, Case{50, 20}, Case{0, 0}}) {
        ASSERT_TRUE(mixer->SetFloat("MusicGroupVolume", c.set));
        // Starts at a value none of the cases expects, so a read that wrote nothing would show.
        float db = 1;
        ASSERT_TRUE(mixer->GetFloat("MusicGroupVolume", db));
        EXPECT_EQ(db, c.read) << c.set;
    }
    // Refused without a change.
    EXPECT_FALSE(mixer->SetFloat("MusicGroupVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", -10));
    float db = 1;
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", db));
    // The last accepted fader value was 0 dB, so a gain of 1 shows that the refused NaN left it
    // alone.
    EXPECT_FLOAT_EQ(music->gain(), 1.0f);

    mixer->SetFloat("MusicGroupVolume", -20);
    mixer->SetFloat("MasterVolume", -20);
    // Each fader at -20 dB is a gain of 0.1; Music is heard through Master, so 0.1 * 0.1 = 0.01.
    EXPECT_FLOAT_EQ(music->gain(), 0.01f);
    EXPECT_FLOAT_EQ(master->gain(), 0.1f);
}

TEST_F(AudioMixerTest, SnapshotsMoveTheEffectStageOnTheUnscaledClockAndLeaveFadersAlone) {
    mixer->SetFloat("MusicGroupVolume", -6);
    engine::Time::SetTimeScale(0);  // a paused game: game time stands still
    paused->TransitionTo(1.0f);
    EXPECT_EQ(mixer->targetSnapshot(), paused.get());
    Seconds(0.5);
    // Halfway from 0 to -10 dB is -5, and halfway from 1 to 0.1 is 0.55: both values move
    // linearly.
    EXPECT_NEAR(mixer->stageNow(*music).levelDb, -5, 1e-3);
    EXPECT_NEAR(music->lowpassGainHF(), 0.55, 1e-3);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(mixer->stageNow(*music).levelDb, -10);
    // Fader and stage add up in decibels: -6 + -10 = -16.
    EXPECT_FLOAT_EQ(music->gain(), engine::DecibelsToGain(-16));
    EXPECT_FLOAT_EQ(music->lowpassGainHF(), 0.1f);
    // Groups the snapshot does not name stay at their defaults.
    EXPECT_FLOAT_EQ(master->lowpassGainHF(), 1.0f);
    float db = 0;
    mixer->GetFloat("MusicGroupVolume", db);
    EXPECT_EQ(db, -6);

    // Back halfway, then interrupted: the next transition starts where the mix was.
    normal->TransitionTo(1.0f);
    Seconds(0.5);
    paused->TransitionTo(2.0f);
    // Half of the way back from -10 to 0 is -5, and the new transition starts there without a
    // jump. One of its two seconds later it is midway between -5 and -10, at -7.5.
    EXPECT_NEAR(mixer->stageNow(*music).levelDb, -5, 1e-3);
    Seconds(1.0);
    EXPECT_NEAR(mixer->stageNow(*music).levelDb, -7.5, 1e-3);
    // A zero-length transition lands at once.
    normal->TransitionTo(0);
    EXPECT_FLOAT_EQ(music->lowpassGainHF(), 1.0f);
}

}  // namespace
