/*
 * Builds one report for each level by following game events through two flags. A start opens a
 * fresh report, punches by the user's fighter add hits, and the first pass or game over fixes the
 * result, time and eliminations. The report then waits until the session ends or the game
 * restarts, when the balance is read and the report is stored and passed to the callback. The
 * totals are computed from the stored reports on demand.
 */
#include "game/app/AutoplayRun.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/combat/Player.h"
#include "game/combat/RoundController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/saves/PrefsData.h"

namespace hopbrawl {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;

// The handlers hold this object's address, so the destructor must remove the same pairs; a
// subscription added here needs its removal there.
AutoplayRun::AutoplayRun() {
    GameEvents::GameStart += {this, &AutoplayRun::GameStart};
    GameEvents::LevelPassed += {this, &AutoplayRun::LevelPassed};
    GameEvents::GameOver += {this, &AutoplayRun::GameOver};
    // Two events lead to the same handler; whichever comes first clears the waiting flag, so the
    // other adds no second report.
    GameEvents::EndGameSession += {this, &AutoplayRun::HandOver};
    GameEvents::GameRestart += {this, &AutoplayRun::HandOver};
    GameplayEvents::OnPunch += {this, &AutoplayRun::OnPunch};
}

AutoplayRun::~AutoplayRun() {
    GameEvents::GameStart -= {this, &AutoplayRun::GameStart};
    GameEvents::LevelPassed -= {this, &AutoplayRun::LevelPassed};
    GameEvents::GameOver -= {this, &AutoplayRun::GameOver};
    GameEvents::EndGameSession -= {this, &AutoplayRun::HandOver};
    GameEvents::GameRestart -= {this, &AutoplayRun::HandOver};
    GameplayEvents::OnPunch -= {this, &AutoplayRun::OnPunch};
}

void AutoplayRun::GameStart() {
    // The hand-over's own start follows its end of session at once; a start without a level
    // end in between (the debug panel's) begins the level afresh.
    playing_ = true;
    // Clearing this drops a level that ended but was never handed over.
    ended_ = false;
    current_ = {};
    current_.number = CleanProject::PrefsData::LevelSystem::GameProgressIncrOnly();
    startTime_ = engine::Time::time();
    startBalance_ = CleanProject::PrefsData::Currency::Get();
}

void AutoplayRun::OnPunch(CleanProject::Player* attacker, engine::Vector3) {
    if (playing_ && attacker && attacker->controlledByPlayer()) ++current_.hits;
}

void AutoplayRun::LevelPassed() {
    LevelEnded(true);
}

void AutoplayRun::GameOver() {
    LevelEnded(false);
}

void AutoplayRun::LevelEnded(bool won) {
    // Only the first end counts: a game over raised after a pass cannot overwrite the result.
    if (!playing_) return;
    playing_ = false;
    ended_ = true;
    current_.won = won;
    current_.seconds = engine::Time::time() - startTime_;
    // Without a round controller in the scene, both counts stay at zero.
    if (const auto* round = engine::FindObjectOfType<CleanProject::RoundController>()) {
        current_.eliminationsScored = round->enemyEliminations();
        current_.eliminationsSuffered = round->playerEliminations();
    }
}

void AutoplayRun::HandOver() {
    if (!ended_) return;
    ended_ = false;
    current_.balance = CleanProject::PrefsData::Currency::Get();
    // The difference covers everything since the start: from 160 to 250 gives +90, and spending
    // more than was earned gives a negative figure.
    current_.coins = current_.balance - startBalance_;
    levels_.push_back(current_);
    // The callback may be unset. The reference it gets points into the vector, so a later level's
    // report can invalidate it; copy it to keep it.
    if (onLevel) onLevel(levels_.back());
}

int AutoplayRun::won() const {
    int n = 0;
    for (const LevelReport& l : levels_)
        n += l.won ? 1 : 0;
    return n;
}

int AutoplayRun::lost() const {
    return static_cast<int>(levels_.size()) - won();
}

std::int64_t AutoplayRun::coins() const {
    std::int64_t sum = 0;
    for (const LevelReport& l : levels_)
        sum += l.coins;
    return sum;
}

std::string AutoplayRun::Line(const LevelReport& l) {
    return fmt::format("level {}: {} {}-{} in {:.1f} s, {} hit{}, {:+} coins, balance {}", l.number,
                       l.won ? "won" : "lost", l.eliminationsScored, l.eliminationsSuffered,
                       l.seconds, l.hits, l.hits == 1 ? "" : "s", l.coins, l.balance);
}

std::string AutoplayRun::Summary(double gameSeconds, double wallSeconds) const {
    // Read at the time of the call, so it also reflects changes made outside the reported levels,
    // which the coin total does not.
    const std::int64_t balance = CleanProject::PrefsData::Currency::Get();
    return fmt::format(
        "{} level{}: {} won, {} lost, {:+} coins, balance {}, {:.1f} s of game time, "
        "{:.2f} s of wall time",
        levels_.size(), levels_.size() == 1 ? "" : "s", won(), lost(), coins(), balance,
        gameSeconds, wallSeconds);
}

}  // namespace hopbrawl
