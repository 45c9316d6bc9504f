/*
 * Passes setup and ticks on to the updatables in list order, stepping over references that are
 * unset.
 */
#include "game/combat/Level.h"

#include "game/core/GameEvents.h"

namespace CleanProject {

void Level::Init() {
    for (const auto& u : updatables) {
        if (u) u->Init();
    }
}

void Level::OnTick(float dt) {
    if (!GameEvents::gamePaused) UpdateUpdatable(dt);
}

void Level::UpdateUpdatable(float dt) {
    for (const auto& u : updatables) {
        if (u) u->OnTick(dt);
    }
}

}  // namespace CleanProject
