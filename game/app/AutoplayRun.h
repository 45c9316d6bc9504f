#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace CleanProject {
class Player;
}

namespace hopbrawl {

// How one level went, from its start to the hand-over to the next one.
struct LevelReport {
    int number = 0;
    bool won = false;
    int eliminationsScored = 0;  // the opponent's falls
    int eliminationsSuffered = 0;
    double seconds = 0;  // game time from the start to the last elimination
    int hits = 0;        // landed by the user's fighter
    std::int64_t coins = 0;
    std::int64_t balance = 0;
};

// Follows the levels of a run through the game's events: each level is reported when its
// hand-over to the next one begins (the claim's or the restart's countdown has ended), so its
// reward and any chest are in the balance. Reads game time only.
class AutoplayRun {
  public:
    AutoplayRun();
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Called with every finished level.
    std::function<void(const LevelReport&)> onLevel;

    const std::vector<LevelReport>& levels() const { return levels_; }
    int won() const;
    int lost() const;
    std::int64_t coins() const;

    // "level 3: won 2-1 in 41.7 s, 9 hits, +90 coins, balance 250"
    static std::string Line(const LevelReport& level);
    // The run's totals; wall time is the one figure that is not game time.
    std::string Summary(double gameSeconds, double wallSeconds) const;

  private:
    void GameStart();
    void LevelPassed();
    void GameOver();
    void HandOver();
    void OnPunch(CleanProject::Player* attacker, engine::Vector3 position);
    void LevelEnded(bool won);

    bool playing_ = false;  // between a start and the level's end
    bool ended_ = false;    // between the level's end and its hand-over
    LevelReport current_;
    double startTime_ = 0;
    std::int64_t startBalance_ = 0;
    std::vector<LevelReport> levels_;
};

}  // namespace hopbrawl
