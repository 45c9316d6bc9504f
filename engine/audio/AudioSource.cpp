/*
 * Works out a source's playback position from the unscaled clock instead of counting frames. Play
 * notes the time, and position and end are computed from it on request. Changes the device must
 * act on raise a generation number, which the audio system compares with the last one it saw.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Clocks add up steps of 1/fps, so a clip of exactly N frames would otherwise end a frame late
// or early depending on rounding.
constexpr double kEndSlack = 1e-9;

double Now() {
    return Engine::Current().time().unscaledTime;
}

}  // namespace

void AudioSource::Awake() {
    // Registered once for the source's whole life; being disabled only stops it.
    AudioSystem::Of(Engine::Current()).Register(this);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Looks the system up without creating one, since it may not be there when the source is
    // destroyed.
    if (AudioSystem* system = Engine::Current().FindSubsystem<AudioSystem>()) {
        system->Unregister(this);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    ++generation_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    const double now = Now();
    // The time played so far is banked at the old pitch before the new one applies. After 2
    // seconds at pitch 1, a change to 2 puts the position at 2 + 1 * 2 = 4 one second later, with
    // no jump.
    basePosition_ = PlayedSince(now);
    baseTime_ = now;
    pitch_ = std::clamp(pitch, 0.01f, 3.0f);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("an audio source that is not active and enabled cannot play ('" +
                          gameObject()->name() + "')");
        return;
    }
    playing_ = true;
    basePosition_ = 0;
    baseTime_ = Now();
    // Raised even when the same clip was already playing, so that the device starts it over.
    ++generation_;
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    ++generation_;
}

double AudioSource::PlayedSince(double now) const {
    return playing_ ? basePosition_ + (now - baseTime_) * pitch_ : basePosition_;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    // playing_ stays true after a clip runs out; the end is found here. A 2 second clip at pitch
    // 0.5 ends after 4 seconds.
    return loop_ || PlayedSince(Now()) < clip_->length() - kEndSlack;
}

double AudioSource::time() const {
    if (!clip_ || clip_->length() <= 0) return 0;
    const double played = PlayedSince(Now());
    // For a 2 second loop, 5 seconds played gives a position of 1.
    if (loop_) return std::fmod(played, clip_->length());
    return std::min(played, clip_->length());
}

float AudioSource::heardGain() const {
    return group_ ? volume_ * group_->gain() : volume_;
}

}  // namespace engine
