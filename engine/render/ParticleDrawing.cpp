#include "engine/render/ParticleDrawing.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/QuadBatch.h"

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
// A paper flake is a little longer than it is wide.
constexpr float kFlakeWidth = 0.6f;

void AddSoft(gl::QuadBatch& batch, const ParticleSystem& system, const ParticleSystem::Particle& p,
             Vector3 right, Vector3 up) {
    const float half = system.SizeAt(p) * 0.5f;
    const Vector3 r = right * half;
    const Vector3 u = up * half;
    const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                p.position - r + u};
    batch.AddQuad(corners, 0, 0, 1, 1, system.ColorAt(p), gl::Fill::Particle);
}

// The flake turns in the view plane by its rotation and tumbles about its long axis at another
// rate, so it narrows to an edge and widens again, catching the light as it faces the camera.
void AddFlake(gl::QuadBatch& batch, const ParticleSystem& system, const ParticleSystem::Particle& p,
              Vector3 right, Vector3 up) {
    const float half = system.SizeAt(p) * 0.5f;
    const float turn = p.rotation * kDegrees;
    const float facing = std::fabs(std::cos(p.rotation * 1.7f * kDegrees));
    const Vector3 along = (right * std::cos(turn) + up * std::sin(turn)) * half;
    const Vector3 across = (up * std::cos(turn) - right * std::sin(turn)) *
                           (half * kFlakeWidth * (0.15f + 0.85f * facing));
    const Vector3 corners[4] = {p.position - along - across, p.position + along - across,
                                p.position + along + across, p.position - along + across};
    Color c = system.ColorAt(p);
    const float shade = 0.7f + 0.3f * facing;
    c = {c.r * shade, c.g * shade, c.b * shade, c.a};
    batch.AddQuad(corners, 0, 0, 1, 1, c, gl::Fill::Plain);
}

}  // namespace

void AddParticleQuads(gl::QuadBatch& batch, Vector3 right, Vector3 up) {
    for (const ParticleSystem* system : Enabled<ParticleSystem>::list()) {
        if (!system->alive() || !system->enabled() || !system->gameObject()->activeInHierarchy()) {
            continue;
        }
        for (const ParticleSystem::Particle& p : system->particles()) {
            if (p.age >= p.lifetime) continue;
            if (system->look == ParticleLook::Flake) {
                AddFlake(batch, *system, p, right, up);
            } else {
                AddSoft(batch, *system, p, right, up);
            }
        }
    }
}

}  // namespace engine
