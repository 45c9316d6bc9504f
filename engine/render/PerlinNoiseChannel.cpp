#include "engine/render/PerlinNoiseChannel.h"

#include <stb_perlin.h>

namespace engine {

void PerlinNoiseChannel::Advance(double dt) {
    time_ += dt * frequencyGain;
}

Vector3 PerlinNoiseChannel::Sample(const NoiseAxis (&axes)[3], float seed) const {
    float out[3];
    for (int i = 0; i < 3; ++i) {
        // Each axis reads its own row of the noise field, off the lattice where Perlin noise is 0.
        const float row = seed + 0.37f * static_cast<float>(i) + 0.5f;
        const float x = static_cast<float>(time_ * axes[i].frequency);
        out[i] = amplitudeGain * axes[i].amplitude * stb_perlin_noise3(x, row, 0.25f, 0, 0, 0);
    }
    return {out[0], out[1], out[2]};
}

Vector3 PerlinNoiseChannel::positionOffset() const {
    return Sample(profile.position, 3.1f);
}

Vector3 PerlinNoiseChannel::rotationOffset() const {
    return Sample(profile.rotation, 11.7f);
}

}  // namespace engine
