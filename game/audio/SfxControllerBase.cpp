/*
 * Turns combat events into sounds. A handler asks for a source from the shared pool, then plays
 * either a random clip of a list or one fixed clip on it. Finding no source is not an error: the
 * null is passed on and the play methods ignore it. The sound switch and volume act on the mixer
 * group instead, so they also affect sounds already playing through it.
 */
#include "game/audio/SfxControllerBase.h"

#include "engine/core/Random.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/SettingsEvents.h"
#include "game/saves/PrefsData.h"
#include "game/util/Courutines.h"
#include "game/util/ListExtensions.h"

namespace CleanProject {
namespace {

constexpr float kPitchLow = 0.8f;
constexpr float kPitchHigh = 1.2f;

}  // namespace

void SfxControllerBase::OnInit() {
    // Uses the setter to bring the mixer in line with the stored switch; the same value is written
    // back on the way.
    SetSoundState(PrefsData::Settings::soundEnabled());
}

void SfxControllerBase::OnSubscribeEvents() {
    SettingsEvents::SoundStateChanged += {this, &SfxControllerBase::SetSoundState};
    SettingsEvents::SoundVolumeChanged += {this, &SfxControllerBase::SetSoundVolume};
    GameplayEvents::OnPunch += {this, &SfxControllerBase::OnPunch};
    GameplayEvents::OnStrafe += {this, &SfxControllerBase::OnStrafe};
    GameplayEvents::PlayerSpawned += {this, &SfxControllerBase::PlayerSpawned};
    GameplayEvents::PlayerEliminated += {this, &SfxControllerBase::PlayerEliminated};
    GameplayEvents::PlayerSpecial += {this, &SfxControllerBase::PlayerSpecial};
}

// Mirrors OnSubscribeEvents pair by pair; an event added there must be removed here as well.
void SfxControllerBase::OnUnsubscribeEvents() {
    SettingsEvents::SoundStateChanged -= {this, &SfxControllerBase::SetSoundState};
    SettingsEvents::SoundVolumeChanged -= {this, &SfxControllerBase::SetSoundVolume};
    GameplayEvents::OnPunch -= {this, &SfxControllerBase::OnPunch};
    GameplayEvents::OnStrafe -= {this, &SfxControllerBase::OnStrafe};
    GameplayEvents::PlayerSpawned -= {this, &SfxControllerBase::PlayerSpawned};
    GameplayEvents::PlayerEliminated -= {this, &SfxControllerBase::PlayerEliminated};
    GameplayEvents::PlayerSpecial -= {this, &SfxControllerBase::PlayerSpecial};
}

void SfxControllerBase::SetSoundDecibels(float db) {
    if (_mixer) _mixer->audioMixer().SetFloat(SFX_VOLUME, db);
}

// Both this and SetSoundVolume write the one effects parameter, so whichever ran last sets the
// level: 0 dB or silence from here, the converted volume from there.
void SfxControllerBase::SetSoundState(bool value) {
    PrefsData::Settings::SetSoundEnabled(value);
    SetSoundDecibels(PrefsData::Settings::soundEnabled() ? 0.0f : engine::kSilenceDb);
}

void SfxControllerBase::SetSoundVolume(float value) {
    PrefsData::Settings::SetSoundVolume(value);
    SetSoundDecibels(engine::VolumeToDecibels(value));
}

void SfxControllerBase::OnPunch(Player*, engine::Vector3) {
    PlayRandomFromList(_punchSound, GetReadySource(_mainSources), false);
}

void SfxControllerBase::OnStrafe(int, engine::Vector3) {
    PlayRandomFromList(_strafeSound, GetReadySource(_mainSources), false);
}

void SfxControllerBase::PlayerSpawned(Player*) {
    // Spawning is the one combat event with this gate; the other handlers play regardless.
    if (GameEvents::cantPlay()) return;
    PlayRandomFromList(_spawnSound, GetReadySource(_mainSources), false);
}

void SfxControllerBase::PlayerEliminated(Player*) {
    PlayRandomFromList(_eliminationSound, GetReadySource(_mainSources), false);
}

void SfxControllerBase::PlayerSpecial(bool) {
    PlayConcrete(_onSpecialCharge, GetReadySource(_mainSources));
    // Hosted here, so the explosion is lost with the controller if it goes within the delay.
    NorboExtension::Courutines::Extensions::Delay(this, kExplosionDelay, [this] {
        // The source is chosen when the delay is over, not together with the charge, because by
        // then a different one may be idle.
        PlayConcrete(_onSpecialExplosion, GetReadySource(_mainSources));
    });
}

engine::AudioSource* SfxControllerBase::GetReadySource(
    const std::vector<engine::Ref<engine::AudioSource>>& list) {
    // Pool order decides: if the first source is busy and the second and third are idle, the
    // second is taken.
    for (const auto& source : list) {
        if (source && !source->isPlaying()) return source.get();
    }
    // Everything is busy, so the first usable source is given up and its current sound is
    // replaced. A pool holding nothing but unset references falls through to null.
    for (const auto& source : list) {
        if (source) return source.get();
    }
    return nullptr;
}

void SfxControllerBase::PlayRandomFromList(const AudioClipList& list, engine::AudioSource* source,
                                           bool randPitch) {
    // The scene never leaves a list or the pool empty; a request without either is silent.
    if (!source || list.empty()) return;
    // Set on each play, since the sources are shared and a pitch left by an earlier sound would
    // otherwise carry over.
    source->SetPitch(randPitch ? engine::Random::Range(kPitchLow, kPitchHigh) : 1.0f);
    source->SetClip(NorboExtension::List::Extensions::GetRand(list));
    source->Play();
}

void SfxControllerBase::PlayConcrete(const std::shared_ptr<engine::AudioClip>& clip,
                                     engine::AudioSource* source) {
    // An unassigned clip leaves the source alone, so whatever it is playing isn't cut off for
    // nothing.
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

}  // namespace CleanProject
