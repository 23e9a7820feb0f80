// Makes its object a physics body. A dynamic body falls and is pushed by solid contacts, and
// its object's position and rotation follow the simulation; a kinematic or static body goes
// wherever its object's transform is put. Commands (velocity, impulse, type changes) take effect
// at the next physics step; the values read back are those of the last step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Physics2D;

class Rigidbody2D final : public Component {
public:
    enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };

    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : m_type(type) {}
    ~Rigidbody2D() override;

    // Switching to kinematic or static stops the body: it stays where its transform puts it
    // until it is given a velocity.
    BodyType bodyType() const { return m_type; }
    void SetBodyType(BodyType type);

    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    // World units per second.
    Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(float degreesPerSecond);

    // An instant push at the centre of mass (mass x velocity change); impulses given between two
    // steps add up. Ignored by kinematic and static bodies, as in the simulation.
    void AddImpulse(Vec2 impulse);

    // A body that is not simulated neither moves nor collides nor senses.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    // Whether the body was moving at the last step (a resting body falls asleep).
    bool IsAwake() const { return m_awake; }
    // Mass from the densities of the object's colliders, as of the last step.
    float mass() const { return m_mass; }

private:
    friend class Physics2D;
    void Attached() override;
    void Destroying() override;
    void Poke();

    enum Dirty : unsigned {
        kType = 1,
        kGravity = 2,
        kVelocity = 4,
        kAngular = 8,
        kImpulse = 16,
    };

    BodyType m_type;
    float m_gravityScale = 1.f;
    Vec2 m_velocity{};
    float m_angularVelocity = 0;
    Vec2 m_impulse{};
    bool m_simulated = true;
    bool m_awake = false;
    float m_mass = 0;
    unsigned m_dirty = kType | kGravity;
    Physics2D* m_physics = nullptr;
};
