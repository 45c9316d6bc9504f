/*
 * Checks the state that the publisher SDK's start leaves behind, first within the whole game and
 * then on a bare engine. A start puts the constants, the configuration and the dispatcher within
 * reach of BrelvoInternal, and sets up a persistent object with the facade and a strip for
 * banners. No ads back-end is attached in these tests, so an ad request gets a refusal. The
 * bare-engine tests cover a repeated start and one without the packaged resources.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/SdkInitializer.h"
#include "game/services/ads/AdvertisementDispatcher.h"
#include "game/services/ads/AdvertisementManager.h"
#include "game/services/publisher/BrelvoInternal.h"
#include "scenes/PackagedResources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

namespace {

using Brelvo::Internal::BrelvoCustomConstants;
using Brelvo::Internal::BrelvoInternal;
using Brelvo::Internal::Advertisement::ConfigType;
using Facade = Brelvo::TazzoSDK::Advertisement::AdvertisementManager;

// Matches the whole text of a line and ignores its level, which is the first half of each log
// entry.
int CountLines(const testing_support::LogCapture& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const auto& l) { return l.second == text; }));
}

class PublisherSdkTest : public testing_support::GameTest {};

TEST_F(PublisherSdkTest, TheGameStartsTheSdkOnceWithoutAnAdsBackEnd) {
    Frames(60);
    // Without a back-end each Initialize request logs this line, so exactly one line after 60
    // frames means that the start ran once.
    EXPECT_EQ(CountLines(log, "Advertisement configuration not present"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    auto* dispatcher = BrelvoInternal::Advertisement();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->backend(), nullptr);
    EXPECT_EQ(dispatcher->ConfigurationType(), ConfigType::Android);
    EXPECT_EQ(dispatcher->Configuration(), BrelvoInternal::ConfigurationObject().get());
    EXPECT_NE(dispatcher->Configuration(), nullptr);

    // The registry holds the packaged asset itself.
    BrelvoCustomConstants* constants = BrelvoInternal::ConfigurationConstants();
    ASSERT_NE(constants, nullptr);
    // Compares pointers, not contents: a value written through ConfigurationConstants changes the
    // loaded asset itself, for everyone who uses it.
    EXPECT_EQ(constants, engine::Resources::Load<BrelvoCustomConstants>("BrelvoConstants"));
    EXPECT_EQ(constants->InterstitialDelay, 30);
    EXPECT_EQ(constants->BannerHeight, 150);

    Facade* facade = engine::FindObjectOfType<Facade>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->gameObject()->scene(), engine().persistentScene());
    // Looks for the initializer on the facade's own object, so the two components have to stay
    // together.
    EXPECT_EQ(facade->GetComponent<Brelvo::TazzoSDK::SdkInitializer>()->advertisement(), facade);
    EXPECT_FALSE(facade->BannerDisplayed());
}

TEST_F(PublisherSdkTest, TheStripIsPersistentHiddenAndAsTallAsTheConstantsSay) {
    Facade* facade = engine::FindObjectOfType<Facade>();
    ASSERT_NE(facade, nullptr);
    engine::GameObject* strip = facade->BannerBackground();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->scene(), engine().persistentScene());
    EXPECT_FALSE(strip->activeSelf());
    ASSERT_NE(strip->GetComponent<engine::Canvas>(), nullptr);

    // The strip is still inactive at this point, so the search must include inactive objects.
    auto* image = strip->GetComponentInChildren<engine::Image>(true);
    ASSERT_NE(image, nullptr);
    engine::RectTransform* rect = image->rectTransform();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta().y, 150);
    EXPECT_EQ(rect->sizeDelta().x, 0);  // full width, as the template has it

    // Shown, it is a full-width band of that height along the bottom of a 1080 x 1920 screen.
    facade->SetBannerDisplayed(true);
    // The size delta is added to the span between the anchors: 1080 + 0 across the screen and 0 +
    // 150 in height. This also shows that the canvas does not scale at this screen size.
    const engine::Rect onScreen = image->screenRect();
    EXPECT_FLOAT_EQ(onScreen.width, 1080);
    EXPECT_FLOAT_EQ(onScreen.height, 150);
    EXPECT_FLOAT_EQ(onScreen.yMin(), 0);
}

// The SDK object on a bare engine, with the content's resources or without.
class SdkStartTest : public testing_support::EngineTest {};

TEST_F(SdkStartTest, ASecondSdkObjectLeavesTheFirstInCharge) {
    scenes::RegisterPackagedResources(engine());
    scenes::BuildPublisherSdk();
    auto* dispatcher = BrelvoInternal::Advertisement();
    // Drops what the first start logged, so the single line checked below belongs to the second.
    log.Clear();
    scenes::BuildPublisherSdk();
    EXPECT_EQ(BrelvoInternal::Advertisement(), dispatcher);
    // No frame runs after the second start, so its facade has to be gone by the time the call
    // returns.
    EXPECT_EQ(engine::FindObjectsOfType<Facade>().size(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, engine::LogLevel::Warning);
    EXPECT_THAT(log.lines()[0].second, testing::HasSubstr("the SDK is already started"));
}

TEST_F(SdkStartTest, WithoutThePackagedResourcesItSaysSoAndStillAnswers) {
    // Nothing has been registered, so both the constants and the strip fail to load. Each failure
    // is logged by resource name, and the start carries on to the ads request.
    scenes::BuildPublisherSdk();
    EXPECT_TRUE(log.Contains("Resources: no resource named 'BrelvoConstants'"));
    EXPECT_TRUE(log.Contains("Resources: no resource named 'BannerBackground'"));
    EXPECT_TRUE(log.Contains("Advertisement configuration not present"));
    Facade* facade = engine::FindObjectOfType<Facade>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->BannerBackground(), nullptr);
    // With no strip to switch, the flag must still change and the missing object must be
    // tolerated.
    facade->SetBannerDisplayed(true);
    EXPECT_TRUE(facade->BannerDisplayed());
    bool answered = false;
    // Stores the negated result, so answered stays false both when the callback never comes and
    // when it reports an ad as shown.
    facade->ShowInterstitial([&](bool shown) { answered = !shown; });
    EXPECT_TRUE(answered);
}

}  // namespace
