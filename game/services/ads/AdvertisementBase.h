#pragma once

#include <functional>
#include <memory>

#include "game/services/publisher/GameConfiguration.h"

namespace Brelvo::Internal::Advertisement {

enum class ConfigType { Ios = 0, Android = 1 };

// What an ads back-end offers. A back-end invokes each completion it is given exactly once, on
// the main thread; a completion may come at once, inside the request, or frames later.
class AdvertisementBase {
  public:
    using Callback = std::function<void()>;
    using ResultCallback = std::function<void(bool)>;

    // Takes the game's record from the SDK registry, so the registry is set up first.
    AdvertisementBase();
    virtual ~AdvertisementBase() = default;
    AdvertisementBase(const AdvertisementBase&) = delete;
    AdvertisementBase& operator=(const AdvertisementBase&) = delete;

    ConfigType ConfigurationType() const { return _configurationType; }
    void SetConfigurationType(ConfigType type) { _configurationType = type; }
    // Null when the registry had none.
    const GameConfiguration* Configuration() const { return _configuration.get(); }
    bool IsInitialized() const { return _isInitialized; }

    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    // True when the ad was shown.
    virtual void ShowInterstitial(ResultCallback onShown) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // True when the user watched to the end and earns the reward.
    virtual void ShowRewardedVideo(ResultCallback onRewardedFinished) = 0;
    virtual void ShowBanner(Callback onShown) = 0;
    virtual void HideBanner(Callback onHidden) = 0;
    virtual void ShowTestSuite() = 0;
    virtual void RefreshUserConsent(bool result) = 0;

  protected:
    // The back-end says when it is ready.
    void SetIsInitialized(bool initialized) { _isInitialized = initialized; }

  private:
    ConfigType _configurationType = ConfigType::Android;
    std::shared_ptr<const GameConfiguration> _configuration;
    bool _isInitialized = false;
};

}  // namespace Brelvo::Internal::Advertisement
