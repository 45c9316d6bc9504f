#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time. Whether it is playing follows the clip's length on the unscaled
// clock, never the output device, so a run with a device and its headless twin agree; the
// device only follows what the source says (AudioSystem).
class AudioSource : public Behaviour {
  public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // In [0, 1].
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed, in [0.01, 3]; the clip plays 1 / pitch times as long.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
        group_ = std::move(group);
    }

    // From the clip's start, also when it was playing. Without a clip, or on a source that
    // is not active and enabled, nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;

    // What the listener hears of it: volume times the group's gain.
    float heardGain() const;
    // Changes whenever what the device must play changes (a play, a stop, a new clip).
    std::uint64_t generation() const { return generation_; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    double PlayedSince(double now) const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    // Position at baseTime_ on the unscaled clock; rebased when the pitch changes.
    double basePosition_ = 0;
    double baseTime_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
