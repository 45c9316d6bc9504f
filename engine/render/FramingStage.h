#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {

// The framing stage of a virtual camera: keeps a group of targets in view from behind along the
// camera's own facing, no nearer than the minimum distance and far enough back that the whole
// group fills no more than the framing share of the screen.
class FramingStage : public Component {
  public:
    // The group; targets that are inactive or gone are left out.
    std::vector<Ref<Transform>> targets;
    // Each target is framed as a sphere of this radius around its position.
    float targetRadius = 1;
    // Added to the group's centre: what the camera looks at.
    Vector3 trackedObjectOffset;
    float minimumDistance = 10;
    float maximumDistance = 500;
    // The share of the screen's height (or width, whichever is tighter) the group may take.
    float groupFramingSize = 0.8f;
    // About how long, in seconds of game time, the framed point takes to follow the group
    // along world x, y, z, and the distance to follow the group's size (the z of the camera).
    Vector3 damping{0.3f, 0.8f, 0.3f};

    // Where the camera goes this frame, facing along orientation with a vertical field of view
    // fov (degrees) on a screen of that aspect; dt 0 (or the first call) places it at once.
    Vector3 Place(Quaternion orientation, float fov, float aspect, float dt);

    // The point the camera looks at and its distance from it, as last placed.
    Vector3 framedPoint() const { return framedPoint_; }
    float cameraDistance() const { return distance_; }

  private:
    struct Group {
        bool any = false;
        Vector3 center;
        float halfWidth = 0, halfHeight = 0, halfDepth = 0;
    };
    Group Measure(Quaternion orientation) const;

    bool placed_ = false;
    Vector3 framedPoint_;
    float distance_ = 0;
};

}  // namespace engine
