#pragma once

#include "game/audio/MusicControllerBase.h"

namespace CleanProject {

// Decides what plays when: a level track at start and at every level load, a menu track when
// a session ends, a jingle over ducked music when a level ends, a muffled mix while paused.
class GameMusicController : public MusicControllerBase {
  public:
    // Set in the scene.
    AudioClipList _menuMusicList;
    AudioClipList _levelMusicList;
    AudioClipList _winMusicList;
    AudioClipList _loseMusicList;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

    void OnLevelLoad();
    void PlayRandomMenuAudio();
    void OnWin();
    void OnLose();
    void OnPause();
    void OnUnpause();
    void OnMusicStateChanged(bool value) { SetMusicState(value); }
    void OnMusicVolumeChanged(float value) { SetMusicVolume(value); }
};

}  // namespace CleanProject
