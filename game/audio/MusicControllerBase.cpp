/*
 * Changes music by running one coroutine that fades the looping source down, starts a new clip,
 * waits and fades back up. Primary and secondary transitions differ just in which source receives
 * the clip; the fade is applied to the looping source in both. The on/off switch and the volume
 * setting work apart from this, on a mixer parameter, so a fade and a settings change don't
 * overwrite each other.
 */
#include "game/audio/MusicControllerBase.h"

#include <utility>

#include "engine/core/Time.h"
#include "game/saves/PrefsData.h"
#include "game/util/ListExtensions.h"

namespace CleanProject {

void MusicControllerBase::SetMusicDecibels(float db) {
    if (_mixer) _mixer->audioMixer().SetFloat(MUSIC_VOLUME, db);
}

void MusicControllerBase::SetMusicVolume(float value) {
    PrefsData::Settings::SetMusicVolume(value);
    SetMusicDecibels(engine::VolumeToDecibels(value));
}

// Stores the switch, then reads it back to choose between 0 dB and silence. SetMusicVolume writes
// the same mixer parameter, so the later of the two calls sets the level.
void MusicControllerBase::SetMusicState(bool value) {
    PrefsData::Settings::SetMusicEnabled(value);
    SetMusicDecibels(PrefsData::Settings::musicEnabled() ? 0.0f : engine::kSilenceDb);
}

void MusicControllerBase::PerformPrimaryWithFadeEffect(const AudioClipList& list, float pause,
                                                       float inTime, float outTime) {
    StartTransition(list, _mainSourceLoop, pause, inTime, outTime);
}

void MusicControllerBase::PerformSecondaryWithFadeEffect(const AudioClipList& list, float pause,
                                                         float inTime, float outTime) {
    // The loop is only turned down, never stopped, so it carries on under the jingle.
    StartTransition(list, _sourceSingle, pause, inTime, outTime);
}

void MusicControllerBase::StartTransition(const AudioClipList& list,
                                          engine::Ref<engine::AudioSource> target, float pause,
                                          float inTime, float outTime) {
    // Leaves before any fade starts, so an empty list lets the current music play on undisturbed.
    // It also guarantees the random pick has something to choose from.
    if (list.empty()) return;
    // The list is the scene's and outlives the routine; the target is checked when it is used.
    const AudioClipList* clips = &list;
    auto beforePause = [this, clips, target] {
        if (target) PlayRandomFromList(*clips, *target);
    };
    // Stops whichever transition is the latest when this one completes, which may be a newer
    // one still under way: the older transition decides when the newer one ends.
    auto callback = [this] { _fadeCourutine.Stop(); };
    _fadeCourutine = StartCoroutine(AudioTransition(
        _mainSourceLoop, pause, inTime, outTime, std::move(beforePause), {}, std::move(callback)));
}

void MusicControllerBase::PlayRandomFromList(const AudioClipList& list,
                                             engine::AudioSource& source) {
    PlayConcrete(NorboExtension::List::Extensions::GetRand(list), source);
}

void MusicControllerBase::PlayConcrete(std::shared_ptr<engine::AudioClip> clip,
                                       engine::AudioSource& source) {
    source.SetClip(std::move(clip));
    source.Play();
}

engine::Routine MusicControllerBase::AudioTransition(engine::Ref<engine::AudioSource> source,
                                                     float pause, float inTime, float outTime,
                                                     Callback BeforePause, Callback AfterPause,
                                                     Callback Callback) {
    // The captured reference is to the coroutine's own parameter, which lives in its frame across
    // suspensions. The source is tested on each use because it may be gone by a later frame.
    const auto setVolume = [this, &source](float progress) {
        if (source) source->SetVolume(_fadeCurve.Evaluate(progress));
    };
    float inTimer = 0;
    float outTimer = 0;
    // A fade time of 0 skips the loop altogether, which also avoids dividing by it.
    bool fading = inTimer < inTime;
    co_await engine::NextFrame();
    while (fading) {
        inTimer += static_cast<float>(engine::Time::deltaTime());
        // The curve is read backwards, from 1 toward 0. The last pass can overshoot: a timer of
        // 0.51 over 0.5 gives a progress of -0.02.
        setVolume(1.0f - inTimer / inTime);
        fading = inTimer < inTime;
        co_await engine::NextFrame();
    }
    // Runs at the bottom of the fade and before the wait, so the wait is time in which the newly
    // started clip already plays.
    if (BeforePause) BeforePause();
    co_await engine::Seconds(pause);
    fading = outTimer < outTime;
    co_await engine::NextFrame();
    while (fading) {
        outTimer += static_cast<float>(engine::Time::deltaTime());
        // The same curve read forwards, so the rise mirrors the fall when both times are equal.
        setVolume(outTimer / outTime);
        fading = outTimer < outTime;
        co_await engine::NextFrame();
    }
    if (AfterPause) AfterPause();
    co_await engine::NextFrame();
    // Comes one frame after the fade up has ended, as the routine's last act.
    if (Callback) Callback();
}

}  // namespace CleanProject
