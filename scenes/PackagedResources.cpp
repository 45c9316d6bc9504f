#include "scenes/PackagedResources.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/SdkInitializer.h"
#include "game/services/publisher/BrelvoCustomConstants.h"

namespace scenes {
namespace {

// Publishers space interstitials by half a minute or more; the shortest usual gap.
constexpr int kInterstitialDelay = 30;
// A 50 dp phone banner at the 3x density of a 1080-pixel-wide screen, in canvas units of the
// 1080 x 1920 reference.
constexpr int kBannerHeight = 150;
// Over every screen of the game, as the banner it backs is.
constexpr int kBannerSortingOrder = 1000;

void BuildBannerBackground(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kBannerSortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    // Taps on the strip belong to the banner, not to the fight.
    root.AddComponent<engine::GraphicRaycaster>();

    auto* strip = engine::GameObject::Create("Strip", root.transform());
    auto* rect = strip->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    // Full width; the facade gives it the constants' height when it makes the strip.
    rect->SetSizeDelta({0, 100});
    strip->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.10f, 1});
}

}  // namespace

void RegisterPackagedResources(engine::Engine& engine) {
    auto& resources = engine.Subsystem<engine::ResourceRegistry>();
    resources.Add<Brelvo::Internal::BrelvoCustomConstants>("BrelvoConstants", [] {
        auto constants = std::make_unique<Brelvo::Internal::BrelvoCustomConstants>();
        constants->InterstitialDelay = kInterstitialDelay;
        constants->BannerHeight = kBannerHeight;
        return constants;
    });
    resources.Add("BannerBackground", engine::Template{"BannerBackground", &BuildBannerBackground});
}

void BuildPublisherSdk() {
    // No ads back-end is attached, so the game's record stays empty.
    engine::GameObject::Create("TazzoSDK")->AddComponent<Brelvo::TazzoSDK::SdkInitializer>();
}

}  // namespace scenes
