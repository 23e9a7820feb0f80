/*
 * Keeps a collider's shape and material, answers point tests and ties the collider to the physics
 * system. The shape and material setters store values and raise a version; Physics2D compares it
 * before stepping and rebuilds the fixtures then, so Box2D doesn't see a change at once. Hiding,
 * disabling and destroying act immediately through m_physics, which is null until Physics2D takes
 * the collider in. OverlapPoint uses the transform and stored shape alone, so it works without a
 * physics system.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Counts from 1. Physics2D packs two ids into one pair key, so two live colliders must not share
// one.
std::uint32_t NextColliderId() {
    static std::uint32_t next = 0;
    return ++next;
}

// Crossing-number test, so concave outlines answer as drawn. Points on an edge count as inside,
// matching the box and circle tests.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
    const std::size_t n = poly.size();
    if (n < 3) return false;
    constexpr float kEdge = 1e-5f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        const Vec2 ab = b - a, ap = p - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        const float cross = ab.x * ap.y - ab.y * ap.x;
        const float along = ab.x * ap.x + ab.y * ap.y;
        if (std::fabs(cross) <= kEdge * std::sqrt(len2) && along >= 0 && along <= len2) return true;
        // The strict test on both ends counts a vertex level with p for one of its two edges: with
        // p.y = 1, the edge from y 0 to 1 is skipped and the one from 1 to 2 counts. It also rules
        // out level edges, so the division never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}  // namespace

Collider2D::Collider2D() : m_id(NextColliderId()) {}

Collider2D::~Collider2D() {
    // Only when the system outlived teardown, e.g. a collider on a root object.
    if (m_physics) m_physics->Unregister(*this);
}

void Collider2D::Attached() {
    // With no Physics2D added yet, m_physics stays null and the system adopts the collider in its
    // first pass.
    if (World* world = go().world())
        if (auto* physics = world->System<Physics2D>()) physics->Register(*this);
}

void Collider2D::ShownChanged(bool shown) {
    if (!shown && m_physics) m_physics->EndOverlaps(*this);
}

void Collider2D::Destroying() {
    if (m_physics) m_physics->Unregister(*this);
}

void Collider2D::SetBox(Vec2 size, Vec2 offset) {
    m_shape = Shape::Box;
    m_size = size;
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetCircle(float radius, Vec2 offset) {
    m_shape = Shape::Circle;
    m_radius = radius;
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetPolygon(std::vector<Vec2> points, Vec2 offset) {
    m_shape = Shape::Polygon;
    m_points = std::move(points);
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == m_trigger) return;
    m_trigger = trigger;
    ShapeChanged();
}

void Collider2D::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    // Set before the exit hooks run, so they see the collider disabled. The version needn't rise,
    // because the physics pass reads the flag itself.
    m_enabled = enabled;
    if (!enabled && m_physics) m_physics->EndOverlaps(*this);
}

void Collider2D::SetDensity(float density) {
    m_density = std::max(0.f, density);
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    m_friction = std::max(0.f, friction);
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    m_bounciness = std::max(0.f, bounciness);
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    const GameObject* owner = gameObject();
    if (!owner) return false;
    // Into the object's frame (position and rotation only); the shape is scaled into that frame
    // the same way the physics body's fixtures are.
    const Vec3 pos = owner->position();
    const float rad = owner->rotationZ() * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 d = world - pos.xy();
    // Turns by the opposite angle: at 90 degrees, a point one unit above the object becomes local
    // (1, 0).
    const Vec2 local{cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
    const Vec3 s3 = owner->lossyScale();
    const Vec2 scale{s3.x, s3.y};
    const Vec2 centre{m_offset.x * scale.x, m_offset.y * scale.y};
    constexpr float kEdge = 1e-5f;

    switch (m_shape) {
        case Shape::Box: {
            const float hx = std::fabs(m_size.x * scale.x) / 2,
                        hy = std::fabs(m_size.y * scale.y) / 2;
            if (hx <= 0 || hy <= 0) return false;
            return std::fabs(local.x - centre.x) <= hx + kEdge &&
                   std::fabs(local.y - centre.y) <= hy + kEdge;
        }
        case Shape::Circle: {
            // The larger axis scale wins, so the circle stays round: radius 0.5 at scale (2, 1)
            // gives 1.
            const float r = m_radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (r <= 0) return false;
            return (local - centre).Length() <= r + kEdge;
        }
        case Shape::Polygon: {
            std::vector<Vec2> scaled;
            scaled.reserve(m_points.size());
            // A mirroring scale reverses the winding, which the crossing test ignores.
            for (Vec2 p : m_points)
                scaled.emplace_back(p.x * scale.x + centre.x, p.y * scale.y + centre.y);
            return InsidePolygon(scaled, local);
        }
    }
    return false;
}
