// Two hundred levels played by the bot, headless, in one run: nothing fails, the level number
// and the coins add up, and the memory in use stays where it was after the first level.
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <gmock/gmock.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's run-time library, whose allocator replaces malloc's bookkeeping.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/app/AutoplayBot.h"
#include "game/app/AutoplayRun.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/FinalResult.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"
#include "scenes/ArenaContent.h"
#include "tests/support/GameFixture.h"

namespace {

using CleanProject::GameplayEvents;
using CleanProject::PrefsData;

// Bytes the program holds on the heap right now.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What the reward events promised: the rewards claimed and the cash collected from chests.
struct Promised {
    std::int64_t lastReward = 0;
    std::int64_t claimed = 0;
    std::int64_t collected = 0;
    int chests = 0;
};

class AutoplaySoakTest : public testing_support::GameTest {
  protected:
    AutoplaySoakTest() : GameTest(1, {}, 20) {}
};

TEST_F(AutoplaySoakTest, TwoHundredLevelsAddUp) {
    constexpr int kLevels = 200;
    constexpr std::size_t kMemorySlack = 4u << 20;
    auto promised = std::make_shared<Promised>();
    GameplayEvents::SendFinalResult += [promised](CleanProject::FinalResult r) {
        promised->lastReward = static_cast<std::int64_t>(r.bonus) * r.score;
    };
    GameplayEvents::ClaimFinalMoney +=
        [promised](int multiplier) { promised->claimed += multiplier * promised->lastReward; };
    GameplayEvents::CashCollected += [promised](int amount) {
        promised->collected += amount;
        promised->chests += amount > 0 ? 1 : 0;
    };

    // Every level starts, and every fallen fighter comes back, in its own body: a solid sphere
    // of its size that falls, not a blast's trigger left hanging.
    int brokenBodies = 0;
    auto check = [&brokenBodies](const CleanProject::Player& fighter) {
        const engine::SphereCollider* body = fighter._sphereCollider.get();
        if (!body || body->isTrigger() || body->radius() != CleanProject::Player::kBodyRadius ||
            fighter.rb()->isKinematic() || !fighter.rb()->useGravity()) {
            ++brokenBodies;
        }
    };
    // And at its resting size: a size left over from a respawn cut short changes the fighter's
    // reach for every later level.
    std::vector<float> offSizes;
    auto checkSize = [&offSizes](const CleanProject::Player& fighter) {
        const engine::Vector3 s = fighter.transform()->localScale();
        const float rest = scenes::ArenaTuning::kFighterScale;
        if (std::fabs(s.x - rest) > 1e-3f || s.y != s.x || s.z != s.x) offSizes.push_back(s.x);
    };
    CleanProject::GameEvents::GameStart += [this, check, checkSize] {
        check(player());
        check(enemy());
        checkSize(player());
        checkSize(enemy());
    };
    GameplayEvents::PlayerSpawned += [check](CleanProject::Player* fighter) {
        if (fighter && !CleanProject::GameEvents::cantPlay()) check(*fighter);
    };

    hopbrawl::AutoplayRun run;
    std::size_t afterFirst = 0;
    run.onLevel = [&](const hopbrawl::LevelReport&) {
        if (run.levels().size() == 1) afterFirst = HeapInUse();
    };
    hopbrawl::AutoplayBot::Of(engine()).SetEnabled(true);
    // A level and its hand-over last a minute or two; ten minutes without one is a hang.
    constexpr double kStuck = 600;
    double lastReport = 0;
    std::size_t reported = 0;
    while (run.levels().size() < kLevels && engine().time().time - lastReport < kStuck) {
        Frames(1);
        if (run.levels().size() != reported) {
            reported = run.levels().size();
            lastReport = engine().time().time;
        }
    }

    ASSERT_EQ(run.levels().size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(brokenBodies, 0);
    EXPECT_THAT(offSizes, testing::IsEmpty());
    EXPECT_EQ(PrefsData::LevelSystem::GameProgressIncrOnly(), run.won() + 1);
    EXPECT_GT(run.won(), 0);
    EXPECT_EQ(PrefsData::Currency::Get(), promised->claimed + promised->collected);
    EXPECT_EQ(promised->collected, 100 * promised->chests);
    EXPECT_EQ(run.coins(), PrefsData::Currency::Get());
    const std::size_t atEnd = HeapInUse();
    EXPECT_LT(atEnd, afterFirst + kMemorySlack) << "after the first level " << afterFirst;
    RecordProperty("won", run.won());
    RecordProperty("chests", promised->chests);
    RecordProperty("heapAfterFirstLevel", static_cast<int>(afterFirst));
    RecordProperty("heapAtEnd", static_cast<int>(atEnd));
    RecordProperty("gameSeconds", static_cast<int>(engine().time().time));
}

}  // namespace
