/*
 * Builds the audio part of the scene under the main loop: a mixer with a music and an effects
 * group, a music controller and an effects controller with their sources, and the preload order of
 * the clips. The mixer comes first because both controllers and their sources are wired to its
 * groups. The clips come from the process-wide sets, so the ones handed to the preloader are the
 * very ones the controllers play.
 */
#include "scenes/AudioContent.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/GameMusicController.h"
#include "game/audio/SfxControllerBase.h"
#include "scenes/AudioClips.h"
#include "scenes/MainLoopGroup.h"

namespace scenes {
namespace {

using engine::AudioMixer;
using engine::AudioMixerSnapshot;
using engine::AudioSource;
using engine::GameObject;

// Effects sound at once when several overlap: two hits, a dash, a spawn and the special.
constexpr int kEffectSources = 5;
// The paused mix: music a little lower and dull, as if heard through a wall.
constexpr AudioMixerSnapshot::Stage kPausedMusic{-8.0f, 0.08f};

// Carries the shared handles from BuildMixer to the two builders; the controllers and sources take
// copies of what they need.
struct Mixer {
    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> music;
    std::shared_ptr<engine::AudioMixerGroup> sfx;
    std::shared_ptr<AudioMixerSnapshot> normal;
    std::shared_ptr<AudioMixerSnapshot> paused;
};

Mixer BuildMixer() {
    Mixer m;
    m.mixer = AudioMixer::Create("MainMixer");
    const auto master = m.mixer->AddGroup("Master");
    m.music = m.mixer->AddGroup("Music", master.get());
    m.sfx = m.mixer->AddGroup("SFX", master.get());
    // The parameter names are the controllers' own constants, so the name registered here cannot
    // drift from the one they declare.
    m.mixer->ExposeParameter(CleanProject::MusicControllerBase::MUSIC_VOLUME, *m.music);
    m.mixer->ExposeParameter(CleanProject::SfxControllerBase::SFX_VOLUME, *m.sfx);
    m.normal = m.mixer->AddSnapshot("Normal");
    m.paused = m.mixer->AddSnapshot("Paused");
    // Only the music differs when paused; no stage is set for the effects group or for the normal
    // snapshot.
    m.paused->SetStage(*m.music, kPausedMusic);
    return m;
}

AudioSource* Source(engine::Transform* parent, const std::string& name,
                    const std::shared_ptr<engine::AudioMixerGroup>& group, bool loop) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(group);
    source->SetLoop(loop);
    return source;
}

// The looping and the one-shot source are separate objects under the controller, both routed to
// the music group. The field _mixer takes that group, not the AudioMixer itself.
void BuildMusic(engine::Transform* group, const Mixer& m) {
    GameObject* object = GameObject::Create("GameMusicController", group);
    auto* music = object->AddComponent<CleanProject::GameMusicController>();
    music->_fadeCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    music->_mainSourceLoop = Source(object->transform(), "MusicLoop", m.music, true);
    music->_sourceSingle = Source(object->transform(), "MusicSingle", m.music, false);
    music->_mixer = m.music;
    music->_mixerSnapshotNormal = m.normal;
    music->_mixerSnapshotPaused = m.paused;
    const MusicClips& clips = GameMusic();
    music->_menuMusicList = clips.menu;
    music->_levelMusicList = clips.level;
    music->_winMusicList = clips.win;
    music->_loseMusicList = clips.lose;
}

void BuildEffects(engine::Transform* group, const Mixer& m) {
    GameObject* object = GameObject::Create("SfxController", group);
    auto* sfx = object->AddComponent<CleanProject::SfxControllerBase>();
    // Creates Sfx1 to Sfx5 as children of the controller, none of them looping.
    for (int i = 1; i <= kEffectSources; ++i) {
        sfx->_mainSources.push_back(
            Source(object->transform(), "Sfx" + std::to_string(i), m.sfx, false));
    }
    const EffectClips& clips = GameEffects();
    sfx->_punchSound = clips.punch;
    sfx->_strafeSound = clips.strafe;
    sfx->_spawnSound = clips.spawn;
    sfx->_eliminationSound = clips.elimination;
    sfx->_onSpecialCharge = clips.specialCharge;
    sfx->_onSpecialExplosion = clips.specialExplosion;
    sfx->_mixer = m.sfx;
}

// What is heard first comes first: a level track starts within a second of start-up.
void PreloadClips() {
    const MusicClips& music = GameMusic();
    const EffectClips& effects = GameEffects();
    std::vector<std::shared_ptr<engine::AudioClip>> order;
    // The order of this list is the order of preloading, so moving an entry changes which clips
    // are ready first. The pointers stay valid because the lists live in static objects.
    for (const ClipList* list : {&music.level, &effects.punch, &effects.strafe, &effects.spawn,
                                 &effects.elimination, &music.win, &music.lose, &music.menu})
        order.insert(order.end(), list->begin(), list->end());
    order.push_back(effects.specialCharge);
    order.push_back(effects.specialExplosion);
    engine::AudioSystem::Of(engine::Engine::Current()).Preload(std::move(order));
}

}  // namespace

// Needs a current engine, since the preloading at the end goes through its audio system.
void BuildAudioContent(engine::Transform* mainLoop) {
    const Mixer m = BuildMixer();
    engine::Transform* audio = MainLoopGroup(mainLoop, "Audio");
    BuildMusic(audio, m);
    BuildEffects(audio, m);
    PreloadClips();
}

}  // namespace scenes
