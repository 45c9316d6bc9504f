/*
 * Hangs the haptic controller under the main loop's "Feedback" group, which MainLoopGroup finds by
 * name or creates when absent.
 */
#include "scenes/FeedbackContent.h"

#include "engine/core/GameObject.h"
#include "game/audio/HapticController.h"
#include "scenes/MainLoopGroup.h"

namespace scenes {

void BuildFeedbackContent(engine::Transform* mainLoop) {
    engine::GameObject::Create("HapticController", MainLoopGroup(mainLoop, "Feedback"))
        ->AddComponent<CleanProject::HapticController>();
}

}  // namespace scenes
