/*
 * Forwards the game's ad requests to the dispatcher, which is looked up in the registry on each
 * call and not kept. A banner request first waits in a coroutine until the back-end reports ready,
 * and the back-end's answer then shows the strip. Awake makes that strip and leaves it hidden;
 * SetBannerDisplayed switches it from then on.
 */
#include "game/services/ads/AdvertisementManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/AdvertisementDispatcher.h"
#include "game/services/publisher/BrelvoInternal.h"

namespace Brelvo::TazzoSDK::Advertisement {

using Internal::BrelvoInternal;

namespace {

// Every request goes through the registry; with no dispatcher registered there is nobody to
// answer, which is a set-up fault worth a line.
Internal::AdvertisementDispatcher* Dispatcher() {
    Internal::AdvertisementDispatcher* dispatcher = BrelvoInternal::Advertisement();
    if (!dispatcher) {
        engine::Debug::LogError("AdvertisementManager: no advertisement dispatcher is registered");
    }
    return dispatcher;
}

// The strip's anchors meet vertically, so its height is the size's own.
void SizeStrip(engine::GameObject& instance, int height) {
    auto* image = instance.GetComponentInChildren<engine::Image>(true);
    engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
    if (!rect) {
        engine::Debug::LogWarningf("AdvertisementManager: '{}' has no sized image for the banner",
                                   AdvertisementManager::kBannerBackgroundResource);
        return;
    }
    if (height < 0) {
        engine::Debug::LogErrorf(
            "AdvertisementManager: BannerHeight {} is negative; the strip "
            "keeps its own height",
            height);
        return;
    }
    // Only the height changes: a sizeDelta of (0, 90) with a height of 120 becomes (0, 120).
    engine::Vector2 size = rect->sizeDelta();
    size.y = static_cast<float>(height);
    rect->SetSizeDelta(size);
}

}  // namespace

void AdvertisementManager::Awake() {
    const engine::Template* strip =
        engine::Resources::Load<engine::Template>(kBannerBackgroundResource);
    // Without a strip banners still work: _bannerBackground stays null and SetBannerDisplayed only
    // keeps the flag.
    if (!strip) return;
    engine::GameObject* instance = engine::Instantiate(*strip);
    engine::DontDestroyOnLoad(instance);
    _bannerBackground = instance;

    if (const Internal::BrelvoCustomConstants* constants =
            BrelvoInternal::ConfigurationConstants()) {
        SizeStrip(*instance, constants->BannerHeight);
    }
    // Must match the initial false of _bannerDisplayed, because SetBannerDisplayed(false) would
    // return early and leave the strip visible.
    instance->SetActive(false);
}

void AdvertisementManager::Initialize() {
    if (auto* dispatcher = Dispatcher()) dispatcher->Initialize();
}

void AdvertisementManager::ShowBanner(Callback onDone) {
    StartCoroutine(WaitUntilInitialized([self = engine::Ref(this), onDone = std::move(onDone)] {
        auto* dispatcher = Dispatcher();
        if (!dispatcher) return;
        dispatcher->ShowBanner([self, onDone] {
            // Runs before the flag changes, so for a first banner BannerDisplayed() is still false
            // inside onDone.
            if (onDone) onDone();
            // The back-end may answer after the facade is gone.
            if (self) self->SetBannerDisplayed(true);
        });
    }));
}

void AdvertisementManager::ShowBanner(engine::Color /*bannerColor*/, Callback onDone) {
    ShowBanner(std::move(onDone));
}

engine::Routine AdvertisementManager::WaitUntilInitialized(Callback onDone) {
    // Tested before waiting, so a back-end that is already ready costs no frame.
    while (!SdkInitialized())
        co_await engine::NextFrame();
    if (onDone) onDone();
}

bool AdvertisementManager::SdkInitialized() const {
    // Asked every frame while a banner waits, so a missing dispatcher is not reported here.
    auto* dispatcher = BrelvoInternal::Advertisement();
    // A registered dispatcher is not enough: it answers false until a back-end is attached and has
    // reported itself initialised.
    return dispatcher && dispatcher->IsSdkInitialized();
}

void AdvertisementManager::HideBanner() {
    // The strip goes down at once, without waiting for the back-end, so no completion is passed.
    if (auto* dispatcher = Dispatcher()) dispatcher->HideBanner({});
    SetBannerDisplayed(false);
}

void AdvertisementManager::ShowInterstitial(ResultCallback onDone) {
    if (auto* dispatcher = Dispatcher()) {
        // The dispatcher may refuse: with an InterstitialDelay of 30 and the last full-screen ad
        // finished 10 seconds ago, onDone gets false immediately.
        dispatcher->ShowInterstitial(std::move(onDone));
    } else if (onDone) {
        onDone(false);
    }
}

void AdvertisementManager::ShowRewardedVideo(ResultCallback rewardedFinished) {
    if (auto* dispatcher = Dispatcher()) {
        // Not held back by the interstitial delay, but its end restarts that delay for the next
        // interstitial.
        dispatcher->ShowRewardedVideo(std::move(rewardedFinished));
    } else if (rewardedFinished) {
        rewardedFinished(false);
    }
}

void AdvertisementManager::ShowTestSuite() {
    if (auto* dispatcher = Dispatcher()) dispatcher->ShowTestSuite();
}

bool AdvertisementManager::IsInterstitialAvailable() {
    auto* dispatcher = Dispatcher();
    // Tells what the back-end has, not whether the delay has passed, so ShowInterstitial can still
    // answer false after a true here.
    return dispatcher && dispatcher->IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    auto* dispatcher = Dispatcher();
    return dispatcher && dispatcher->IsRewardedVideoAvailable();
}

void AdvertisementManager::SetBannerDisplayed(bool displayed) {
    if (displayed == _bannerDisplayed) return;
    _bannerDisplayed = displayed;
    if (engine::GameObject* strip = _bannerBackground.get()) strip->SetActive(displayed);
}

}  // namespace Brelvo::TazzoSDK::Advertisement
