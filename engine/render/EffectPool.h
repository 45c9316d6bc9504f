#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"

namespace engine {

class Engine;
class EffectPool;
class GameObject;
class Transform;

// Marks an object that a pool lends out; releasing it hands it back to the pool instead of
// destroying it.
class PooledInstance final : public Component {
  public:
    // Back to the pool that many seconds of game time from now (at the end of that frame, as a
    // delayed destroy would be), whether or not the object is active meanwhile.
    void ReleaseAfter(double seconds);
    void Release() { ReleaseAfter(0); }

  private:
    friend class EffectPool;
    EffectPool* pool_ = nullptr;
    int slot_ = -1;
};

// Instances of one template, built up front under a parent and lent out one at a time, so
// short-lived effects cost no allocation while the game plays. An instance out on loan is
// active; one back in the pool is inactive. When every instance is out the pool grows by one.
class EffectPool {
  public:
    EffectPool(Template tmpl, Transform* parent, int capacity);
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // An instance placed at the world pose and switched on; none when the parent is gone.
    GameObject* Spawn(Vector3 position, Quaternion rotation);
    // The instances on loan.
    int liveCount() const;
    int capacity() const { return static_cast<int>(slots_.size()); }
    const std::string& templateName() const { return template_.name; }

  private:
    friend class PooledInstance;
    friend class EffectPools;
    struct Slot {
        Ref<GameObject> object;
        bool onLoan = false;
        bool releaseScheduled = false;
        double releaseAt = 0;
    };

    int Build();
    void Schedule(int slot, double seconds);
    void ReleaseDue(double now);

    Template template_;
    Ref<Transform> parent_;
    std::vector<Slot> slots_;
};

// The run's pools, and the clock that hands released instances back at the end of each frame.
class EffectPools final : public FrameSubsystem {
  public:
    static EffectPools& Of(Engine& engine);
    static EffectPools& Current();

    // A pool owned by this subsystem for the rest of the run (or until its parent goes).
    EffectPool* Create(Template tmpl, Transform* parent, int capacity);

    void EndOfFrame() override;

  private:
    std::vector<std::unique_ptr<EffectPool>> pools_;
};

}  // namespace engine
