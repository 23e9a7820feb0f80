#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this a shape is a point or a line: it can neither collide nor overlap.
constexpr float kMinExtent = ConvexPieces::kMinExtent;

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Dynamic:
            return b2_dynamicBody;
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

struct Slot {
    Collider2D* collider;
    std::vector<b2Fixture*> fixtures;
    std::uint32_t builtVersion = 0;
    bool built = false;
};

// Everything the system keeps for one object: its body, its rigidbody (if any) and colliders.
struct Entry {
    GameObject* go;
    Rigidbody2D* rb = nullptr;
    std::vector<Slot> colliders;
    b2Body* body = nullptr;
    std::uint64_t version = 0;  // the object's transform version the body was last synced with
    Vec2 scale{1, 1};           // the lossy scale the fixtures were built for
    std::size_t index = 0;      // in Impl::entries
    bool idle = false;          // not simulated at the last pass (hidden, or told not to be)
};

struct Pair {
    std::uint64_t key;
    Ref<Collider2D> a, b;
    bool entered = false;  // the enter notice went out, so an exit is owed
};

struct Found {
    std::uint64_t key;
    Collider2D* a;
    Collider2D* b;
};

std::uint64_t PairKey(std::uint32_t x, std::uint32_t y) {
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

bool KeyHas(std::uint64_t key, std::uint32_t id) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
}

// Hooks reach every active behaviour on the object; a hook may change the object's components,
// so the list is taken first and each entry checked again before its call.
void Notify(Collider2D& self, Collider2D& other, bool enter) {
    GameObject* go = self.gameObject();
    if (!go || !go->shown()) return;
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
            targets.emplace_back(b);
    for (auto& ref : targets) {
        Behaviour* b = ref.Get();
        if (!b || !b->isActiveAndEnabled()) continue;
        if (enter) {
            b->OnTriggerEnter(other);
        } else {
            b->OnTriggerExit(other);
        }
    }
}

void NotifyBoth(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool enter) {
    Collider2D* ca = a.Get();
    Collider2D* cb = b.Get();
    if (!ca || !cb) return;
    Notify(*ca, *cb, enter);
    // The first side's hook may have destroyed the second; its memory lasts to the frame's end
    // and its behaviours are no longer active, so this call only reaches a living side.
    Notify(*cb, *ca, enter);
}

}  // namespace

struct Physics2D::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<std::unique_ptr<Entry>> entries;  // in registration order, so runs repeat
    std::unordered_map<const GameObject*, Entry*> byObject;
    std::vector<Pair> pairs;  // sorted by key
    std::vector<Slot*> triggers;
    std::vector<Found> found;
    float accumulator = 0;
    std::size_t awakeDynamic = 0;
    std::size_t awakeBodies = 0;  // dynamic or kinematic, after the last step
    // Something was added, removed, moved, changed or pushed since the last step. With this
    // unset and no body awake a step of Box2D would change nothing, so it is skipped: a pile at
    // rest then costs only our own bookkeeping.
    bool changed = true;
    bool adopted = false;
    bool quiet = false;
    // The world's structure version at the last pass (SyncBeforeStep).
    std::uint64_t syncedStructure = ~std::uint64_t{0};

    Entry& EntryFor(GameObject& go) {
        if (auto it = byObject.find(&go); it != byObject.end()) return *it->second;
        auto entry = std::make_unique<Entry>();
        entry->go = &go;
        entry->index = entries.size();
        Entry& ref = *entry;
        entries.push_back(std::move(entry));
        byObject.emplace(&go, &ref);
        return ref;
    }

    Entry* Find(const GameObject* go) {
        auto it = byObject.find(go);
        return it == byObject.end() ? nullptr : it->second;
    }

    // Box2D wakes the bodies touching one that is removed or disabled, but not those touching
    // one that is moved: a piece on a shelf that is taken away should fall, so they are woken.
    static void WakeTouching(b2Body& body) {
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
            edge->other->SetAwake(true);
    }

    void RemoveIfEmpty(Entry& e) {
        if (e.rb || !e.colliders.empty()) return;
        if (e.body) {
            world.DestroyBody(e.body);
            changed = true;
        }
        byObject.erase(e.go);
        const std::size_t i = e.index;
        if (i + 1 != entries.size()) {
            entries[i] = std::move(entries.back());
            entries[i]->index = i;
        }
        entries.pop_back();
    }

    void DestroyFixtures(Entry& e, Slot& s) {
        for (b2Fixture* f : s.fixtures) e.body->DestroyFixture(f);
        s.fixtures.clear();
        s.built = false;
        changed = true;
    }

    void BuildFixtures(Entry& e, Slot& s) {
        const Collider2D& c = *s.collider;
        s.built = true;
        s.builtVersion = c.m_version;
        changed = true;
        b2FixtureDef def;
        def.density = c.density();
        def.friction = c.friction();
        def.restitution = c.bounciness();
        def.isSensor = c.isTrigger();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(s.collider);
        auto add = [&](const b2Shape& shape) {
            def.shape = &shape;
            s.fixtures.push_back(e.body->CreateFixture(&def));
        };
        const Vec2 k = e.scale;
        const b2Vec2 centre(c.offset().x * k.x, c.offset().y * k.y);
        switch (c.shape()) {
            case Collider2D::Shape::Box: {
                const float hx = std::fabs(c.size().x * k.x) / 2,
                            hy = std::fabs(c.size().y * k.y) / 2;
                if (hx < kMinExtent || hy < kMinExtent) return;
                b2PolygonShape box;
                box.SetAsBox(hx, hy, centre, 0);
                add(box);
                return;
            }
            case Collider2D::Shape::Circle: {
                b2CircleShape circle;
                circle.m_p = centre;
                circle.m_radius = c.radius() * std::max(std::fabs(k.x), std::fabs(k.y));
                if (circle.m_radius < kMinExtent) return;
                add(circle);
                return;
            }
            case Collider2D::Shape::Polygon: {
                std::vector<b2Vec2> pts;
                pts.reserve(c.points().size());
                for (Vec2 p : c.points())
                    pts.emplace_back(p.x * k.x + centre.x, p.y * k.y + centre.y);
                for (auto& piece : ConvexPieces::Cut(std::move(pts))) {
                    if (!ConvexPieces::Usable(piece)) continue;
                    b2PolygonShape poly;
                    poly.Set(piece.data(), static_cast<int32>(piece.size()));
                    add(poly);
                }
                return;
            }
        }
    }

    void CreateBody(Entry& e, b2BodyType type) {
        const Vec3 pos = e.go->position();
        b2BodyDef def;
        def.type = type;
        def.position.Set(pos.x, pos.y);
        def.angle = e.go->rotationZ() * kDegToRad;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
        e.body = world.CreateBody(&def);
        changed = true;
        e.version = e.go->TransformVersion();
        const Vec3 s = e.go->lossyScale();
        e.scale = {s.x, s.y};
    }

    // Puts the body where the object's transform is; true when the scale changed as well.
    bool Place(Entry& e) {
        e.version = e.go->TransformVersion();
        const Vec3 pos = e.go->position();
        const float angle = e.go->rotationZ() * kDegToRad;
        const b2Vec2 p(pos.x, pos.y);
        if (b2DistanceSquared(p, e.body->GetPosition()) > 1e-12f ||
            std::fabs(angle - e.body->GetAngle()) > 1e-6f) {
            WakeTouching(*e.body);
            e.body->SetTransform(p, angle);
            if (e.body->GetType() == b2_dynamicBody) e.body->SetAwake(true);
            changed = true;
        }
        const Vec3 s3 = e.go->lossyScale();
        const Vec2 s{s3.x, s3.y};
        if (s == e.scale) return false;
        e.scale = s;
        return true;
    }

    void ApplyCommands(b2Body& body, Rigidbody2D& rb) {
        if (rb.m_dirty != 0) changed = true;
        if (rb.m_dirty & Rigidbody2D::kGravity) body.SetGravityScale(rb.m_gravityScale);
        if (rb.m_dirty & Rigidbody2D::kVelocity)
            body.SetLinearVelocity({rb.m_velocity.x, rb.m_velocity.y});
        if (rb.m_dirty & Rigidbody2D::kAngular)
            body.SetAngularVelocity(rb.m_angularVelocity * kDegToRad);
        if ((rb.m_dirty & Rigidbody2D::kImpulse) && body.GetType() == b2_dynamicBody)
            body.ApplyLinearImpulseToCenter({rb.m_impulse.x, rb.m_impulse.y}, true);
        rb.m_impulse = {};
        rb.m_dirty = 0;
    }

    // `unchanged`: nothing that could bring an idle body back (an object shown, a body
    // simulated again, a body or collider added) happened since the last pass, so the idle
    // ones (most of a scene's, on its hidden places and panels) are passed over unread.
    void SyncBeforeStep(bool unchanged) {
        triggers.clear();
        for (auto& owned : entries) {
            Entry& e = *owned;
            if (unchanged && e.idle) continue;
            Rigidbody2D* rb = e.rb;
            const bool simulate = e.go->shown() && (!rb || rb->simulated());
            e.idle = !simulate;
            const b2BodyType type = rb ? ToBox2D(rb->bodyType()) : b2_staticBody;
            if (!e.body) {
                if (!simulate) continue;
                CreateBody(e, type);
            }
            if (e.body->IsEnabled() != simulate) {
                e.body->SetEnabled(simulate);
                changed = true;
            }
            if (!simulate) continue;
            if (e.body->GetType() != type) {
                e.body->SetType(type);
                changed = true;
            }
            const bool rescaled = e.go->TransformVersion() != e.version && Place(e);
            for (Slot& s : e.colliders) {
                const Collider2D& c = *s.collider;
                if (s.built && (rescaled || s.builtVersion != c.m_version || !c.enabled()))
                    DestroyFixtures(e, s);
                if (!s.built && c.enabled()) BuildFixtures(e, s);
                if (c.isTrigger() && !s.fixtures.empty()) triggers.push_back(&s);
            }
            if (rb) ApplyCommands(*e.body, *rb);
        }
    }

    void SyncAfterStep(bool stepped) {
        awakeDynamic = 0;
        awakeBodies = 0;
        for (auto& owned : entries) {
            Entry& e = *owned;
            b2Body* body = e.body;
            if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
            const bool dynamic = body->GetType() == b2_dynamicBody;
            const bool awake = body->IsAwake();
            if (dynamic && awake) ++awakeDynamic;
            if (awake) ++awakeBodies;
            // A kinematic body only moves on its own when given a velocity; otherwise its
            // transform stays exactly as the game set it.
            const bool moved = stepped && awake &&
                               (dynamic || body->GetLinearVelocity().LengthSquared() > 0 ||
                                body->GetAngularVelocity() != 0);
            if (moved) {
                const b2Vec2 p = body->GetPosition();
                e.go->SetPosition({p.x, p.y, e.go->position().z});
                e.go->SetRotationZ(body->GetAngle() * kRadToDeg);
                e.version = e.go->TransformVersion();
            }
            if (Rigidbody2D* rb = e.rb) {
                const b2Vec2 v = body->GetLinearVelocity();
                rb->m_velocity = {v.x, v.y};
                rb->m_angularVelocity = body->GetAngularVelocity() * kRadToDeg;
                rb->m_awake = awake;
                rb->m_mass = body->GetMass();
            }
        }
    }

    void FindOverlaps() {
        found.clear();
        struct Query final : b2QueryCallback {
            Impl* self = nullptr;
            Collider2D* trigger = nullptr;
            b2Fixture* fixture = nullptr;
            bool ReportFixture(b2Fixture* other) override {
                // Box2D keeps user data as an integer.
                auto* c = reinterpret_cast<Collider2D*>(  // NOLINT(performance-no-int-to-ptr)
                    other->GetUserData().pointer);
                if (c == trigger || c->gameObject() == trigger->gameObject()) return true;
                if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                                  fixture->GetBody()->GetTransform(),
                                  other->GetBody()->GetTransform()))
                    self->found.push_back({PairKey(trigger->m_id, c->m_id), trigger, c});
                return true;
            }
        } query;
        query.self = this;
        for (Slot* s : triggers) {
            query.trigger = s->collider;
            for (b2Fixture* f : s->fixtures) {
                query.fixture = f;
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
                world.QueryAABB(&query, box);
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const Found& x, const Found& y) { return x.key < y.key; });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const Found& x, const Found& y) { return x.key == y.key; }),
                    found.end());
    }

    void UpdateTriggers() {
        FindOverlaps();
        std::vector<Pair> next;
        next.reserve(found.size());
        std::vector<Pair> exits;
        std::vector<std::uint64_t> enters;
        std::size_t i = 0, j = 0;
        while (i < pairs.size() || j < found.size()) {
            if (j == found.size() || (i < pairs.size() && pairs[i].key < found[j].key)) {
                if (pairs[i].entered) exits.push_back(std::move(pairs[i]));
                ++i;
            } else if (i == pairs.size() || found[j].key < pairs[i].key) {
                next.push_back({found[j].key, found[j].a, found[j].b, false});
                enters.push_back(found[j].key);
                ++j;
            } else {
                next.push_back(std::move(pairs[i]));
                ++i;
                ++j;
            }
        }
        pairs = std::move(next);

        // Hooks below may hide, disable or destroy colliders, which ends their pairs at once;
        // each enter is looked up again so none goes out for a pair already over.
        for (auto& p : exits) NotifyBoth(p.a, p.b, false);
        for (std::uint64_t key : enters) {
            auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                       [](const Pair& p, std::uint64_t k) { return p.key < k; });
            if (it == pairs.end() || it->key != key || it->entered) continue;
            it->entered = true;
            const Ref<Collider2D> a = it->a, b = it->b;
            NotifyBoth(a, b, true);
        }
    }

    void Adopt(World& w) {
        adopted = true;
        w.ForEachObject([&](GameObject& go) {
            for (auto& c : go.components()) {
                if (!c->Alive()) continue;
                if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && !col->m_physics) {
                    EntryFor(go).colliders.push_back({col, {}});
                } else if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->m_physics) {
                    Entry& e = EntryFor(go);
                    if (!e.rb) e.rb = rb;
                }
            }
        });
    }
};

Physics2D::Physics2D() : m_impl(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() {
    for (auto& e : m_impl->entries) {
        for (Slot& s : e->colliders) s.collider->m_physics = nullptr;
        if (e->rb) e->rb->m_physics = nullptr;
    }
}

void Physics2D::Physics(World& world, float dt) {
    Impl& m = *m_impl;
    m.quiet = false;
    if (!m.adopted) {
        m.Adopt(world);
        for (auto& e : m.entries) {
            for (Slot& s : e->colliders) s.collider->m_physics = this;
            if (e->rb) e->rb->m_physics = this;
        }
    }

    const std::uint64_t structure = world.StructureVersion();
    m.SyncBeforeStep(structure == m.syncedStructure && !m_poked);
    m.syncedStructure = structure;
    m_poked = false;

    const bool still = !m.changed && m.awakeBodies == 0;
    m.changed = false;
    m.accumulator += dt;
    int steps = 0;
    while (m.accumulator >= kStep - 1e-6f && steps < kMaxStepsPerFrame) {
        if (!still) m.world.Step(kStep, kVelocityIterations, kPositionIterations);
        m.accumulator -= kStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame && m.accumulator >= kStep) m.accumulator = 0;
    m.accumulator = std::max(m.accumulator, 0.f);

    m.SyncAfterStep(steps > 0 && !still);
    m.UpdateTriggers();
}

bool Physics2D::Live() const {
    return (m_impl->awakeDynamic > 0 || m_poked) && GameClock::timeScale() > 0;
}

void Physics2D::Input(World&) {
    m_impl->quiet = false;
}

void Physics2D::SceneUnloading(World& world) {
    // Hooks of a scene being torn down would run against managers already gone: its pairs end
    // without notices, and the teardown that follows sends none either.
    Impl& m = *m_impl;
    m.quiet = true;
    const GameObject* keep = world.PersistentRoot();
    auto survives = [&](const Ref<Collider2D>& c) { return c && c->gameObject()->IsChildOf(keep); };
    std::erase_if(m.pairs, [&](const Pair& p) { return !survives(p.a) || !survives(p.b); });
}

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = m_impl->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
    m_impl->world.SetGravity({gravity.x, gravity.y});
    m_impl->changed = true;
}

std::size_t Physics2D::BodyCount() const {
    return static_cast<std::size_t>(m_impl->world.GetBodyCount());
}

std::size_t Physics2D::OverlapCount() const {
    return m_impl->pairs.size();
}

void Physics2D::Register(Collider2D& collider) {
    if (collider.m_physics || !collider.gameObject()) return;
    m_impl->EntryFor(*collider.gameObject()).colliders.push_back({&collider, {}});
    collider.m_physics = this;
}

void Physics2D::Unregister(Collider2D& collider) {
    EndOverlaps(collider);
    // The exit hooks may have changed the object's physics already; look it up afresh.
    if (Entry* e = m_impl->Find(collider.gameObject())) {
        auto it = std::find_if(e->colliders.begin(), e->colliders.end(),
                               [&](const Slot& s) { return s.collider == &collider; });
        if (it != e->colliders.end()) {
            if (e->body) m_impl->DestroyFixtures(*e, *it);
            e->colliders.erase(it);
            m_impl->RemoveIfEmpty(*e);
        }
    }
    collider.m_physics = nullptr;
}

void Physics2D::Register(Rigidbody2D& body) {
    if (body.m_physics || !body.gameObject()) return;
    Entry& e = m_impl->EntryFor(*body.gameObject());
    if (e.rb) {
        Log::Warning("a second Rigidbody2D on " + body.gameObject()->name + " is ignored");
        return;
    }
    e.rb = &body;
    body.m_physics = this;
    m_poked = true;
}

void Physics2D::Unregister(Rigidbody2D& body) {
    if (Entry* e = m_impl->Find(body.gameObject()); e && e->rb == &body) {
        e->rb = nullptr;
        m_impl->RemoveIfEmpty(*e);
    }
    body.m_physics = nullptr;
}

void Physics2D::EndOverlaps(Collider2D& collider) {
    Impl& m = *m_impl;
    if (m.pairs.empty()) return;
    std::vector<Pair> ended;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m.pairs.size(); ++i) {
        if (!KeyHas(m.pairs[i].key, collider.m_id)) {
            if (kept != i) m.pairs[kept] = std::move(m.pairs[i]);
            ++kept;
        } else if (m.pairs[i].entered) {
            ended.push_back(std::move(m.pairs[i]));
        }
    }
    m.pairs.resize(kept);
    if (m.quiet) return;
    for (auto& p : ended) NotifyBoth(p.a, p.b, false);
}

void Physics2D::EndOverlaps(Rigidbody2D& body) {
    Entry* e = m_impl->Find(body.gameObject());
    if (!e) return;
    // Exit hooks may change this object's colliders; work from handles taken first.
    std::vector<Ref<Collider2D>> colliders;
    for (const Slot& s : e->colliders) colliders.emplace_back(s.collider);
    for (auto& c : colliders)
        if (Collider2D* live = c.Get()) EndOverlaps(*live);
}
