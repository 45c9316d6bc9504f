#pragma once

#include "engine/core/Event.h"

namespace CleanProject {

// Sound and music on/off and volume.
struct SettingsEvents {
    static engine::Event<bool> SoundStateChanged;
    static engine::Event<bool> MusicStateChanged;
    static engine::Event<float> SoundVolumeChanged;
    static engine::Event<float> MusicVolumeChanged;

    static void Reset();
};

}  // namespace CleanProject
