/*
 * Implements the scene tree: ownership, lookup, activity and transforms. Each parent owns its
 * children through unique_ptr, and edits to the tree or to what is shown report to the world
 * through StructureChanged. Transform setters only mark cached matrices dirty down the subtree;
 * LocalToWorld rebuilds them on demand from the parents down. The shown flag is likewise cached
 * per object and pushed downwards by UpdateShown.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Drawable.h"
#include "engine/World.h"

namespace {

// Scales first, then turns, then moves. With 90 degrees and scale (2, 1), local (1, 0) lands at
// (0, 2) plus pos. Only the z angle takes part, and scale.z is ignored.
Affine Compose(Vec3 pos, float rotZDegrees, Vec3 scale) {
    const float r = rotZDegrees * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
}

}  // namespace

// The right-hand transform applies first, so parent * local takes a local point through local and
// then parent. The z offsets simply add.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty,
            o.tz + tz};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale flattens the plane and has no inverse; undoing only the translation avoids
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty, -tz};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
}

// After a turn any corner may be the outermost, so all four are transformed and their extremes
// taken.
Rect Affine::Bounds(const Rect& local) const {
    const Vec3 c[4] = {Apply({local.x, local.y, 0}), Apply({local.x + local.w, local.y, 0}),
                       Apply({local.x, local.y + local.h, 0}),
                       Apply({local.x + local.w, local.y + local.h, 0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

GameObject::GameObject(std::string name_, World* world) : name(std::move(name_)), m_world(world) {}

GameObject::~GameObject() {
    // Children first, then components in reverse order of adding.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

// With no parent given, the object goes under the scene root of the current world. It takes over
// the parent's shown flag directly, since it starts active and has no components to notify yet.
// The parent owns it; the returned pointer does not.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World* world = parent ? parent->m_world : World::Current();
    if (!parent) parent = world->SceneRoot();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), world));
    GameObject* raw = owned.get();
    raw->m_parent = parent;
    raw->m_shown = parent->m_shown;
    parent->m_children.push_back(std::move(owned));
    world->StructureChanged();
    return raw;
}

// The back pointer and ownership are set before any callback, so Attached and Awake can already
// use the object. Awake runs even on a hidden object, while OnEnable waits until the behaviour is
// active and enabled.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_drawable = dynamic_cast<Drawable*>(c) != nullptr;
    m_components.push_back(std::move(component));
    m_world->StructureChanged();
    c->Attached();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        m_world->Register(b);
        b->Awake();
        // Awake may have destroyed or disabled the behaviour, so its state is read afresh here.
        if (b->Alive() && b->isActiveAndEnabled()) {
            b->m_enableNotified = true;
            m_world->UpdaterChanged(b);
            b->OnEnable();
        }
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent) newParent = m_world->SceneRoot();
    // Moving under itself or a descendant would close a loop in the tree, and the upward walks
    // would never end.
    if (newParent == m_parent || newParent == this || newParent->IsChildOf(this)) return;
    // The world pose must be read before the move, because it depends on the old parent chain.
    const Vec3 worldPos = position();
    const float worldRot = rotationZ();
    const Vec3 worldScale = lossyScale();

    auto& siblings = m_parent->m_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is taken out of the slot first; erasing a slot that still held the object would
    // destroy it.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = newParent;
    newParent->m_children.push_back(std::move(self));
    m_world->StructureChanged();

    if (worldPositionStays) {
        const Vec3 ps = newParent->lossyScale();
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 becomes
        // local 0.5. A zero parent scale yields 0 rather than a division by zero. The local z
        // scale is left alone.
        m_localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                        m_localScale.z};
        m_localEuler.z = worldRot - newParent->rotationZ();
        InvalidateTransform();
        SetPosition(worldPos);
    } else {
        // The local values stay, but the cached world matrices of the whole subtree still reflect
        // the old parent.
        InvalidateTransform();
    }
    UpdateShown(newParent->m_shown);
}

int GameObject::SiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    const int from = SiblingIndex();
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    // Clamped after removal, so index is the final position and any large value means last. With
    // three children, moving the first to 2 leaves two others and inserts at the end.
    const int to = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + to, std::move(self));
    m_world->StructureChanged();
}

// Takes one name per step and follows the first living child that matches, without trying later
// siblings of the same name if the rest of the path fails. An empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->m_children)
            if (ch->Alive() && ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

// Searches an earlier child's whole subtree before looking at the next sibling, so a deep match
// there wins over a shallow one further on. Destroyed children are skipped with everything below
// them.
GameObject* GameObject::FindDeep(std::string_view childName) const {
    for (auto& ch : m_children) {
        if (!ch->Alive()) continue;
        if (ch->name == childName) return ch.get();
        if (auto* hit = ch->FindDeep(childName)) return hit;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    // The scene root's own name is left out of paths.
    if (!m_parent || !m_parent->m_parent) return name;  // a top-level object
    return m_parent->Path() + "/" + name;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    // Only the object's own flag changed; whether it shows still depends on the parent.
    UpdateShown(m_parent ? m_parent->m_shown : true);
}

void GameObject::UpdateShown(bool parentShown) {
    const bool shown = parentShown && m_active;
    // Children depend on this object only through its shown flag, so if that is unchanged nothing
    // below can change either. Setting a child active under a hidden parent therefore notifies
    // nobody.
    if (shown == m_shown) return;
    m_shown = shown;
    m_world->StructureChanged();
    // By index: a handler may add components or children while this runs.
    for (std::size_t i = 0; i < m_components.size(); ++i)  // NOLINT(modernize-loop-convert)
        if (m_components[i]->Alive()) m_components[i]->ShownChanged(shown);
    for (std::size_t i = 0; i < m_children.size(); ++i)  // NOLINT(modernize-loop-convert)
        m_children[i]->UpdateShown(shown);
}

void GameObject::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    InvalidateTransform();
}
void GameObject::SetLocalEulerAngles(Vec3 e) {
    m_localEuler = e;
    InvalidateTransform();
}
void GameObject::SetLocalScale(Vec3 s) {
    m_localScale = s;
    InvalidateTransform();
}

// Every cached matrix below includes this object's transform, so the whole subtree is marked and
// its versions counted up.
void GameObject::InvalidateTransform() {
    ++m_transformVersion;
    if (m_worldDirty) {
        // Children may still hold clean caches from before; walk them anyway.
    }
    m_worldDirty = true;
    for (auto& ch : m_children) ch->InvalidateTransform();
}

// Recurses upwards only as far as the first clean ancestor, and leaves each matrix on the way
// cached. The reference points at that cache, so a later rebuild changes what it shows.
const Affine& GameObject::LocalToWorld() const {
    if (m_worldDirty) {
        const Affine local = Compose(m_localPosition, m_localEuler.z, m_localScale);
        m_world2 = m_parent ? m_parent->LocalToWorld() * local : local;
        m_worldDirty = false;
    }
    return m_world2;
}

Vec3 GameObject::position() const {
    const Affine& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void GameObject::SetPosition(Vec3 world) {
    if (!m_parent) {
        SetLocalPosition(world);
        return;
    }
    // The parent's inverse turns the world point into the parent's space, where the local position
    // is kept.
    SetLocalPosition(m_parent->LocalToWorld().Inverse().Apply(world));
}

float GameObject::rotationZ() const {
    float r = m_localEuler.z;
    for (const GameObject* p = m_parent; p; p = p->m_parent) r += p->m_localEuler.z;
    return r;
}

void GameObject::SetRotationZ(float degrees) {
    const float parentRot = m_parent ? m_parent->rotationZ() : 0.f;
    // Local angles add up along the chain: a world angle of 90 under a parent at 30 is stored as
    // 60.
    SetLocalEulerAngles({m_localEuler.x, m_localEuler.y, degrees - parentRot});
}

// Multiplies local scales axis by axis up to the root; rotations play no part.
Vec3 GameObject::lossyScale() const {
    Vec3 s = m_localScale;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        s = {s.x * p->m_localScale.x, s.y * p->m_localScale.y, s.z * p->m_localScale.z};
    return s;
}
