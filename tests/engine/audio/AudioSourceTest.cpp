/*
 * Checks that a source keeps its own playing state and position without any sound device, from the
 * clip's length, the pitch and unscaled frame time. The tests also cover what stops a source, the
 * ranges of volume and pitch, and how a mixer group scales the result. The shared clip counts how
 * often its samples are made, which shows that none are needed here.
 */
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioSourceTest : public testing_support::EngineTest {
  protected:
    AudioSource* NewSource(const char* name = "Source") {
        return engine::GameObject::Create(name)->AddComponent<AudioSource>();
    }
    // Half a second at 1000 samples a second, whose samples nobody should need headless.
    std::shared_ptr<AudioClip> clip = AudioClip::Create("Half", 1000, 500, [this] {
        // Would rise each time the samples were generated; the first test expects it to stay 0.
        ++made;
        return AudioClip::Samples(500, 0.5f);
    });
    int made = 0;
};

TEST_F(AudioSourceTest, PlayingFollowsTheClipsLengthOnTheUnscaledClockWithoutADevice) {
    AudioSource* source = NewSource();
    source->Play();
    EXPECT_FALSE(source->isPlaying());  // no clip, nothing plays
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine::Time::SetTimeScale(0.25);  // slow motion does not stretch a sound
    // The clip holds 500 / 1000 = 0.5 seconds, or 30 frames: after 29 it still plays, and the next
    // one ends it. On the scaled clock it would have lasted four times as long.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 / 60.0, 1e-9);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    // A higher pitch plays the clip faster; a change midway keeps the place reached.
    source->Play();
    source->SetPitch(2);
    // Ten frames at pitch 2 cover 20 frames of the clip. Nine more at normal pitch reach 29 and
    // the tenth reaches the end at 30.
    Frames(10);
    source->SetPitch(1);
    EXPECT_NEAR(source->time(), 20 / 60.0, 1e-9);
    Frames(9);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->Play();
    // 75 frames are 1.25 seconds: two full rounds of 0.5 and then 0.25 into the third.
    Frames(75);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // A new clip stops the old one.
    source->Play();
    // The empty sample maker does no harm here, because no samples are asked for without a device.
    source->SetClip(AudioClip::Create("Other", 1000, 100, {}));
    EXPECT_FALSE(source->isPlaying());

    // Headless: no device, and no samples were ever made.
    EXPECT_EQ(engine::AudioSystem::Of(engine()).device(), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip->loaded());
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlayAndDeactivationStopsOne) {
    AudioSource* source = NewSource("Off");
    source->SetClip(clip);
    source->gameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Playing on an inactive object is refused with a log line that names the object.
    EXPECT_TRUE(log.Contains("cannot play ('Off')"));

    source->gameObject()->SetActive(true);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Deactivating the object stops the sound, so the source no longer reports itself as playing.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRangesAndTheGroupScalesWhatIsHeard) {
    AudioSource* source = NewSource();
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetPitch(0);
    // Pitch is held between 0.01 and 3, so a playing clip always moves forward and zero cannot
    // freeze it.
    EXPECT_FLOAT_EQ(source->pitch(), 0.01f);
    source->SetPitch(9);
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);

    auto mixer = engine::AudioMixer::Create("Mixer");
    auto group = mixer->AddGroup("Effects");
    mixer->ExposeParameter("Volume", *group);
    mixer->SetFloat("Volume", -20);
    source->SetOutputAudioMixerGroup(group);
    source->SetVolume(0.5f);
    // The source's 0.5 times the group's 0.1, which is -20 dB, gives 0.05.
    EXPECT_FLOAT_EQ(source->heardGain(), 0.05f);
}

}  // namespace
