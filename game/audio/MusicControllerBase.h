#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/ControllerBase.h"

namespace CleanProject {

using AudioClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

// The music's plumbing: a looping source that every transition fades, a one-shot source for
// jingles, the music group whose mixer exposes the music volume, the normal and paused
// snapshots, and the transition routine that fades down, changes what plays, waits and fades up.
class MusicControllerBase : public ControllerBase {
  public:
    static constexpr const char* MUSIC_VOLUME = "MusicGroupVolume";
    using Callback = std::function<void()>;

    // Set in the scene.
    engine::AnimationCurve _fadeCurve;
    engine::Ref<engine::AudioSource> _mainSourceLoop;
    engine::Ref<engine::AudioSource> _sourceSingle;
    std::shared_ptr<engine::AudioMixerGroup> _mixer;
    std::shared_ptr<engine::AudioMixerSnapshot> _mixerSnapshotNormal;
    std::shared_ptr<engine::AudioMixerSnapshot> _mixerSnapshotPaused;

    // The transition started last; empty until the first.
    const engine::RoutineHandle& fadeCourutine() const { return _fadeCourutine; }

  protected:
    void SetMusicVolume(float value);
    void SetMusicState(bool value);

    // A random clip of the list on the looping source, faded in after the old one fades out.
    void PerformPrimaryWithFadeEffect(const AudioClipList& list, float pause, float inTime,
                                      float outTime);
    // A random clip of the list on the one-shot source while the looping one is ducked.
    void PerformSecondaryWithFadeEffect(const AudioClipList& list, float pause, float inTime,
                                        float outTime);

    void PlayRandomFromList(const AudioClipList& list, engine::AudioSource& source);
    void PlayConcrete(std::shared_ptr<engine::AudioClip> clip, engine::AudioSource& source);

    engine::Routine AudioTransition(engine::Ref<engine::AudioSource> source, float pause,
                                    float inTime, float outTime, Callback BeforePause,
                                    Callback AfterPause, Callback Callback);

  private:
    void StartTransition(const AudioClipList& list, engine::Ref<engine::AudioSource> target,
                         float pause, float inTime, float outTime);
    void SetMusicDecibels(float db);

    engine::RoutineHandle _fadeCourutine;
};

}  // namespace CleanProject
