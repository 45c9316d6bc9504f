#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace scenes {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

struct MusicClips {
    ClipList menu;
    ClipList level;
    ClipList win;
    ClipList lose;
};

struct EffectClips {
    ClipList punch;
    ClipList strafe;
    ClipList spawn;
    ClipList elimination;
    std::shared_ptr<engine::AudioClip> specialCharge;
    std::shared_ptr<engine::AudioClip> specialExplosion;
};

// The game's tunes and effects, made by the synthesizer. The same clips serve every run in the
// process; their samples are made the first time a device needs them.
const MusicClips& GameMusic();
const EffectClips& GameEffects();
// Fresh clips whose samples are not made yet, for measuring what making them costs.
MusicClips MakeGameMusic();
EffectClips MakeGameEffects();

}  // namespace scenes
