/*
 * Animates the face-off and fills it in as fighters spawn. Update drifts both portraits every
 * frame, while each PlayerSpawned slides both of them to x = 0 and sets the picture of the side
 * that spawned. GUIController::PreloadGame creates, subscribes and later removes the screen.
 */
#include "game/ui/PreloadedScreen.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/core/GameplayEvents.h"
#include "game/util/ListExtensions.h"

namespace CleanProject {

void PreloadedScreen::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // moves each portrait 0.34 units, the player's towards +x and the enemy's towards -x.
    const float step = kGlideSpeed * static_cast<float>(engine::Time::deltaTime());
    if (_playerImage) {
        engine::Transform* tr = _playerImage->transform();
        tr->SetLocalPosition(tr->localPosition() + engine::Vector3{step, 0, 0});
    }
    if (_enemyImage) {
        engine::Transform* tr = _enemyImage->transform();
        tr->SetLocalPosition(tr->localPosition() - engine::Vector3{step, 0, 0});
    }
}

void PreloadedScreen::OnShow(bool) {
    TurnScreen(true);
}

void PreloadedScreen::OnHide(bool) {
    TurnScreen(false);
}

void PreloadedScreen::OnSubscribeEvents() {
    GameplayEvents::PlayerSpawned += {this, &PreloadedScreen::PlayerSpawned};
}

void PreloadedScreen::OnUnsubscribeEvents() {
    GameplayEvents::PlayerSpawned -= {this, &PreloadedScreen::PlayerSpawned};
}

void PreloadedScreen::PlayerSpawned(Player* player) {
    // The tip and the slides do not depend on the fighter, so they come before the null check; a
    // second spawn picks a tip again and starts both slides anew.
    if (_tips && !_tipsList.empty()) {
        _tips->SetText(NorboExtension::List::Extensions::GetRand(_tipsList));
    }
    if (_playerImage) engine::Tween::MoveLocalX(_playerImage->transform(), 0, kSlideTime);
    if (_enemyImage) engine::Tween::MoveLocalX(_enemyImage->transform(), 0, kSlideTime);
    if (!player) return;
    if (player->controlledByPlayer()) {
        if (_playerImage) _playerImage->SetSprite(player->currentSkinData().sprite());
    } else {
        if (_enemyImage) _enemyImage->SetSprite(player->currentSkinData().sprite());
        if (_enemyName) _enemyName->SetText(player->name());
    }
}

}  // namespace CleanProject
