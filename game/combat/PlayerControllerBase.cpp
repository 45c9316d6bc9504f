/*
 * Carries the two fighters from preparation into play. PreloadGame dresses, hides, places and
 * names them, and GameStart shows them and places them again; both end by announcing the pair as
 * spawned two frames later. Each tick runs the fighters first, then recovers falls that happened
 * out of play, and turns the models while play is not live. Taps reach the player's fighter only
 * in live play.
 */
#include "game/combat/PlayerControllerBase.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/InputEvents.h"
#include "game/saves/PrefsData.h"
#include "game/util/Courutines.h"

namespace CleanProject {

void PlayerControllerBase::OnInit() {
    _player->EnableSkin(PrefsData::Player::SelectedChar());
}

void PlayerControllerBase::OnSubscribeEvents() {
    InputEvents::OnTapLeft += {this, &PlayerControllerBase::OnTapLeft};
    InputEvents::OnTapRight += {this, &PlayerControllerBase::OnTapRight};
    GameEvents::GameStart += {this, &PlayerControllerBase::GameStart};
    GameEvents::PreloadGame += {this, &PlayerControllerBase::PreloadGame};
    GameplayEvents::PlayerSpecial += {this, &PlayerControllerBase::PlayerSpecial};
    GameplayEvents::SelectChar += {this, &PlayerControllerBase::SelectChar};
}

void PlayerControllerBase::OnUnsubscribeEvents() {
    InputEvents::OnTapLeft -= {this, &PlayerControllerBase::OnTapLeft};
    InputEvents::OnTapRight -= {this, &PlayerControllerBase::OnTapRight};
    GameEvents::GameStart -= {this, &PlayerControllerBase::GameStart};
    GameEvents::PreloadGame -= {this, &PlayerControllerBase::PreloadGame};
    GameplayEvents::PlayerSpecial -= {this, &PlayerControllerBase::PlayerSpecial};
    GameplayEvents::SelectChar -= {this, &PlayerControllerBase::SelectChar};
}

void PlayerControllerBase::SelectChar(int index) {
    _player->EnableSkin(index);
}

void PlayerControllerBase::ResetPosition() {
    _enemy->transform()->SetPosition(kEnemySpawn);
    _player->transform()->SetPosition(kPlayerSpawn);
}

void PlayerControllerBase::PreloadGame() {
    _enemy->EnableRandomSkin();
    _enemy->SetDifficulty();
    // Hiding an active fighter runs Player::OnDisable, which ends a special still in progress and
    // restores the body-sized collider.
    _enemy->gameObject()->SetActive(false);
    _player->gameObject()->SetActive(false);
    ResetPosition();
    // With 45 names the index must stay within 0 to 44, so this relies on Range leaving out its
    // upper bound.
    _enemy->SetName(_names[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_names.size())))]);
    AnnounceInTwoFrames();
}

void PlayerControllerBase::GameStart() {
    BringIntoPlay(*_enemy);
    BringIntoPlay(*_player);
    ResetPosition();
    AnnounceInTwoFrames();
}

// Undoes the hang that DoSpecial sets up, with gravity off and the body kinematic, before the
// fighter is shown.
void PlayerControllerBase::BringIntoPlay(Player& fighter) {
    fighter.rb()->SetUseGravity(true);
    fighter.rb()->SetIsKinematic(false);
    fighter.gameObject()->SetActive(true);
}

void PlayerControllerBase::ReturnIfFallen(Player& fighter, engine::Vector3 spawn) {
    // Asking also clears the flag, so one fall leads to one return. The speed is zeroed below, or
    // the fighter would leave its spawn point still falling.
    if (!fighter.TakeFallOutOfPlay()) return;
    fighter.transform()->SetPosition(spawn);
    fighter.rb()->SetVelocity(engine::Vector3::zero());
}

void PlayerControllerBase::AnnounceInTwoFrames() {
    NorboExtension::Courutines::Extensions::WaitForFrames(this, 2, [this] {
        GameplayEvents::PlayerSpawned(_enemy.get());
        GameplayEvents::PlayerSpawned(_player.get());
    });
}

void PlayerControllerBase::OnTick(float dt) {
    _enemy->OnTick(dt);
    _player->OnTick(dt);
    ReturnIfFallen(*_enemy, kEnemySpawn);
    ReturnIfFallen(*_player, kPlayerSpawn);
    if (!GameEvents::cantPlay()) return;
    engine::Transform* shown = _player->transform();
    engine::Vector3 angles = shown->eulerAngles();
    // At 60 degrees a second, a tick of 0.02 s adds 1.2 degrees; the enemy then copies the result,
    // so both face the same way.
    angles.y += kShowcaseDegreesPerSecond * dt;
    shown->SetEulerAngles(angles);
    _enemy->transform()->SetEulerAngles(shown->eulerAngles());
}

void PlayerControllerBase::OnTapLeft() {
    if (!GameEvents::cantPlay()) _player->Strafe(-1);
}

void PlayerControllerBase::OnTapRight() {
    if (!GameEvents::cantPlay()) _player->Strafe(+1);
}

void PlayerControllerBase::PlayerSpecial(bool ai) {
    if (!ai) _player->DoSpecial();
}

}  // namespace CleanProject
