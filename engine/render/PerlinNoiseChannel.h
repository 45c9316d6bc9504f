#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// One axis of a noise profile: how far it swings at gain 1 and how many swings a second at
// frequency gain 1.
struct NoiseAxis {
    float amplitude = 0;
    float frequency = 0;
};

// How a camera shakes: three position axes (world units, camera space) and three rotation axes
// (degrees about the camera's own x, y, z).
struct NoiseProfile {
    NoiseAxis position[3];
    NoiseAxis rotation[3];
};

// The noise channel of a virtual camera: Perlin noise from the profile, scaled by the two gains
// that game code drives (0 and 0 hold the camera still). Noise time runs on scaled game time times
// the frequency gain, so slow motion slows a shake down.
class PerlinNoiseChannel : public Component {
  public:
    float amplitudeGain = 0;
    float frequencyGain = 0;
    NoiseProfile profile;

    // Moves noise time on by dt seconds of game time.
    void Advance(double dt);
    Vector3 positionOffset() const;
    Vector3 rotationOffset() const;

  private:
    Vector3 Sample(const NoiseAxis (&axes)[3], float seed) const;

    double time_ = 0;
};

}  // namespace engine
