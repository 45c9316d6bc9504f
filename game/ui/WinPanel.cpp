/*
 * Fills in the win panel, plays the chest opening and raises the events that pay the player.
 * SetFinalResult only writes the amount; the money moves when Claim or RewardedX3Callback raises
 * ClaimFinalMoney. The chest runs as a chain of tween completions, from OpenChest through
 * ShowUnlockedChest to ShowUnlockedPrize, which pays its own prize. OnShow puts back what an
 * earlier showing changed, so the panel can be used again.
 */
#include "game/ui/WinPanel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"
#include "game/ui/TransitionHelper.h"

namespace CleanProject {

void WinPanel::SetFinalResult(FinalResult results) {
    // Held at the ends of the 32-bit range, as the currency controller pays it.
    const std::int64_t product = static_cast<std::int64_t>(results.bonus) * results.score;
    // The product is taken in 64 bits so that it cannot wrap first: a bonus of 3 and a score of
    // 1000000000 show 2147483647.
    const std::int64_t shown =
        std::clamp<std::int64_t>(product, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    if (_toClaim) _toClaim->SetText(std::to_string(shown));
}

void WinPanel::OnInit() {
    if (_btnClaim) {
        _btnClaim->onClick.RemoveAllListeners();
        _btnClaim->onClick.AddListener({this, &WinPanel::Claim});
    }
    if (_btnClaimX3) {
        engine::Ref<engine::Button> x3 = _btnClaimX3;
        _btnClaimX3->onClick.AddListener([x3] {
            if (x3) x3->SetInteractable(false);
        });
    }
}

void WinPanel::OnShow() {
    gameObject()->SetActive(true);
    // Tweens left from an earlier showing must end before the scale and fill are reset below, or
    // they would go on writing over them.
    if (_btnClaimX3) engine::Tween::Kill(_btnClaimX3->transform());
    if (_timer) engine::Tween::Kill(_timer.get());
    FadeIn();
    if (_btnClaim) _btnClaim->gameObject()->SetActive(false);
    if (_currency) _currency->SetText(std::to_string(PrefsData::Currency::Get()));
    if (_btnClaimX3) _btnClaimX3->transform()->SetLocalScale(engine::Vector3::zero());
    if (_timer) _timer->SetFillAmount(1);
    // A 20 % chance: 8 or 9 out of 0 to 9.
    const bool chest = engine::Random::Range(0, 10) > 7;
    if (_chest) _chest->SetActive(chest);
    if (_btnClaim) {
        _btnClaim->SetInteractable(true);
        _btnClaim->gameObject()->SetActive(true);
    }
    if (_btnChest) {
        _btnChest->SetInteractable(true);
        // This runs at each showing, so without the removal a third showing would leave three
        // listeners and one press would start the opening three times.
        _btnChest->onClick.RemoveAllListeners();
        _btnChest->onClick.AddListener({this, &WinPanel::OpenChest});
    }
    if (_imageChesLocked) _imageChesLocked->SetEnabled(true);
    if (_imageUnlockedPrize) _imageUnlockedPrize->SetEnabled(false);
    if (_imageChesUnlocked) {
        _imageChesUnlocked->transform()->SetLocalScale(engine::Vector3::zero());
    }
}

void WinPanel::OpenChest() {
    // Blocks a second press during the shake, which would run the chain again and pay the prize
    // twice.
    if (_btnChest) _btnChest->SetInteractable(false);
    // A missing image skips only its own step; the chain still reaches the prize.
    if (!_imageChesLocked) {
        ShowUnlockedChest();
        return;
    }
    engine::Transform* locked = _imageChesLocked->transform();
    engine::Tween::ShakeScale(locked, 1, {0, 0, 1.2f}, 20, 90, true).SetEase(engine::Ease::OutExpo);
    // Both shakes last one second, but only this one carries the completion, so the next step runs
    // once.
    engine::Tween::ShakeRotation(locked, 1, {0, 0, 15}, 20, 90, true)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([self = engine::Ref<WinPanel>(this)] {
            if (self) self->ShowUnlockedChest();
        });
}

void WinPanel::ShowUnlockedChest() {
    if (_imageChesLocked) _imageChesLocked->SetEnabled(false);
    if (!_imageChesUnlocked) {
        ShowUnlockedPrize();
        return;
    }
    _imageChesUnlocked->SetEnabled(true);
    engine::Transform* unlocked = _imageChesUnlocked->transform();
    unlocked->SetLocalScale(engine::Vector3::zero());
    engine::Tween::Scale(unlocked, engine::Vector3::one(), 0.3f)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([self = engine::Ref<WinPanel>(this)] {
            if (self) self->ShowUnlockedPrize();
        });
}

void WinPanel::ShowUnlockedPrize() {
    if (_imageUnlockedPrize) _imageUnlockedPrize->SetEnabled(true);
    // Paid at the end of the chain, so an opening cut short before this pays nothing.
    GameplayEvents::CashCollected(kChestPrize);
}

void WinPanel::Claim() {
    FadeOut(_btnClaim.get());
    GameplayEvents::ClaimFinalMoney(1);
    // The claim is raised at once, while ending the session is left to the countdown as its
    // callback.
    CountDownAndHandOver(GameEvents::EndGameSession);
}

// Pays three times the result for a finished video and the plain result otherwise, then moves on
// within this same call, without the countdown that Claim uses. The overlay is asked for first, so
// that it is in place before the level changes.
void WinPanel::RewardedX3Callback(bool isFinished) {
    TransitionHelper::Reveal(1);
    GameplayEvents::ClaimFinalMoney(isFinished ? 3 : 1);
    GameEvents::EndGameSession();
    GameEvents::LoadLevel();
    GameEvents::GameStart();
}

void WinPanel::OnHide() {
    FadeAway(_btnClaim.get());
}

}  // namespace CleanProject
