/*
 * Defines the four static settings events, each built with a handler that does nothing, and a
 * single call that resets them together.
 */
#include "game/app/SettingsEvents.h"

namespace CleanProject {

engine::Event<bool> SettingsEvents::SoundStateChanged{[](bool) {}};
engine::Event<bool> SettingsEvents::MusicStateChanged{[](bool) {}};
engine::Event<float> SettingsEvents::SoundVolumeChanged{[](float) {}};
engine::Event<float> SettingsEvents::MusicVolumeChanged{[](float) {}};

void SettingsEvents::Reset() {
    SoundStateChanged.Reset();
    MusicStateChanged.Reset();
    SoundVolumeChanged.Reset();
    MusicVolumeChanged.Reset();
}

}  // namespace CleanProject
