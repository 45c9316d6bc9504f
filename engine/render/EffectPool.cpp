/*
 * Lends out ready-built instances of a template and takes them back by switching them off instead
 * of destroying them. Spawn marks a free slot as on loan, a release asked for through the
 * instance's PooledInstance only records a due time in that slot, and the end-of-frame pass over
 * the pools does the actual return. Slots are appended and not removed, so the index kept in each
 * instance stays valid.
 */
#include "engine/render/EffectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// As delayed destroys: due when this little short, so sixty frames of 1/60 s make one second.
constexpr double kDueSlack = 1e-9;

}  // namespace

void PooledInstance::ReleaseAfter(double seconds) {
    if (pool_) pool_->Schedule(slot_, seconds);
}

EffectPool::EffectPool(Template tmpl, Transform* parent, int capacity)
    : template_(std::move(tmpl)), parent_(parent) {
    slots_.reserve(static_cast<std::size_t>(std::max(capacity, 1)));
    for (int i = 0; i < capacity; ++i)
        Build();
}

// Returns the new slot's index, or -1 once the parent is gone. The slot starts off loan, so Spawn
// can take it at once.
int EffectPool::Build() {
    Transform* parent = parent_.get();
    if (!parent) return -1;
    GameObject* instance = Instantiate(template_, parent);
    instance->SetActive(false);
    auto* pooled = instance->AddComponent<PooledInstance>();
    pooled->pool_ = this;
    pooled->slot_ = static_cast<int>(slots_.size());
    slots_.push_back({instance});
    return pooled->slot_;
}

GameObject* EffectPool::Spawn(Vector3 position, Quaternion rotation) {
    int free = -1;
    for (std::size_t i = 0; i < slots_.size() && free < 0; ++i) {
        // A slot whose object was destroyed is passed over, not refilled, and still counts in
        // capacity().
        if (!slots_[i].onLoan && slots_[i].object) free = static_cast<int>(i);
    }
    if (free < 0) free = Build();
    if (free < 0) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(free)];
    GameObject* instance = slot.object.get();
    slot.onLoan = true;
    slot.releaseScheduled = false;
    instance->transform()->SetPosition(position);
    instance->transform()->SetRotation(rotation);
    instance->SetActive(true);
    return instance;
}

int EffectPool::liveCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const Slot& s) { return s.onLoan && s.object; }));
}

// A second call replaces the due time of the first, even with a later one. A negative delay counts
// as 0.
void EffectPool::Schedule(int slot, double seconds) {
    if (slot < 0 || slot >= capacity()) return;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!s.onLoan) return;
    s.releaseScheduled = true;
    s.releaseAt = Time::time() + std::max(seconds, 0.0);
}

void EffectPool::ReleaseDue(double now) {
    for (Slot& s : slots_) {
        // With now at 0.9999999995, a release due at 1.0 goes through: it is 5e-10 short, within
        // the slack.
        if (!s.onLoan || !s.releaseScheduled || s.releaseAt > now + kDueSlack) continue;
        s.onLoan = false;
        s.releaseScheduled = false;
        if (GameObject* instance = s.object.get()) instance->SetActive(false);
    }
}

EffectPools& EffectPools::Of(Engine& engine) {
    return engine.Subsystem<EffectPools>();
}

EffectPools& EffectPools::Current() {
    return Of(Engine::Current());
}

EffectPool* EffectPools::Create(Template tmpl, Transform* parent, int capacity) {
    // Held by pointer, so the address given to the caller and kept in each instance survives the
    // list growing.
    pools_.push_back(std::make_unique<EffectPool>(std::move(tmpl), parent, capacity));
    return pools_.back().get();
}

void EffectPools::EndOfFrame() {
    const double now = Time::time();
    for (const auto& pool : pools_)
        pool->ReleaseDue(now);
}

}  // namespace engine
