// Emits short-lived particles from its object: round dots, or a sprite when one is set. Particles
// live in world space (moving the emitter does not drag the ones already out), move on game time
// under gravity, and blend from the start to the end colour and size over their life. The emitter
// asks for frames only while it emits or a particle lives, so a still screen stays still.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/Drawable.h"
#include "engine/Math.h"

class Sprite;

class ParticleEmitter : public Drawable {
public:
    float rate = 20.f;                     // particles per second while playing
    int burst = 0;                         // particles emitted at once by Play
    float duration = 0.f;                  // seconds of emission per Play; 0 emits until Stop
    float lifetime = 1.f;                  // seconds
    float speedMin = 1.f, speedMax = 2.f;  // world units per second
    float direction = 90.f;                // degrees, 0 = right, 90 = up
    float spread = 30.f;                   // degrees either side of direction
    Vec2 gravity{0, -5.f};                 // world units per second squared
    Color startColor = Color::White(), endColor{1, 1, 1, 0};
    float startSize = 0.2f, endSize = 0.05f;  // world units (diameter)
    std::shared_ptr<Sprite> sprite;           // null: round dots
    std::size_t maxParticles = 500;
    bool playOnStart = false;

    // Starts emitting (and emits the burst).
    void Play();
    // Stops emitting; particles already out live their life.
    void Stop();
    // Stops and removes every particle.
    void Clear();
    bool IsEmitting() const { return m_emitting; }
    // Emitting, or a particle still lives.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    std::size_t ParticleCount() const { return m_particles.size(); }
    void Seed(std::uint32_t seed) { m_random.seed(seed); }

    void Start() override;
    void Update() override;
    void Draw(Renderer& renderer) override;
    bool WorldBounds(Rect& out) const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0;
    };
    void Emit(int count);

    std::vector<Particle> m_particles;
    std::minstd_rand m_random{12345u};
    float m_carry = 0;    // fractional particles owed by the rate
    float m_emitted = 0;  // seconds since Play
    bool m_emitting = false;
};
