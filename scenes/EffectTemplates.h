#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// The arena's one-shot effects, each a particle effect that looks like what it is named.
engine::Template PunchBurstTemplate();
engine::Template SmokePuffTemplate();
engine::Template SpawnFlashTemplate();
engine::Template EliminationSplashTemplate();
// Two confetti cannons at the lower corners of the arena; switching the rig off and on fires
// them again. Built switched off, so nothing fires before the first win of a fall.
engine::GameObject* BuildConfettiRig(engine::Transform* parent);

}  // namespace scenes
