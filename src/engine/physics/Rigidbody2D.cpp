/*
 * Queues a body's commands for the physics step: setters store the value, most also mark a bit in
 * m_dirty, and then they poke the system. The body registers when attached in a world that has the
 * system and unregisters on destruction. m_physics is not assigned here, so its uses check for
 * null.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

Rigidbody2D::~Rigidbody2D() {
    // Only when the system outlived teardown, e.g. a body on a root object.
    if (m_physics) m_physics->Unregister(*this);
}

void Rigidbody2D::Attached() {
    if (World* world = go().world())
        if (auto* physics = world->System<Physics2D>()) physics->Register(*this);
}

void Rigidbody2D::Destroying() {
    if (m_physics) m_physics->Unregister(*this);
}

void Rigidbody2D::Poke() {
    if (m_physics) m_physics->Poke();
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (type == m_type) return;
    m_type = type;
    m_dirty |= kType;
    // The zeroed velocities are marked so the stop is passed on, while a pending impulse is
    // dropped along with its bit.
    if (type != BodyType::Dynamic) {
        m_velocity = {};
        m_angularVelocity = 0;
        m_impulse = {};
        m_dirty |= kVelocity | kAngular;
        m_dirty &= ~static_cast<unsigned>(kImpulse);
    }
    Poke();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    m_dirty |= kGravity;
    Poke();
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    m_dirty |= kVelocity;
    Poke();
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    m_dirty |= kAngular;
    Poke();
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (m_type != BodyType::Dynamic) return;
    m_impulse = m_impulse + impulse;
    m_dirty |= kImpulse;
    Poke();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == m_simulated) return;
    m_simulated = simulated;
    // Overlaps end at once here, without waiting for a step.
    if (!simulated && m_physics) m_physics->EndOverlaps(*this);
    Poke();
}
