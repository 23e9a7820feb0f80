// The 2D physics system: one simulation per world, stepped with game time in fixed steps of
// 1/60 s (a time scale of 0 freezes every body), plus trigger areas.
//
// Each frame: bodies that are not dynamic (and dynamic ones the game has moved) are placed
// from their objects' transforms; the simulation steps; dynamic bodies write their position and
// rotation back; then every trigger is tested against every other enabled collider on a shown
// object, whatever their body kinds, and OnTriggerEnter / OnTriggerExit reach every active
// behaviour on both objects. Overlap is computed from the shapes themselves, not from the
// simulation's contacts, so an object dragged by its transform over an area standing still is
// seen. Hiding an object, disabling a collider or destroying either ends its overlaps at once
// with an exit notice (the side being destroyed hears nothing). A scene being torn down ends
// its overlaps silently; pairs between objects that survive the load carry on.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/Math.h"
#include "engine/World.h"

class Collider2D;
class Rigidbody2D;

class Physics2D final : public WorldSystem {
public:
    static constexpr float kStep = 1.f / 60.f;
    // A frame longer than this many steps runs slow rather than stalling further.
    static constexpr int kMaxStepsPerFrame = 8;

    Physics2D();
    ~Physics2D() override;

    void Input(World& world) override;
    void Physics(World& world, float dt) override;
    // Any dynamic body still moving (and time running).
    bool Live() const override;
    void SceneUnloading(World& world) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Bodies in the simulation, and trigger overlaps now current (for diagnostics).
    std::size_t BodyCount() const;
    std::size_t OverlapCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void EndOverlaps(Collider2D& collider);
    void EndOverlaps(Rigidbody2D& body);
    void Poke() { m_poked = true; }

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_poked = false;
};
