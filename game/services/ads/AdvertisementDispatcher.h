#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "game/services/ads/AdvertisementBase.h"

namespace Brelvo::Internal::Advertisement {

// The one dispatcher in front of the ads back-end (the facade of the same name in
// Brelvo::TazzoSDK::Advertisement is the game's entry). It answers for a missing back-end,
// spaces interstitials by the constants' InterstitialDelay, and notes when the last
// full-screen ad finished.
class AdvertisementManager final : public AdvertisementBase {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    AdvertisementManager() = default;

    // The publisher's ads module attaches its back-end here; until then every request takes
    // the path for a missing one. Null detaches.
    void Attach(std::unique_ptr<AdvertisementBase> backend) { _advertisement = std::move(backend); }
    AdvertisementBase* backend() const { return _advertisement.get(); }

    // The clock interstitials are spaced by: the system's wall clock unless replaced.
    void SetWallClock(WallClock clock);
    std::chrono::system_clock::time_point lastInterstitialShowed() const {
        return _lastInterstitialShowed;
    }

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(ResultCallback onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(ResultCallback onRewardedFinished) override;
    void ShowBanner(Callback onShown) override;
    void HideBanner(Callback onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool result) override;

    bool IsSdkInitialized() const;

  private:
    int InterstitialDelay() const;

    std::unique_ptr<AdvertisementBase> _advertisement;
    // The earliest time there is, so the first interstitial is never held back.
    std::chrono::system_clock::time_point _lastInterstitialShowed =
        std::chrono::system_clock::time_point::min();
    WallClock _clock = [] { return std::chrono::system_clock::now(); };
};

}  // namespace Brelvo::Internal::Advertisement
