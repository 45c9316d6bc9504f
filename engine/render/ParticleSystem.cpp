#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    StartCycle();
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::StartCycle() {
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    // Room for the most there can be, taken once: later bursts reuse it.
    if (count > 0 && particles_.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0))) {
        particles_.reserve(static_cast<std::size_t>(maxParticles));
    }
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction on the upper half of the unit sphere.
        const float angle = random_.Range(0.0f, 6.2831853f);
        const float up = random_.Range(0.2f, 1.0f);
        const float side = std::sqrt(1 - up * up);
        const Vector3 dir{side * std::cos(angle), up, side * std::sin(angle)};
        particles_.push_back({origin, dir * startSpeed, 0, startLifetime});
    }
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    cycleTime_ += dt;
    emitDebt_ += ratePerSecond * dt;
    const int stream = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(stream);
    Emit(stream);
    if (cycleTime_ >= duration) {
        if (loop) {
            StartCycle();
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
