#include "game/services/ads/AdvertisementDispatcher.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/PublisherAnalytics.h"
#include "game/services/publisher/BrelvoCustomConstants.h"
#include "game/services/publisher/BrelvoInternal.h"

namespace Brelvo::Internal::Advertisement {
namespace {

// Both spellings are the SDK's own; callers and tests look for them as they are.
constexpr const char* kNotPresent = "Advertisement configuration not present";
constexpr const char* kNoPresent = "Advertisement configuration no present";

// In floating point: the time stamp starts at the earliest representable time, and the
// integer difference from it to now would overflow.
double SecondsBetween(std::chrono::system_clock::time_point from,
                      std::chrono::system_clock::time_point to) {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(to.time_since_epoch()).count() -
           std::chrono::duration_cast<Seconds>(from.time_since_epoch()).count();
}

}  // namespace

void AdvertisementManager::SetWallClock(WallClock clock) {
    if (clock) _clock = std::move(clock);
}

int AdvertisementManager::InterstitialDelay() const {
    // Without the constants (their loading has already said why) nothing is held back.
    const BrelvoCustomConstants* constants = BrelvoInternal::ConfigurationConstants();
    return constants ? constants->InterstitialDelay : 0;
}

void AdvertisementManager::Initialize() {
    if (_advertisement) {
        _advertisement->Initialize();
    } else {
        engine::Debug::Log(kNotPresent);
    }
}

bool AdvertisementManager::IsInterstitialAvailable() {
    if (_advertisement) return _advertisement->IsInterstitialAvailable();
    engine::Debug::Log(kNotPresent);
    return false;
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    if (_advertisement) return _advertisement->IsRewardedVideoAvailable();
    engine::Debug::Log(kNotPresent);
    return false;
}

void AdvertisementManager::ShowBanner(Callback onShown) {
    if (!_advertisement) {
        if (onShown) onShown();
        engine::Debug::Log(kNotPresent);
        return;
    }
    _advertisement->ShowBanner([onShown = std::move(onShown)] {
        // The back-end tells nothing of the impression, so the report carries no values.
        engine::PublisherAnalytics::Current().BannerLoaded("", "", "", "");
        if (onShown) onShown();
    });
}

void AdvertisementManager::ShowInterstitial(ResultCallback onShown) {
    if (!_advertisement) {
        if (onShown) onShown(false);
        engine::Debug::Log(kNotPresent);
        return;
    }
    if (SecondsBetween(_lastInterstitialShowed, _clock()) < InterstitialDelay()) {
        if (onShown) onShown(false);
        return;
    }
    // The dispatcher lives as long as the registry, which outlives its back-end.
    _advertisement->ShowInterstitial([this, onShown = std::move(onShown)](bool res) {
        if (onShown) onShown(res);
        _lastInterstitialShowed = _clock();
    });
}

void AdvertisementManager::ShowRewardedVideo(ResultCallback onRewardedFinished) {
    if (!_advertisement) {
        if (onRewardedFinished) onRewardedFinished(false);
        engine::Debug::Log(kNoPresent);
        return;
    }
    _advertisement->ShowRewardedVideo(
        [this, onRewardedFinished = std::move(onRewardedFinished)](bool isRewarded) {
            if (onRewardedFinished) onRewardedFinished(isRewarded);
            _lastInterstitialShowed = _clock();
        });
}

void AdvertisementManager::ShowTestSuite() {
    if (_advertisement) {
        _advertisement->ShowTestSuite();
    } else {
        engine::Debug::Log(kNoPresent);
    }
}

void AdvertisementManager::HideBanner(Callback /*onHidden*/) {
    if (_advertisement) _advertisement->HideBanner({});
}

void AdvertisementManager::RefreshUserConsent(bool result) {
    if (_advertisement) _advertisement->RefreshUserConsent(result);
}

bool AdvertisementManager::IsSdkInitialized() const {
    return _advertisement && _advertisement->IsInitialized();
}

}  // namespace Brelvo::Internal::Advertisement
