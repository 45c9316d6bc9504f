#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderLists.h"

namespace engine {

// Where particles start and which way they fly, in the object's own axes.
enum class EmitShape {
    Hemisphere,  // outwards over the half sphere around the axis
    Sphere,      // outwards in every direction
    Cone,        // within coneAngle of the axis
};

// How each particle is drawn: a soft round dot facing the camera (sparks, smoke, droplets), or a
// flat paper flake that turns about its own axes as it spins (confetti).
enum class ParticleLook {
    Soft,
    Flake,
};

// A CPU particle effect: a burst and/or a steady stream of particles that fly out from the
// object, slow down by drag, fall under their own gravity, grow or shrink, spin and fade over
// their lifetime. Particles live in world space once emitted. Their storage is taken once, for
// maxParticles, so playing never allocates. It keeps its particles whether or not anything draws
// them.
class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1;      // its starting size; sizeAt() gives the size now
        float rotation = 0;  // degrees about the view axis, for drawing
        float spin = 0;      // degrees per second
        Color color = Color::white();
    };

    // Set by the scene.
    float duration = 1;
    bool loop = false;
    // Plays whenever its object becomes active, so switching an effect's object off and on
    // replays it.
    bool playOnAwake = false;
    int burstCount = 20;      // particles at the start of each cycle
    float ratePerSecond = 0;  // particles per second while emitting
    float startLifetime = 1;
    float startSpeed = 5;
    // Each particle's speed, size and lifetime vary by up to this share either way.
    float jitter = 0;
    float gravity = 9.81f;
    float drag = 0;  // share of the velocity lost per second, roughly
    int maxParticles = 200;
    Color startColor = Color::white();
    // When set, each particle takes one of these instead of startColor.
    std::vector<Color> palette;
    float startSize = 0.3f;
    // The size at the end of a particle's life, as a multiple of its start size.
    float endSizeScale = 1;
    float maxSpin = 0;  // degrees per second, either way
    bool fadeOut = true;
    ParticleLook look = ParticleLook::Soft;
    EmitShape shape = EmitShape::Hemisphere;
    Vector3 axis = Vector3::up();  // local
    float coneAngle = 25;          // degrees, for EmitShape::Cone
    float shapeRadius = 0;         // particles start this far out from the centre at most

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // How a particle looks now, for drawing.
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Emit(int count);
    void StartCycle();
    Vector3 Direction();
    float Vary(float value);

    // Its own generator: how an effect looks must not shift the game's random sequence.
    RandomGenerator random_{0x5eed};
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
