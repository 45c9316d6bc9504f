/*
 * Moves each cloud along its own forward direction at a constant speed.
 */
#include "game/combat/LevelBGClouds.h"

namespace CleanProject {

void LevelBGClouds::OnTick(float dt) {
    for (const auto& ref : _clouds) {
        engine::Transform* cloud = ref.get();
        if (!cloud) continue;
        const engine::Vector3 forward = cloud->forward();
        engine::Vector3 p = cloud->localPosition() + forward * (dt * kSpeed);
        // For a cloud facing straight along z, 438 becomes 38.
        if (p.z > kFarEdge) p -= forward * kWrap;
        cloud->SetLocalPosition(p);
    }
}

}  // namespace CleanProject
