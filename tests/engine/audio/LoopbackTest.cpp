/*
 * Listens to the sound that is really mixed: engine frames and blocks from a loopback device are
 * produced in step, and the left channel is measured for level and for its share of high
 * frequencies. The fixture routes one looping source through a Music group, and Hear both advances
 * the game and collects the sound. The tests change the fader, the source or the snapshot, let a
 * short part pass unmeasured, and compare what follows.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "tests/support/AudioAnalysis.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using testing_support::BandShare;
using testing_support::Channel;
using testing_support::Dbfs;
using testing_support::Rms;

// Divides evenly by 60, so a game frame is exactly 800 samples per channel and sound and game time
// do not drift apart.
constexpr int kRate = 48000;

// What a player would hear, rendered through the library's loopback device a frame at a time
// as the game runs.
class LoopbackTest : public testing_support::EngineTest {
  protected:
    LoopbackTest() {
        mixer = engine::AudioMixer::Create("Mixer");
        music = mixer->AddGroup("Music");
        mixer->ExposeParameter("MusicGroupVolume", *music);
        normal = mixer->AddSnapshot("Normal");
        paused = mixer->AddSnapshot("Paused");
        paused->SetStage(*music, {-8, 0.08f});
        // The device is open before the source is made and played, so the sound has somewhere to
        // be mixed from the start.
        system().OpenLoopbackDevice(kRate);
        source = engine::GameObject::Create("Music")->AddComponent<AudioSource>();
        source->SetOutputAudioMixerGroup(music);
        source->SetLoop(true);
    }
    engine::AudioSystem& system() { return engine::AudioSystem::Of(engine()); }

    // Runs frames for the given seconds and returns the left channel heard meanwhile.
    std::vector<float> Hear(double seconds) {
        std::vector<float> heard;
        const int frames = static_cast<int>(std::lround(seconds * 60));
        // Two interleaved channels of 800 samples, so 1600 floats; the block is reused for all
        // frames.
        std::vector<float> block(kRate / 60 * 2);
        for (int i = 0; i < frames; ++i) {
            // The frame comes first, so that fader, snapshot and source changes have been passed
            // on before the block is rendered.
            Frames(1);
            system().device()->Render(block.data(), kRate / 60);
            const std::vector<float> left = Channel(block, 0);
            heard.insert(heard.end(), left.begin(), left.end());
        }
        return heard;
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music;
    std::shared_ptr<engine::AudioMixerSnapshot> normal, paused;
    AudioSource* source = nullptr;
};

// White noise: every frequency at once, so a cut of the highs shows plainly.
std::shared_ptr<AudioClip> NoiseClip() {
    // One second of samples from a fixed seed, so runs get the same noise; the source loops it for
    // as long as a test listens.
    return AudioClip::Create("Noise", 44100, 44100, [] {
        engine::synth::Noise noise(5);
        AudioClip::Samples s(44100);
        for (float& v : s)
            v = 0.5f * noise.Next();
        return s;
    });
}

TEST_F(LoopbackTest, TheMixedLevelFollowsTheMusicFaderInDecibels) {
    ASSERT_NE(system().device(), nullptr);
    source->SetClip(NoiseClip());
    source->Play();
    // Heard but thrown away, so the start of playback does not disturb the level measured next.
    // The same is done after later changes.
    Hear(0.1);
    const double full = Rms(Hear(0.5));
    mixer->SetFloat("MusicGroupVolume", -40);
    Hear(0.1);
    const double quiet = Rms(Hear(0.5));
    mixer->SetFloat("MusicGroupVolume", -80);
    Hear(0.1);
    const double muted = Rms(Hear(0.5));

    EXPECT_GT(Dbfs(full), -20);
    // Compared as a difference, so the noise's own level drops out and only the fader's 40 dB
    // remains.
    EXPECT_NEAR(Dbfs(quiet) - Dbfs(full), -40, 1.0);
    EXPECT_LT(muted, 1e-6);

    // A source that stops is stopped on the device too.
    mixer->SetFloat("MusicGroupVolume", 0);
    // The fader is back at 0 dB by now, so the silence measured below can only come from stopping
    // the source.
    source->Stop();
    Hear(0.1);
    EXPECT_LT(Rms(Hear(0.2)), 1e-6);
}

TEST_F(LoopbackTest, ThePausedSnapshotMufflesAndLowersTheMusicAndTheNormalOneRestoresIt) {
    source->SetClip(NoiseClip());
    source->Play();
    Hear(0.1);
    const std::vector<float> before = Hear(0.5);
    engine::Time::SetTimeScale(0);
    paused->TransitionTo(1.3f);
    // Longer than the 1.3 second transition, so the measured part holds only the finished state.
    // Game time is stopped, so the transition has to run on the unscaled clock.
    Hear(1.4);
    const std::vector<float> muffled = Hear(0.5);
    normal->TransitionTo(1.0f);
    Hear(1.1);
    const std::vector<float> after = Hear(0.5);

    const auto highs = [](const std::vector<float>& s) { return BandShare(s, kRate, 6000, 20000); };
    // Noise spread evenly up to 22050 Hz would have about 14000 / 22050 = 0.63 of its energy in
    // this band, so 0.4 leaves room.
    EXPECT_GT(highs(before), 0.4);
    EXPECT_LT(highs(muffled), highs(before) / 4);
    // The stage alone takes off 8 dB and the lost highs lower the level further, so a drop of more
    // than 6 dB is a loose bound.
    EXPECT_LT(Dbfs(Rms(muffled)), Dbfs(Rms(before)) - 6);
    EXPECT_NEAR(highs(after), highs(before), 0.05);
    EXPECT_NEAR(Dbfs(Rms(after)), Dbfs(Rms(before)), 0.5);
}

}  // namespace
