/*
 * Simulates and draws a pool of particles held in world space. Play resets the emission timers and
 * releases the burst; Update then ages and moves particles, drops expired ones and emits new ones.
 * Draw derives colour and size from age alone. Each change of state renews the request for frames.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

void ParticleEmitter::Play() {
    m_emitting = true;
    m_emitted = 0;
    m_carry = 0;
    Emit(burst);
    RequestFrames(true);
}

void ParticleEmitter::Stop() {
    m_emitting = false;
    // Particles still out need further updates to finish their life.
    RequestFrames(IsAlive());
}

void ParticleEmitter::Clear() {
    m_emitting = false;
    m_particles.clear();
    RequestFrames(false);
}

void ParticleEmitter::Start() {
    if (playOnStart) Play();
}

void ParticleEmitter::Emit(int count) {
    GameObject* go = gameObject();
    if (!go || count <= 0) return;
    const Vec2 origin = go->position().xy();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // At the limit the rest of the batch is dropped, not postponed.
    for (int i = 0; i < count && m_particles.size() < maxParticles; ++i) {
        // Maps a random 0..1 to -1..1, so direction 90 with spread 30 gives angles from 60 to 120
        // degrees.
        const float angle = (direction + (unit(m_random) * 2 - 1) * spread) * kPi / 180.f;
        const float speed = speedMin + (speedMax - speedMin) * unit(m_random);
        m_particles.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
    }
}

void ParticleEmitter::Update() {
    const float dt = GameClock::deltaTime();
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes first, so the move below already uses this frame's gravity.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(m_particles, [this](const Particle& p) { return p.age >= lifetime; });
    if (m_emitting) {
        float span = dt;
        // Cuts the last frame at the end of the duration: with 1 s in all, 0.95 s gone and dt 0.1,
        // only 0.05 s emits.
        if (duration > 0 && m_emitted + dt > duration) span = std::max(0.f, duration - m_emitted);
        m_emitted += dt;
        // Keeps fractions between frames: rate 20 over 0.016 s owes 0.32, so the fourth frame
        // reaches 1.28, emits one and keeps 0.28.
        m_carry += rate * span;
        const int n = static_cast<int>(m_carry);
        m_carry -= static_cast<float>(n);
        Emit(n);
        if (duration > 0 && m_emitted >= duration) m_emitting = false;
    }
    // Particles frozen by a paused game need no frames until it resumes.
    RequestFrames(IsAlive() && GameClock::timeScale() > 0);
}

void ParticleEmitter::Draw(Renderer& renderer) {
    // Avoids dividing by zero when lifetime is 0.
    const float life = lifetime > 0 ? lifetime : 1.f;
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / life, 0.f, 1.f);
        const Color c = Lerp(startColor, endColor, t);
        const float size = Lerp(startSize, endSize, t);
        if (c.a <= 0.f || size <= 0.f) continue;
        Affine at;
        at.tx = p.position.x;
        at.ty = p.position.y;
        if (sprite) {
            SpriteDraw d;
            d.sprite = sprite.get();
            d.transform = at;
            d.size = {size, size};
            d.tint = c;
            renderer.DrawSprite(d);
        } else {
            // A corner radius of half the side makes the square a round dot.
            renderer.FillRoundedRect(at, {-size / 2, -size / 2, size, size}, size / 2, c);
        }
    }
}

bool ParticleEmitter::WorldBounds(Rect& out) const {
    if (m_particles.empty()) return false;
    float x0 = m_particles[0].position.x, x1 = x0, y0 = m_particles[0].position.y, y1 = y0;
    for (const Particle& p : m_particles) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    // Positions are centres, so the box grows by half the largest size a particle can have.
    const float pad = std::max(startSize, endSize) / 2;
    out = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return true;
}
