/*
 * Drives the ads facade and the dispatcher behind it, checking what is forwarded, what is answered
 * on the spot and what the caller hears. A request goes from the facade through the dispatcher to
 * the scripted back-end, where it stays pending until the test completes it; the completion then
 * travels back, moving the interstitial time stamp or the banner flag on its way. Spacing depends
 * on the fixture's clock, which the tests move by hand, while a banner waiting for a back-end
 * needs engine frames to run.
 */
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/services/AdsFixture.h"

namespace ads_test {
namespace {

using namespace std::chrono_literals;

// The two wordings differ by one letter and are compared exactly, so they cannot be merged:
// ShowRewardedVideo and ShowTestSuite log the second, the other logging requests the first.
constexpr const char* kNotPresent = "Advertisement configuration not present";
constexpr const char* kNoPresent = "Advertisement configuration no present";

// ---------------------------------------------------------------------------------------------
// Without a back-end

TEST_F(AdsTest, WithoutABackEndEveryRequestAnswersAtOnceWithItsLineAndItsCallback) {
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(dispatcher, nullptr);
    // One row for each request. The answer is optional so that "no result" differs from a false
    // one: the banner callback takes no argument, so it counts as one call with an empty answer.
    struct Case {
        const char* request;
        // Makes the request; reports through the callback when the request has one.
        std::function<void(std::function<void(std::optional<bool>)>)> make;
        bool hasCallback;
        bool isQuery;  // answers by returning, after its line
        std::optional<bool> answer;
        const char* line;  // null: nothing is logged
    };
    const Case cases[] = {
        {"Initialize", [&](auto) { facade->Initialize(); }, false, false, {}, kNotPresent},
        {"IsInterstitialAvailable", [&](auto done) { done(facade->IsInterstitialAvailable()); },
         true, true, false, kNotPresent},
        {"IsRewardedVideoAvailable", [&](auto done) { done(facade->IsRewardedVideoAvailable()); },
         true, true, false, kNotPresent},
        {"ShowInterstitial", [&](auto done) { facade->ShowInterstitial(done); }, true, false, false,
         kNotPresent},
        {"ShowRewardedVideo", [&](auto done) { facade->ShowRewardedVideo(done); }, true, false,
         false, kNoPresent},
        {"ShowTestSuite", [&](auto) { facade->ShowTestSuite(); }, false, false, {}, kNoPresent},
        {"dispatcher ShowBanner",
         [&](auto done) { dispatcher->ShowBanner([done] { done({}); }); },
         true,
         false,
         {},
         kNotPresent},
        {"HideBanner", [&](auto) { facade->HideBanner(); }, false, false, {}, nullptr},
        {"RefreshUserConsent",
         [&](auto) { dispatcher->RefreshUserConsent(true); },
         false,
         false,
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        log.Clear();
        int calls = 0;
        std::optional<bool> answer;
        // Holds the number of log lines at the moment the callback runs. 0 means the caller heard
        // before the line was written, an order that the final log alone could not show.
        std::size_t linesAtCallback = 0;
        c.make([&](std::optional<bool> a) {
            ++calls;
            answer = a;
            linesAtCallback = log.lines().size();
        });
        EXPECT_EQ(calls, c.hasCallback ? 1 : 0) << c.request;
        EXPECT_EQ(answer, c.answer) << c.request;
        if (c.line) {
            ASSERT_EQ(log.lines().size(), 1u) << c.request;
            EXPECT_EQ(log.lines()[0].first, engine::LogLevel::Info) << c.request;
            EXPECT_EQ(log.lines()[0].second, c.line) << c.request;
            // A callback hears first, then the line is written.
            if (c.hasCallback && !c.isQuery) {
                EXPECT_EQ(linesAtCallback, 0u) << c.request;
            }
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.request;
        }
    }
    EXPECT_FALSE(dispatcher->IsSdkInitialized());
}

// Unlike the dispatcher's own ShowBanner, which answers at once without a back-end, the facade's
// keeps waiting. Thirty frames bring neither a callback nor a log line, and a single frame after a
// ready back-end is attached is enough for the request to reach it.
TEST_F(AdsTest, WithoutABackEndABannerWaitsSilentlyUntilAReadyOneIsAttached) {
    int shown = 0;
    facade->ShowBanner([&] { ++shown; });
    Frames(30);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(log.lines().empty());
    ScriptedBackend& backend = AttachBackend();
    Frames(1);
    ASSERT_EQ(backend.banners.size(), 1u);
    backend.CompleteBanner();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(facade->BannerDisplayed());
}

// ---------------------------------------------------------------------------------------------
// Spacing interstitials

TEST_F(AdsTest, TheFirstInterstitialIsNeverHeldBack) {
    ScriptedBackend& backend = AttachBackend();
    // INT_MAX seconds is about 68 years, more than the time from 1970 to the fixture's clock in
    // 2024. A "never shown" stamp treated as the epoch would therefore hold this request back.
    SetInterstitialDelay(INT_MAX);
    facade->ShowInterstitial({});
    EXPECT_EQ(backend.interstitials.size(), 1u);
}

TEST_F(AdsTest, AFinishedFullScreenAdHoldsBackInterstitialsForTheDelay) {
    // Shown, failed, rewarded or not: each completion moves the time stamp.
    struct Case {
        const char* ad;
        bool rewarded;
        bool result;
    };
    for (const Case c :
         {Case{"shown interstitial", false, true}, Case{"failed interstitial", false, false},
          Case{"watched rewarded video", true, true},
          Case{"skipped rewarded video", true, false}}) {
        ScriptedBackend& backend = AttachBackend();
        SetInterstitialDelay(30);
        // The dispatcher is the same in every round, so an hour takes the clock well past the 30 s
        // delay left by the previous case.
        now += 1h;
        if (c.rewarded) {
            facade->ShowRewardedVideo({});
            now += 45s;  // the stamp is when the ad ends, not when it was asked for
            backend.CompleteRewardedVideo(c.result);
        } else {
            facade->ShowInterstitial({});
            now += 45s;
            backend.CompleteInterstitial(c.result);
        }
        log.Clear();

        // 29 s after the ad ended is 74 s after it was asked for (45 + 29). A stamp taken at the
        // request would let this one through, so the refusal shows that the end counts.
        now += 29s;
        std::optional<bool> answer;
        facade->ShowInterstitial([&](bool shown) { answer = shown; });
        EXPECT_EQ(answer, false) << c.ad;
        EXPECT_TRUE(backend.interstitials.empty()) << c.ad;
        EXPECT_TRUE(log.lines().empty()) << c.ad;

        // Exactly 30 s after the end the request passes: the wait is over when the elapsed time
        // equals the delay, not one second later.
        now += 1s;
        facade->ShowInterstitial({});
        EXPECT_EQ(backend.interstitials.size(), 1u) << c.ad;
    }
}

TEST_F(AdsTest, ARefusedInterstitialDoesNotMoveTheTimeStamp) {
    ScriptedBackend& backend = AttachBackend();
    SetInterstitialDelay(30);
    facade->ShowInterstitial({});
    backend.CompleteInterstitial(true);
    const auto stamp = dispatcher->lastInterstitialShowed();
    EXPECT_EQ(stamp, now);

    // 20 s into a 30 s delay, so the next request is refused. Ten seconds later 30 s have passed
    // since the completed ad but only 10 s since the refusal.
    now += 20s;
    facade->ShowInterstitial({});
    EXPECT_EQ(dispatcher->lastInterstitialShowed(), stamp);
    // Counted from the refusal, this one would be held back too.
    now += 10s;
    facade->ShowInterstitial({});
    // Completing the first request removed it from the pending list and the second never got
    // there, so the one left is the third.
    EXPECT_EQ(backend.interstitials.size(), 1u);
}

TEST_F(AdsTest, WithNoDelayNothingIsHeldBack) {
    ScriptedBackend& backend = AttachBackend();
    SetInterstitialDelay(0);
    // The clock stands still here, so each request after the first comes 0 s after a finished ad.
    // With a delay of 0 that is already enough.
    for (int i = 0; i < 3; ++i) {
        facade->ShowInterstitial({});
        backend.CompleteInterstitial(true);
    }
    facade->ShowInterstitial({});
    EXPECT_EQ(backend.interstitials.size(), 1u);
}

TEST_F(AdsTest, RewardedVideosAreNeverHeldBackAndPassTheRewardOn) {
    ScriptedBackend& backend = AttachBackend();
    SetInterstitialDelay(30);
    facade->ShowInterstitial({});
    backend.CompleteInterstitial(true);
    std::vector<bool> rewards;
    facade->ShowRewardedVideo([&](bool r) { rewards.push_back(r); });
    // Both requests come at the very moment of the interstitial's stamp and still reach the
    // back-end. They are completed oldest first, so the first caller gets true and the second
    // false.
    facade->ShowRewardedVideo([&](bool r) { rewards.push_back(r); });
    ASSERT_EQ(backend.rewardedVideos.size(), 2u);
    backend.CompleteRewardedVideo(true);
    backend.CompleteRewardedVideo(false);
    EXPECT_THAT(rewards, testing::ElementsAre(true, false));
}

// ---------------------------------------------------------------------------------------------
// Banners and the strip behind them

TEST_F(AdsTest, TheStripFollowsBannerDisplayedAndAnUnchangedValueLeavesItAlone) {
    engine::GameObject* strip = facade->BannerBackground();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf());

    facade->SetBannerDisplayed(true);
    EXPECT_TRUE(strip->activeSelf());
    // Switches the strip off behind the facade's back. A setter that applied an unchanged true
    // again would turn it back on; the second half does the same with false.
    strip->SetActive(false);
    facade->SetBannerDisplayed(true);
    EXPECT_FALSE(strip->activeSelf());

    facade->SetBannerDisplayed(false);
    EXPECT_FALSE(strip->activeSelf());
    strip->SetActive(true);
    facade->SetBannerDisplayed(false);
    EXPECT_TRUE(strip->activeSelf());
}

TEST_F(AdsTest, BannersAskedForBeforeTheBackEndIsReadyEachShowOnceItIs) {
    ScriptedBackend& backend = AttachBackend(/*ready=*/false);
    int first = 0, second = 0;
    // Starts as true so that the later check for false also proves that the callback ran and wrote
    // it.
    bool displayedWhenFirstHeard = true;
    facade->ShowBanner([&] {
        ++first;
        // The caller hears before the flag is set, so code that reads BannerDisplayed inside its
        // own callback still sees the state from before the banner.
        displayedWhenFirstHeard = facade->BannerDisplayed();
    });
    facade->ShowBanner(engine::Color{1, 0, 0, 1}, [&] { ++second; });
    Frames(10);
    EXPECT_TRUE(backend.banners.empty());
    EXPECT_FALSE(facade->BannerDisplayed());

    backend.BecomeReady();
    Frames(1);
    // One frame releases both requests: each waits on its own, and a later one does not replace an
    // earlier one, even when it comes with a colour.
    ASSERT_EQ(backend.banners.size(), 2u);
    EXPECT_FALSE(facade->BannerDisplayed());  // only the back-end's confirmation shows it
    backend.CompleteBanner();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(displayedWhenFirstHeard);
    EXPECT_TRUE(facade->BannerDisplayed());
    EXPECT_TRUE(facade->BannerBackground()->activeSelf());
    backend.CompleteBanner();
    // More frames after both completions, to show that a finished wait does not ask for its banner
    // again.
    Frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(backend.banners.empty());
}

TEST_F(AdsTest, WithAReadyBackEndABannerIsAskedForAtOnce) {
    ScriptedBackend& backend = AttachBackend();
    facade->ShowBanner({});
    // No frame has run since the request. The wait over frames applies only when the back-end is
    // not ready at the time of the call.
    ASSERT_EQ(backend.banners.size(), 1u);
    backend.CompleteBanner();
    EXPECT_TRUE(facade->BannerDisplayed());
}

TEST_F(AdsTest, ABannerUpIsReportedToThePublisherAnalyticsBeforeTheCallerHears) {
    ScriptedBackend& backend = AttachBackend();
    const auto& records = engine::AnalyticsSink::Current().records();
    std::size_t recordsWhenHeard = 0;
    // records refers to the sink's live list, so the size read inside the callback shows whether
    // the analytics record was already there: 1 means it was written first.
    dispatcher->ShowBanner([&] { recordsWhenHeard = records.size(); });
    EXPECT_TRUE(records.empty());
    backend.CompleteBanner();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(recordsWhenHeard, 1u);
    EXPECT_EQ(records[0].sdk, engine::PublisherAnalytics::kSdk);
    EXPECT_EQ(records[0].type, "ad");
    EXPECT_EQ(records[0].name, "BannerLoaded");
    const std::map<std::string, std::string> empty{
        {"impressionData", ""}, {"adUnit", ""}, {"countryCode", ""}, {"networkName", ""}};
    // The maps must match as a whole, so the four keys have to be present even with nothing to
    // report, and an extra key fails as well.
    EXPECT_EQ(records[0].params, empty);
}

TEST_F(AdsTest, HidingForwardsWithoutACallbackAndClearsTheStrip) {
    ScriptedBackend& backend = AttachBackend();
    facade->ShowBanner({});
    backend.CompleteBanner();
    facade->HideBanner();
    EXPECT_EQ(backend.hideCalls, 1);
    EXPECT_EQ(backend.hideCallbacksGiven, 0);
    // The flag and the strip clear without any answer from the back-end, which was given no
    // callback to answer with. Showing is different: it waits for the confirmation.
    EXPECT_FALSE(facade->BannerDisplayed());
    EXPECT_FALSE(facade->BannerBackground()->activeSelf());
}

TEST_F(AdsTest, ABannerConfirmedAfterTheFacadeIsGoneStillReachesItsCaller) {
    ScriptedBackend& backend = AttachBackend();
    int shown = 0;
    facade->ShowBanner([&] { ++shown; });
    // The facade goes while its request is still pending in the back-end. The completion must
    // reach the caller without touching the destroyed facade, and the fixture's pointer must not
    // be used after this.
    engine::DestroyImmediate(facade);
    backend.CompleteBanner();
    EXPECT_EQ(shown, 1);
}

TEST_F(AdsTest, WithABackEndTheOtherRequestsReachIt) {
    ScriptedBackend& backend = AttachBackend();
    facade->Initialize();
    facade->ShowTestSuite();
    dispatcher->RefreshUserConsent(false);
    EXPECT_EQ(backend.initializeCalls, 1);
    EXPECT_EQ(backend.testSuiteCalls, 1);
    EXPECT_THAT(backend.consents, testing::ElementsAre(false));
    // The two kinds are set to opposite values in both rounds, so a query that asked the back-end
    // about the wrong kind would fail.
    for (bool available : {false, true}) {
        backend.interstitialAvailable = available;
        backend.rewardedAvailable = !available;
        EXPECT_EQ(facade->IsInterstitialAvailable(), available);
        EXPECT_EQ(facade->IsRewardedVideoAvailable(), !available);
    }
    EXPECT_TRUE(dispatcher->IsSdkInitialized());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace ads_test
