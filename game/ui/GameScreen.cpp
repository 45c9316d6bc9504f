/*
 * Mirrors the fight from gameplay events: a spawn sets a portrait, an elimination lights the next
 * mark, and progress moves the charge gauge. PlayerSpecialReady raises _specialReady, which makes
 * OnTick pulse the button until a press in Special lowers it, empties the gauge and raises
 * PlayerSpecial. The pulse needs the owner to tick this screen; GUIController does so for the
 * screen it showed last.
 */
#include "game/ui/GameScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITween.h"
#include "game/combat/Player.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/debug/DebugOptions.h"

namespace CleanProject {

void GameScreen::OnInit() {
    if (!_btnSpecial) return;
    // Clearing the listeners first keeps one press from firing Special twice if the screen is
    // initialised again.
    _btnSpecial->onClick.RemoveAllListeners();
    _btnSpecial->onClick.AddListener({this, &GameScreen::Special});
}

void GameScreen::Special() {
    // Lowering the flag first stops the pulse in OnTick, which would otherwise overwrite the
    // button's scale each frame and hide the punch below.
    _specialReady = false;
    _btnSpecial->SetInteractable(false);
    if (_psSpecialReady) _psSpecialReady->SetActive(false);
    engine::Tween::PunchScale(_btnSpecial->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
    if (_fillImage) engine::UITween::FillAmount(_fillImage.get(), 0, 0.2f);
    GameplayEvents::PlayerSpecial(false);
}

void GameScreen::OnShow(bool) {
    // With the interface switched off, the marks and the screen stay as they are.
    if (!DebugOptions::_guiIsEnabled) return;
    for (const auto& mark : _enemyDeaths) {
        if (mark) mark->SetActive(false);
    }
    for (const auto& mark : _playerDeaths) {
        if (mark) mark->SetActive(false);
    }
    TurnScreen(true);
}

void GameScreen::OnHide(bool) {
    TurnScreen(false);
}

void GameScreen::OnSubscribeEvents() {
    GameplayEvents::PlayerEliminated += {this, &GameScreen::PlayerEliminated};
    GameplayEvents::PlayerSpawned += {this, &GameScreen::PlayerSpawned};
    GameplayEvents::PlayerSpecialProgress += {this, &GameScreen::PlayerSpecialProgress};
    GameplayEvents::PlayerSpecialReady += {this, &GameScreen::PlayerSpecialReady};
    GameEvents::GameOver += {this, &GameScreen::HideInterface};
    GameEvents::LevelPassed += {this, &GameScreen::HideInterface};
    GameEvents::LevelLoaded += {this, &GameScreen::LevelLoaded};
}

void GameScreen::OnUnsubscribeEvents() {
    GameplayEvents::PlayerEliminated -= {this, &GameScreen::PlayerEliminated};
    GameplayEvents::PlayerSpawned -= {this, &GameScreen::PlayerSpawned};
    GameplayEvents::PlayerSpecialProgress -= {this, &GameScreen::PlayerSpecialProgress};
    GameplayEvents::PlayerSpecialReady -= {this, &GameScreen::PlayerSpecialReady};
    GameEvents::GameOver -= {this, &GameScreen::HideInterface};
    GameEvents::LevelPassed -= {this, &GameScreen::HideInterface};
    GameEvents::LevelLoaded -= {this, &GameScreen::LevelLoaded};
}

void GameScreen::OnTick(float) {
    if (!_specialReady || !_btnSpecial) return;
    // The scale swings between 0.9 and 1.1, one cycle taking 2π/3, about 2.1 s. It is set from the
    // clock rather than multiplied onto the current scale, so no error builds up and the frame
    // time is not needed.
    const float pulse = 1 + 0.1f * std::sin(3 * static_cast<float>(engine::Time::time()));
    _btnSpecial->transform()->SetLocalScale(engine::Vector3::one() * pulse);
}

void GameScreen::PlayerEliminated(Player* player) {
    if (!player) return;
    // A mark's active state is the only count kept. With three marks and the first one lit, the
    // next elimination on that side skips it, lights the second and returns. OnShow starts the
    // count afresh by switching them off.
    const auto& marks = player->controlledByPlayer() ? _playerDeaths : _enemyDeaths;
    for (const auto& mark : marks) {
        if (!mark || mark->activeSelf()) continue;
        mark->SetActive(true);
        engine::Tween::PunchScale(mark->transform(), {1.1f, 1.1f, 1.1f}, 0.2f, 2, 1);
        return;
    }
    // More eliminations than marks: the row stays full.
}

void GameScreen::PlayerSpawned(Player* player) {
    if (!player) return;
    engine::Image* icon = player->controlledByPlayer() ? _playerIcon.get() : _enemyIcon.get();
    if (icon) icon->SetSprite(player->currentSkinData().sprite());
}

void GameScreen::PlayerSpecialProgress(int progress, int max) {
    if (!_fillImage) return;
    // Stops a fill still running, such as the emptying one from Special, so that two tweens do not
    // pull the gauge to different values.
    engine::Tween::Kill(_fillImage.get());
    // A fighter keeps counting hits while its special is ready: the gauge stays full.
    const float share = max > 0 ? static_cast<float>(progress) / static_cast<float>(max)
                                : (progress > 0 ? 1.0f : 0.0f);
    // Progress 3 of 5 fills to 0.6, while 7 of 5 gives 1.4 and is cut to 1. With a max of zero or
    // less, the gauge is full for any progress above zero and empty otherwise.
    engine::UITween::FillAmount(_fillImage.get(), std::clamp(share, 0.0f, 1.0f), 0.2f);
}

void GameScreen::PlayerSpecialReady() {
    _specialReady = true;
    if (_btnSpecial) _btnSpecial->SetInteractable(true);
    if (_psSpecialReady) _psSpecialReady->SetActive(true);
}

}  // namespace CleanProject
