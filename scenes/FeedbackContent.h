#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// The haptic controller under the grouping object "Feedback", the main loop's last group.
void BuildFeedbackContent(engine::Transform* mainLoop);

}  // namespace scenes
