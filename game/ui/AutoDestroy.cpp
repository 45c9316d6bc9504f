#include "game/ui/AutoDestroy.h"

#include "engine/core/Engine.h"
#include "engine/render/EffectPool.h"

namespace CleanProject {

// An object lent by a pool goes back to it instead: effects are reused, never rebuilt.
void AutoDestroy::Init(float time) {
    if (auto* pooled = GetComponent<engine::PooledInstance>()) {
        pooled->ReleaseAfter(time);
        return;
    }
    engine::Destroy(gameObject(), time);
}

}  // namespace CleanProject
