#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Brelvo::TazzoSDK::Advertisement {

// The game's entry for ads: banners, interstitials, rewarded videos and what is available. It
// reaches the SDK's dispatcher through the SDK registry, keeps the strip shown behind a banner,
// and holds a banner back until the ads back-end is ready.
class AdvertisementManager final : public engine::Behaviour {
  public:
    using Callback = std::function<void()>;
    using ResultCallback = std::function<void(bool)>;

    // The packaged template of the strip behind a banner.
    static constexpr const char* kBannerBackgroundResource = "BannerBackground";

    void Initialize();
    // Shows a banner once the back-end is ready; onDone runs when the banner is up.
    void ShowBanner(Callback onDone);
    // The colour is accepted for callers that pass one; the strip keeps its own.
    void ShowBanner(engine::Color bannerColor, Callback onDone);
    void HideBanner();
    void ShowInterstitial(ResultCallback onDone);
    void ShowRewardedVideo(ResultCallback rewardedFinished);
    void ShowTestSuite();
    bool IsInterstitialAvailable();
    bool IsRewardedVideoAvailable();

    bool BannerDisplayed() const { return _bannerDisplayed; }
    // The strip is shown exactly while a banner is; setting the current value touches nothing.
    void SetBannerDisplayed(bool displayed);
    // Null when the template could not be loaded.
    engine::GameObject* BannerBackground() const { return _bannerBackground.get(); }

  protected:
    void Awake() override;

  private:
    engine::Routine WaitUntilInitialized(Callback onDone);
    bool SdkInitialized() const;

    bool _bannerDisplayed = false;
    engine::Ref<engine::GameObject> _bannerBackground;
};

}  // namespace Brelvo::TazzoSDK::Advertisement
