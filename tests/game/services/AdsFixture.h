#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/services/ads/AdvertisementBase.h"
#include "game/services/ads/AdvertisementDispatcher.h"
#include "game/services/ads/AdvertisementManager.h"
#include "game/services/publisher/BrelvoInternal.h"
#include "scenes/PackagedResources.h"
#include "tests/support/EngineFixture.h"

namespace ads_test {

using Brelvo::Internal::BrelvoInternal;
using Brelvo::Internal::Advertisement::AdvertisementBase;
using Dispatcher = Brelvo::Internal::Advertisement::AdvertisementManager;
using Facade = Brelvo::TazzoSDK::Advertisement::AdvertisementManager;

// An ads back-end driven by the test: it records every request and keeps each completion
// until the test completes it, as a real one would after the ad.
class ScriptedBackend final : public AdvertisementBase {
  public:
    void BecomeReady() { SetIsInitialized(true); }

    void Initialize() override { ++initializeCalls; }
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    void ShowInterstitial(ResultCallback onShown) override {
        interstitials.push_back(std::move(onShown));
    }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo(ResultCallback onFinished) override {
        rewardedVideos.push_back(std::move(onFinished));
    }
    void ShowBanner(Callback onShown) override { banners.push_back(std::move(onShown)); }
    void HideBanner(Callback onHidden) override {
        ++hideCalls;
        if (onHidden) ++hideCallbacksGiven;
    }
    void ShowTestSuite() override { ++testSuiteCalls; }
    void RefreshUserConsent(bool result) override { consents.push_back(result); }

    // Completes the oldest pending request of that kind.
    void CompleteInterstitial(bool res) { Complete(interstitials, res); }
    void CompleteRewardedVideo(bool rewarded) { Complete(rewardedVideos, rewarded); }
    void CompleteBanner() {
        ASSERT_FALSE(banners.empty());
        Callback done = std::move(banners.front());
        banners.erase(banners.begin());
        done();
    }

    int initializeCalls = 0;
    bool interstitialAvailable = false;
    bool rewardedAvailable = false;
    std::vector<ResultCallback> interstitials;
    std::vector<ResultCallback> rewardedVideos;
    std::vector<Callback> banners;
    int hideCalls = 0;
    int hideCallbacksGiven = 0;
    int testSuiteCalls = 0;
    std::vector<bool> consents;

  private:
    static void Complete(std::vector<ResultCallback>& pending, bool value) {
        ASSERT_FALSE(pending.empty());
        ResultCallback done = std::move(pending.front());
        pending.erase(pending.begin());
        done(value);
    }
};

// The publisher SDK started as the game starts it, on a headless engine, with a wall clock the
// test moves. The start-up's own log line is cleared.
class AdsTest : public testing_support::EngineTest {
  protected:
    AdsTest() {
        scenes::RegisterPackagedResources(engine());
        scenes::BuildPublisherSdk();
        dispatcher = BrelvoInternal::Advertisement();
        facade = engine::FindObjectOfType<Facade>();
        if (dispatcher) dispatcher->SetWallClock([this] { return now; });
        log.Clear();
    }

    // Puts a back-end behind the dispatcher and returns it (owned by the dispatcher).
    ScriptedBackend& AttachBackend(bool ready = true) {
        auto owned = std::make_unique<ScriptedBackend>();
        ScriptedBackend& backend = *owned;
        if (ready) backend.BecomeReady();
        dispatcher->Attach(std::move(owned));
        return backend;
    }

    void SetInterstitialDelay(int seconds) {
        BrelvoInternal::ConfigurationConstants()->InterstitialDelay = seconds;
    }

    Dispatcher* dispatcher = nullptr;
    Facade* facade = nullptr;
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours{9};
};

}  // namespace ads_test
