#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Runs every tween once a frame, after Update, on scaled game time. A tween starts counting in
// the frame after the one it was made in, so its clock matches the game clock from its start,
// and tweens made by a completion callback wait for the next frame. Within a frame tweens
// advance, and complete, in the order they were made.
class TweenManager final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Tweens;

    static TweenManager& Current();

    void Add(std::shared_ptr<Tweener> tween);
    // Kills every live tween on the target with this identity; returns how many.
    int Kill(const void* key);
    // Tweens still waiting or running.
    int activeCount() const;

    void AfterUpdate(double deltaTime) override;

  private:
    std::vector<std::shared_ptr<Tweener>> tweens_;
};

}  // namespace engine
