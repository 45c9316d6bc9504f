/*
 * Simulates the particles on the CPU. Update ages, moves and drops them, then turns elapsed time
 * into whole new particles through emitDebt_, while Play and looping both restart through
 * StartCycle, which fires the burst. Emit is where particles are created, and SizeAt and ColorAt
 * derive their look from age without changing them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A unit vector at polar angle acos(cosTheta) around +y.
Vector3 AroundUp(float cosTheta, float azimuth) {
    // Rounding can push 1 - cos² just below 0, and the square root would then be NaN.
    const float side = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    return {side * std::cos(azimuth), cosTheta, side * std::sin(azimuth)};
}

// The rotation that takes +y onto axis.
Quaternion FromUp(Vector3 axis) {
    const Vector3 to = axis.sqrMagnitude() > 0 ? axis.normalized() : Vector3::up();
    const float d = Vector3::Dot(Vector3::up(), to);
    if (d > 0.99999f) return Quaternion::identity();
    // Straight down, the cross product and 1 + d both vanish, leaving nothing to normalise, so a
    // half turn is given outright.
    if (d < -0.99999f) return Quaternion::AngleAxis(180, Vector3::right());
    const Vector3 c = Vector3::Cross(Vector3::up(), to);
    // Cross product and 1 + dot, normalised, give the half-angle rotation without trigonometry:
    // for axis +x, (0, 0, -1, 1) becomes 90 degrees about -z.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

}  // namespace

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    Enabled<ParticleSystem>::Add(this);
    if (!playOnAwake) return;
    // Particles left from before the object was switched off would otherwise reappear in the
    // replay.
    Clear();
    Play();
}

void ParticleSystem::OnDisable() {
    Enabled<ParticleSystem>::Remove(this);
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

float ParticleSystem::Vary(float value) {
    // A jitter of 0.2 scales by 0.8 to 1.2.
    return jitter > 0 ? value * (1 + random_.Range(-jitter, jitter)) : value;
}

// Drawing the cosine evenly, not the angle, spreads directions evenly over the sphere's surface. A
// 25 degree cone draws from about 0.906 to 1.
Vector3 ParticleSystem::Direction() {
    const float azimuth = random_.Range(0.0f, kTwoPi);
    float cosTheta = 1;
    switch (shape) {
        case EmitShape::Hemisphere:
            cosTheta = random_.Range(0.2f, 1.0f);
            break;
        case EmitShape::Sphere:
            cosTheta = random_.Range(-1.0f, 1.0f);
            break;
        case EmitShape::Cone:
            cosTheta = random_.Range(std::cos(coneAngle * std::numbers::pi_v<float> / 180), 1.0f);
            break;
    }
    return transform()->rotation() * (FromUp(axis) * AroundUp(cosTheta, azimuth));
}

void ParticleSystem::Emit(int count) {
    // Room for the most there can be, taken once: later bursts reuse it.
    if (count > 0 && particles_.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0))) {
        particles_.reserve(static_cast<std::size_t>(maxParticles));
    }
    const Vector3 origin = transform()->position();
    // At the cap the rest of the request is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const Vector3 dir = Direction();
        p.position = origin + dir * (shapeRadius * random_.value());
        p.velocity = dir * Vary(startSpeed);
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(Vary(startLifetime), 1e-3f);
        p.size = Vary(startSize);
        p.rotation = random_.Range(0.0f, 360.0f);
        p.spin = maxSpin > 0 ? random_.Range(-maxSpin, maxSpin) : 0;
        p.color = palette.empty() ? startColor
                                  : palette[static_cast<std::size_t>(
                                        random_.Range(0, static_cast<int>(palette.size())))];
        particles_.push_back(p);
    }
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (endSizeScale - 1) * t);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    Color c = p.color;
    if (fadeOut) c.a *= 1 - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    // Dividing keeps the factor between 0 and 1 however long the frame: drag 2 over 0.5 s halves
    // the velocity, and a longer frame can't reverse it.
    const float keep = 1 / (1 + drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity *= keep;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing the dead first frees their places under maxParticles for this frame's emission.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    cycleTime_ += dt;
    // The fraction carries over: at 30 per second and 0.02 s frames the debt is 0.6, then 1.2,
    // which emits one and keeps 0.2.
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
