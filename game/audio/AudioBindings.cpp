/*
 * Reads the state of the music and effects controllers into one JSON object and changes nothing in
 * either. The controllers are searched for on each call, so the section follows whatever is alive
 * then. A part that can't be read becomes null instead of a made-up number.
 */
#include "game/audio/AudioBindings.h"

#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "game/audio/GameMusicController.h"
#include "game/audio/SfxControllerBase.h"

namespace CleanProject {
namespace {

using engine::automation::Json;

// A missing group and a parameter the mixer doesn't report both give null, so a reader can tell
// them from a real level of 0 dB.
Json Decibels(const std::shared_ptr<engine::AudioMixerGroup>& group, const char* parameter) {
    float db = 0;
    if (!group || !group->audioMixer().GetFloat(parameter, db)) return nullptr;
    return db;
}

Json ClipName(const engine::AudioSource& source) {
    return source.clip() ? Json(source.clip()->name()) : Json();
}

Json MusicSource(const engine::Ref<engine::AudioSource>& source, bool withVolume) {
    if (!source) return nullptr;
    Json shown;
    shown["clip"] = ClipName(*source);
    if (withVolume) shown["volume"] = source->volume();
    shown["playing"] = source->isPlaying();
    return shown;
}

// The snapshot a mixer was last sent to; "normal" before any transition.
Json SnapshotName(const GameMusicController& music) {
    const engine::AudioMixerSnapshot* target =
        music._mixer ? music._mixer->audioMixer().targetSnapshot() : nullptr;
    // The target is tested first because an unset paused snapshot is null too: without that test,
    // a missing mixer would compare equal to it and read as "paused".
    if (target && target == music._mixerSnapshotPaused.get()) return "paused";
    return "normal";
}

Json AudioSection() {
    const auto* music = engine::FindObjectOfType<GameMusicController>();
    const auto* sfx = engine::FindObjectOfType<SfxControllerBase>();
    // With just one controller alive the section still appears, and the fields of the other are
    // null.
    if (!music && !sfx) return nullptr;
    Json shown;
    shown["musicDb"] = music ? Decibels(music->_mixer, MusicControllerBase::MUSIC_VOLUME) : Json();
    shown["sfxDb"] = sfx ? Decibels(sfx->_mixer, SfxControllerBase::SFX_VOLUME) : Json();
    shown["snapshot"] = music ? SnapshotName(*music) : Json();
    shown["music"] = music ? MusicSource(music->_mainSourceLoop, true) : Json();
    shown["single"] = music ? MusicSource(music->_sourceSingle, false) : Json();
    // Made an array up front so that "sfx" is an empty list, not null, when there is no effects
    // controller.
    Json pool = Json::array();
    if (sfx) {
        for (const auto& source : sfx->_mainSources) {
            // Unset sources are left out, so an index in this list need not match the index in the
            // pool.
            if (!source) continue;
            pool.push_back({{"clip", ClipName(*source)},
                            {"playing", source->isPlaying()},
                            {"pitch", source->pitch()}});
        }
    }
    shown["sfx"] = std::move(pool);
    return shown;
}

}  // namespace

void RegisterAudioBindings(engine::automation::Registry& registry) {
    registry.SetStateSection("audio", &AudioSection);
}

}  // namespace CleanProject
