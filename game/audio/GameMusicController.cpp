/*
 * Maps game events to music: each handler picks a clip list and timings and leaves the work to the
 * base class's transition routine. Level and menu tracks replace the clip on the looping source,
 * while win and lose jingles play on the second source. Pausing goes another way, through mixer
 * snapshots, so it neither starts nor stops a transition.
 */
#include "game/audio/GameMusicController.h"

#include "game/core/GameEvents.h"
#include "game/core/SettingsEvents.h"

namespace CleanProject {
namespace {

// Seconds: the pause between fading down and up, the fade down, the fade up.
constexpr float kChangePause = 0;
// How long the loop stays faded down under a jingle. With the fades, a jingle transition takes
// about 0.5 + 2 + 0.5 = 3 seconds.
constexpr float kJinglePause = 2;
constexpr float kFadeTime = 0.5f;
constexpr float kPauseTransition = 1.3f;
constexpr float kUnpauseTransition = 1;

}  // namespace

void GameMusicController::OnInit() {
    PerformPrimaryWithFadeEffect(_levelMusicList, kChangePause, kFadeTime, kFadeTime);
}

// Each line here needs its twin in OnUnsubscribeEvents, with the same event and method; a handler
// added to one list alone would be left attached or never attached.
void GameMusicController::OnSubscribeEvents() {
    GameEvents::LoadLevel += {this, &GameMusicController::OnLevelLoad};
    GameEvents::EndGameSession += {this, &GameMusicController::PlayRandomMenuAudio};
    GameEvents::LevelPassed += {this, &GameMusicController::OnWin};
    GameEvents::GameOver += {this, &GameMusicController::OnLose};
    GameEvents::GamePaused += {this, &GameMusicController::OnPause};
    GameEvents::GameUnpaused += {this, &GameMusicController::OnUnpause};
    SettingsEvents::MusicStateChanged += {this, &GameMusicController::OnMusicStateChanged};
    SettingsEvents::MusicVolumeChanged += {this, &GameMusicController::OnMusicVolumeChanged};
}

void GameMusicController::OnUnsubscribeEvents() {
    GameEvents::LoadLevel -= {this, &GameMusicController::OnLevelLoad};
    GameEvents::EndGameSession -= {this, &GameMusicController::PlayRandomMenuAudio};
    GameEvents::LevelPassed -= {this, &GameMusicController::OnWin};
    GameEvents::GameOver -= {this, &GameMusicController::OnLose};
    GameEvents::GamePaused -= {this, &GameMusicController::OnPause};
    GameEvents::GameUnpaused -= {this, &GameMusicController::OnUnpause};
    SettingsEvents::MusicStateChanged -= {this, &GameMusicController::OnMusicStateChanged};
    SettingsEvents::MusicVolumeChanged -= {this, &GameMusicController::OnMusicVolumeChanged};
}

void GameMusicController::OnLevelLoad() {
    // The pause is 0, so the new track starts at the bottom of the fade and begins to rise almost
    // at once.
    PerformPrimaryWithFadeEffect(_levelMusicList, kChangePause, kFadeTime, kFadeTime);
}

void GameMusicController::PlayRandomMenuAudio() {
    PerformPrimaryWithFadeEffect(_menuMusicList, kChangePause, kFadeTime, kFadeTime);
}

void GameMusicController::OnWin() {
    // The level track is not replaced here: it keeps its clip and gets its volume back after the
    // jingle's pause.
    PerformSecondaryWithFadeEffect(_winMusicList, kJinglePause, kFadeTime, kFadeTime);
}

void GameMusicController::OnLose() {
    PerformSecondaryWithFadeEffect(_loseMusicList, kJinglePause, kFadeTime, kFadeTime);
}

void GameMusicController::OnPause() {
    // The snapshots are optional; without one the mix stays as it is.
    if (_mixerSnapshotPaused) _mixerSnapshotPaused->TransitionTo(kPauseTransition);
}

void GameMusicController::OnUnpause() {
    if (_mixerSnapshotNormal) _mixerSnapshotNormal->TransitionTo(kUnpauseTransition);
}

}  // namespace CleanProject
