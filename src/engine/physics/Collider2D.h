// A 2D collision shape on an object: a box, a circle or a polygon, in the object's local space
// (offset and size are scaled by the object's lossy scale, then turned by its z rotation).
// A trigger senses overlaps without pushing anything; a solid collider collides through the
// physics system. Without a Rigidbody2D on the same object the collider stands still wherever
// its object's transform puts it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Physics2D;
class Rigidbody2D;

class Collider2D final : public Component {
public:
    enum class Shape { Box, Circle, Polygon };

    // A unit box centred on the object.
    Collider2D();
    ~Collider2D() override;

    Shape shape() const { return m_shape; }
    void SetBox(Vec2 size, Vec2 offset = {});
    void SetCircle(float radius, Vec2 offset = {});
    // A simple polygon in local space, either winding. Concave outlines are cut into triangles
    // for the physics; the point test below uses the outline itself.
    void SetPolygon(std::vector<Vec2> points, Vec2 offset = {});
    Vec2 size() const { return m_size; }
    Vec2 offset() const { return m_offset; }
    float radius() const { return m_radius; }
    const std::vector<Vec2>& points() const { return m_points; }

    bool isTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);

    // A disabled collider neither collides nor senses; disabling it ends its overlaps at once.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Material for solid contacts. Density is mass per square world unit.
    float density() const { return m_density; }
    void SetDensity(float density);
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    // Whether a world point lies inside the shape as it stands now (edges count as inside).
    // Pure geometry: it does not look at the enabled flag or whether the object is shown.
    bool OverlapPoint(Vec2 world) const;

    // The Rigidbody2D on the same object, if any.
    Rigidbody2D* attachedRigidbody() const;

private:
    friend class Physics2D;
    void Attached() override;
    void ShownChanged(bool shown) override;
    void Destroying() override;
    void ShapeChanged() { ++m_version; }

    Shape m_shape = Shape::Box;
    Vec2 m_size{1, 1};
    Vec2 m_offset{};
    float m_radius = 0.5f;
    std::vector<Vec2> m_points;
    bool m_trigger = false;
    bool m_enabled = true;
    float m_density = 1.f;
    float m_friction = 0.4f;
    float m_bounciness = 0.f;

    // Kept by the physics system: which system holds this collider, a stable id for pairing
    // and a counter it compares to know when to rebuild the body's fixtures.
    Physics2D* m_physics = nullptr;
    std::uint32_t m_id;
    std::uint32_t m_version = 0;
};
