/*
 * Drives CurrencyController through the global game events and checks the saved coin balance: hits
 * are counted, a win turns them into a result, and a claim pays that result out. A test brings the
 * controller up with Controller(), raises events on the static hubs, then reads Coins and the
 * recorded results. The hubs outlive a test, so the fixture resets them before and after each one.
 * Daily prize tests also build a kit, and whether it exists before the controller subscribes
 * decides whether its prizes are paid.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "engine/services/DailyRewards.h"
#include "game/combat/Player.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/progress/CurrencyController.h"
#include "game/saves/PrefsData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using CleanProject::CurrencyController;
using CleanProject::FinalResult;
using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::Player;
using Coins = CleanProject::PrefsData::Currency;

using TempDir = testing_support::TempDir;

class CurrencyControllerTest : public testing_support::EngineTest {
  protected:
    CurrencyControllerTest() {
        // Cleared before the recorder is added below, so that the recorder stays subscribed and no
        // handler from an earlier test is called.
        CleanProject::ResetEventHubs();
        user = engine::GameObject::Create("Player")->AddComponent<Player>();
        // Marks whose hits should earn coins; opponent keeps the flag's default.
        user->_isPlayer = true;
        opponent = engine::GameObject::Create("Enemy")->AddComponent<Player>();
        GameplayEvents::SendFinalResult += [this](FinalResult r) { results.push_back(r); };
    }
    // The recorder captures this, so it has to leave the hub before the fixture is gone.
    ~CurrencyControllerTest() override { CleanProject::ResetEventHubs(); }

    // As the main loop brings a controller up: subscribed, then initialised.
    CurrencyController* Controller() {
        auto* c = engine::GameObject::Create("Currency")->AddComponent<CurrencyController>();
        c->OnSubscribeEvents();
        c->OnInit();
        return c;
    }
    void Hits(Player* by, int n) {
        for (int i = 0; i < n; ++i)
            GameplayEvents::OnPunch(by, {});
    }
    // The kit's prizes are saved at once; that needs a store on disk.
    engine::DailyRewards* Kit() {
        EXPECT_TRUE(engine::PlayerPrefs::store().Open(dir.path()));
        auto* kit =
            engine::GameObject::Create("DailyRewards")->AddComponent<engine::DailyRewards>();
        // The first prize is 50 coins; the second has the currency flag off and is named Skin.
        kit->rewards = {{true, 50, {}}, {false, 1, "Skin"}};
        // The clock reads the fixture's field at each call, so a test moves to the next day with
        // ++day.
        kit->SetDayClock([this] { return day; });
        return kit;
    }

    TempDir dir;
    Player* user = nullptr;
    Player* opponent = nullptr;
    std::vector<FinalResult> results;
    std::int64_t day = 20000;
};

TEST_F(CurrencyControllerTest, AWonLevelPaysTenCoinsPerUserHitTimesTheClaimsMultiplier) {
    Controller();
    Hits(user, 12);
    Hits(opponent, 9);
    GameEvents::LevelPassed();
    ASSERT_EQ(results.size(), 1u);
    // The user's 12 hits at ten coins each make 120; the opponent's nine are left out.
    EXPECT_EQ(results[0], FinalResult(120, 1));
    GameplayEvents::ClaimFinalMoney(1);
    EXPECT_EQ(Coins::Get(), 120);
    GameplayEvents::ClaimFinalMoney(3);
    // A claim does not use the result up: the second one adds 120 * 3 = 360 to the 120 already
    // paid.
    EXPECT_EQ(Coins::Get(), 480);
}

TEST_F(CurrencyControllerTest, HitsOfALostAttemptCountTowardTheNextWin) {
    Controller();
    Hits(user, 5);
    GameEvents::GameOver();
    Hits(user, 3);
    GameEvents::LevelPassed();
    // Five hits from the lost attempt and three from this one give 8 * 10 = 80, so GameOver must
    // not clear the counter.
    EXPECT_EQ(results.back().score, 80);
    GameEvents::LevelPassed();  // the counter starts again after a win
    EXPECT_EQ(results.back().score, 0);
}

TEST_F(CurrencyControllerTest, TheOpponentsHitsEarnNothing) {
    Controller();
    Hits(opponent, 7);
    // A punch with no puncher has to be tolerated and counts for nobody.
    GameplayEvents::OnPunch(nullptr, {});
    GameEvents::LevelPassed();
    EXPECT_EQ(results.back(), FinalResult(0, 1));
    GameplayEvents::ClaimFinalMoney(1);
    EXPECT_EQ(Coins::Get(), 0);
}

TEST_F(CurrencyControllerTest, CollectedCashIsPaidAndSpendingTakesOnlyWhatThereIs) {
    Controller();
    GameplayEvents::CashCollected(100);
    // An amount of zero is a valid event and must leave the balance as it is.
    GameplayEvents::CashCollected(0);
    GameplayEvents::CashSpent(0);
    EXPECT_EQ(Coins::Get(), 100);
    // One coin more than the balance: the whole spend is refused, not cut down to 100.
    GameplayEvents::CashSpent(101);
    EXPECT_EQ(Coins::Get(), 100);
    GameplayEvents::CashSpent(40);
    EXPECT_EQ(Coins::Get(), 60);
}

TEST_F(CurrencyControllerTest, AHugeMultiplierStopsAtTheTopInsteadOfWrapping) {
    Controller();
    Hits(user, 10);
    GameEvents::LevelPassed();
    // Ten hits make 100 coins, and 100 * 100,000,000 is 10,000,000,000, beyond 32 bits, so the
    // product needs a wider type or a limit before it is added.
    GameplayEvents::ClaimFinalMoney(100'000'000);
    EXPECT_EQ(Coins::Get(), 2147483647);
}

TEST_F(CurrencyControllerTest, ADailyCoinPrizeIsPaidShownAndSavedAtOnce) {
    engine::DailyRewards* kit = Kit();
    Controller();
    int refreshes = 0;
    // Only events with a zero amount are counted, since they move no coins; the two hubs together
    // must give exactly two for one claim. Both handlers hold a reference to a local, so they may
    // not be called after the test body ends.
    GameplayEvents::CashCollected += [&](int amount) { refreshes += amount == 0; };
    GameplayEvents::CashSpent += [&](int amount) { refreshes += amount == 0; };
    ASSERT_TRUE(kit->ClaimPrize());
    EXPECT_EQ(Coins::Get(), 50);
    EXPECT_EQ(refreshes, 2);
    // Saved before the frame's end would have committed it.
    EXPECT_FALSE(engine::PlayerPrefs::store().hasPendingChanges());
}

TEST_F(CurrencyControllerTest, ADailyPrizeThatIsNotCoinsAddsNothingAndStillSaves) {
    engine::DailyRewards* kit = Kit();
    Controller();
    ASSERT_TRUE(kit->ClaimPrize());
    ++day;
    ASSERT_TRUE(kit->ClaimPrize());  // day 2: the non-currency prize
    // Still the 50 from the first day: the second prize's amount of 1 must not be taken for a
    // coin.
    EXPECT_EQ(Coins::Get(), 50);
    EXPECT_FALSE(engine::PlayerPrefs::store().hasPendingChanges());
}

TEST_F(CurrencyControllerTest, AKitMadeAfterTheControllerSubscribedIsNotListenedTo) {
    CurrencyController* currency = Controller();
    // The controller looks for a kit while it comes up, so this later one has no handler and its
    // 50 coins never reach the balance.
    engine::DailyRewards* kit = Kit();
    ASSERT_TRUE(kit->ClaimPrize());
    EXPECT_EQ(Coins::Get(), 0);
    EXPECT_EQ(kit->onClaimPrize.handlerCount(), 0u);
    currency->OnUnsubscribeEvents();
}

TEST_F(CurrencyControllerTest, UnsubscribingRemovesEveryHandlerItAdded) {
    engine::DailyRewards* kit = Kit();
    CurrencyController* currency = Controller();
    EXPECT_EQ(kit->onClaimPrize.handlerCount(), 1u);
    currency->OnUnsubscribeEvents();
    EXPECT_EQ(kit->onClaimPrize.handlerCount(), 0u);
    GameplayEvents::CashCollected(100);
    Hits(user, 2);
    GameEvents::LevelPassed();
    EXPECT_EQ(Coins::Get(), 0);
    // The controller is what sends the final result, so once it has unsubscribed a win sends none.
    EXPECT_TRUE(results.empty());
}

}  // namespace
