#pragma once

#include "game/core/EventHubTable.h"

// Sound and music on/off and volume.
#define HOPBRAWL_SETTINGS_EVENTS(X) \
    X(SoundStateChanged, bool)      \
    X(MusicStateChanged, bool)      \
    X(SoundVolumeChanged, float)    \
    X(MusicVolumeChanged, float)

namespace CleanProject {

struct SettingsEvents {
    HOPBRAWL_EVENT_HUB(SettingsEvents, HOPBRAWL_SETTINGS_EVENTS)
};

}  // namespace CleanProject
