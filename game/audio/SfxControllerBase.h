#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Vector3.h"
#include "game/audio/MusicControllerBase.h"
#include "game/core/ControllerBase.h"

namespace CleanProject {

class Player;

// The combat sounds, each played on the first idle source of a small pool routed to the effects
// group; also the sound switch and volume.
class SfxControllerBase : public ControllerBase {
  public:
    static constexpr const char* SFX_VOLUME = "SFXGroupVolume";
    // The explosion follows the charge by this much game time, just after the blast.
    static constexpr float kExplosionDelay = 2;

    // Set in the scene. The pool is in priority order.
    std::vector<engine::Ref<engine::AudioSource>> _mainSources;
    AudioClipList _punchSound;
    AudioClipList _strafeSound;
    AudioClipList _spawnSound;
    AudioClipList _eliminationSound;
    std::shared_ptr<engine::AudioClip> _onSpecialCharge;
    std::shared_ptr<engine::AudioClip> _onSpecialExplosion;
    std::shared_ptr<engine::AudioMixerGroup> _mixer;

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;

    void SetSoundState(bool value);
    void SetSoundVolume(float value);
    void OnPunch(Player* attacker, engine::Vector3 position);
    void OnStrafe(int direction, engine::Vector3 position);
    void PlayerSpawned(Player* player);
    void PlayerEliminated(Player* player);
    void PlayerSpecial(bool ai);

  private:
    // The first idle source in pool order, else the first (cut off); none for an empty pool.
    engine::AudioSource* GetReadySource(const std::vector<engine::Ref<engine::AudioSource>>& list);
    void PlayRandomFromList(const AudioClipList& list, engine::AudioSource* source, bool randPitch);
    void PlayConcrete(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* source);
    void SetSoundDecibels(float db);
};

}  // namespace CleanProject
