/*
 * Plays the game frame by frame under one of three drivers and measures what its steady frames
 * take from the heap. PlaySteadyStretches creates a Play, whose event handlers tally hits, dashes
 * and the rest in seen_, then calls Frame until enough steady frames are in. The tally is reset
 * through seen() after the warm-up and between stretches. The counter runs only around the
 * engine's own frame, so the harness's work stays out of the numbers.
 */
#include "tests/allocations/SteadyPlay.h"

#include "engine/core/Engine.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerControllerBase.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/ui/GUIController.h"
#include "tests/allocations/AllocationCounter.h"

namespace testing_support {
namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::Player;

// A level's screens have come in, and the face-off screen has gone, this long after its start
// (at 60 frames a second).
constexpr int kSettleFrames =
    static_cast<int>(CleanProject::GUIController::kPreloadedLifetime * 60) + 6;
constexpr int kDashInterval = 20;
constexpr int kMenuSettleFrames = 120;

// Drives the game and keeps the tally of the current stretch. The event handlers capture this
// object, so it has to stay at one address while events are raised.
class Play {
  public:
    Play(engine::Engine& engine, Driver driver) : engine_(engine), driver_(driver) {
        GameplayEvents::OnPunch += [this](Player*, engine::Vector3) { ++seen_.hits; };
        GameplayEvents::OnStrafe += [this](int, engine::Vector3) { ++seen_.dashes; };
        GameplayEvents::PlayerEliminated += [this](Player*) { ++seen_.falls; };
        GameplayEvents::PlayerSpawned += [this](Player*) { ++seen_.respawns; };
        GameplayEvents::Slowmotion += [this](float) { ++seen_.slowMotions; };
        GameplayEvents::PlayerSpecial += [this](bool) { ++seen_.specials; };
        if (driver == Driver::Bot) hopbrawl::AutoplayBot::Of(engine).SetEnabled(true);
        if (driver == Driver::Menu) {
            // These frames bypass Frame, so they count neither as steady nor towards the warm-up.
            for (int i = 0; i < kMenuSettleFrames; ++i)
                engine.RunFrame();
        }
    }

    // One frame; true when it was a steady one.
    bool Frame(AllocationCounter& counter) {
        // Runs while the counter is paused, so what steering or restarting a level allocates is
        // not charged to the frame.
        if (driver_ == Driver::Hand) Steer();
        const bool liveBefore = !GameEvents::cantPlay();
        // Length of the current run of live frames; one frame that begins outside play sends it
        // back to 0, and the settling wait starts again.
        inPlay_ = liveBefore ? inPlay_ + 1 : 0;
        // Copied after Steer, so a special raised there stays in the tally even when the frame
        // itself is dropped.
        const SteadyStretch before = seen_;
        const std::uint64_t allocationsBefore = counter.count();
        counter.Resume();
        engine_.RunFrame();
        counter.Pause();
        // Live both before and after the frame, so a frame in which the level ends is refused too.
        // The menu driver has no such condition.
        const bool steady = driver_ == Driver::Menu ||
                            (inPlay_ > kSettleFrames && liveBefore && !GameEvents::cantPlay());
        // Puts the tally back, so events from an unsteady frame do not pass for combat seen in
        // steady ones.
        if (!steady) {
            seen_ = before;
            return false;
        }
        ++seen_.frames;
        // The counter's total runs on through all frames, unsteady ones included, so only the
        // difference belongs to this frame.
        seen_.allocations += counter.count() - allocationsBefore;
        return true;
    }

    SteadyStretch& seen() { return seen_; }

  private:
    void Steer() {
        // Outside play, a new level is preloaded, given three frames and started; the fighters'
        // controller is then looked up afresh, before the next call steers with it.
        if (GameEvents::cantPlay()) {
            GameEvents::PreloadGame();
            for (int i = 0; i < 3; ++i)
                engine_.RunFrame();
            GameEvents::GameStart();
            players_ = engine::FindObjectOfType<CleanProject::PlayerControllerBase>();
            return;
        }
        Player& self = *players_->_player;
        if (self.specialReady()) GameplayEvents::PlayerSpecial(false);
        // Dashes alternate: at 20 the remainder by 40 is 20, which gives -1; at 40 it is 0, which
        // gives 1.
        if (++steered_ % kDashInterval == 0) self.Strafe(steered_ % (2 * kDashInterval) ? -1 : 1);
    }

    engine::Engine& engine_;
    Driver driver_;
    SteadyStretch seen_;
    int inPlay_ = 0;
    int steered_ = 0;
    engine::Ref<CleanProject::PlayerControllerBase> players_;
};

// The first hit, fall or special may allocate (its effects' pools grow, a cache fills); the
// second finds everything in place.
bool SawEverythingTwice(const SteadyStretch& s) {
    for (int n : {s.hits, s.dashes, s.falls, s.respawns, s.slowMotions, s.specials}) {
        if (n < 2) return false;
    }
    return true;
}

}  // namespace

std::vector<SteadyStretch> PlaySteadyStretches(engine::Engine& engine, Driver driver, int count,
                                               int frames, int warmUpFrames) {
    Play play(engine, driver);
    AllocationCounter counter;
    // A new counter is already counting, so it is paused until Frame resumes it.
    counter.Pause();
    play.seen() = SteadyStretch{};
    // Both conditions must hold, so the warm-up may outlast warmUpFrames. The menu is exempt from
    // the second, since no combat happens there.
    while (play.seen().frames < warmUpFrames ||
           (driver != Driver::Menu && !SawEverythingTwice(play.seen())))
        play.Frame(counter);
    std::vector<SteadyStretch> stretches;
    for (int i = 0; i < count; ++i) {
        play.seen() = SteadyStretch{};
        // Only steady frames advance the count, so a stretch of 600 can take many more engine
        // frames when levels end within it.
        while (play.seen().frames < frames)
            play.Frame(counter);
        stretches.push_back(play.seen());
    }
    return stretches;
}

}  // namespace testing_support
