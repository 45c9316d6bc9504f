#include "game/ui/AutoDestroy.h"

#include "engine/core/Engine.h"

namespace CleanProject {

void AutoDestroy::Init(float time) {
    engine::Destroy(gameObject(), time);
}

}  // namespace CleanProject
