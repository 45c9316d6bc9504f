#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/FinalResult.h"
#include "game/ui/ResultPanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace CleanProject {

// The won level's panel: the coins earned and the balance, the claim that pays them out and
// moves on to the next level, and now and then a prize chest.
class WinPanel : public ResultPanel {
  public:
    // Set by the scene.
    engine::Ref<engine::GameObject> _chest;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Button> _btnClaimX3;
    engine::Ref<engine::Button> _btnChest;
    engine::Ref<engine::Image> _imageChesLocked;
    engine::Ref<engine::Image> _imageChesUnlocked;
    engine::Ref<engine::Image> _imageUnlockedPrize;
    engine::Ref<engine::Image> _timer;
    engine::Ref<engine::Text> _currency;
    engine::Ref<engine::Text> _toClaim;

    static constexpr int kChestPrize = 100;

    void SetFinalResult(FinalResult results);
    // The end of a rewarded video for the tripled claim. Nothing requests one yet.
    void RewardedX3Callback(bool isFinished);

  protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

  private:
    void Claim();
    void OpenChest();
    void ShowUnlockedChest();
    void ShowUnlockedPrize();
};

}  // namespace CleanProject
