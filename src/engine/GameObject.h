// A scene object: a name, a tag, an own active flag, a parent and ordered children, a transform
// and its components. "Shown" means active in the hierarchy (itself and every parent active).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class World;

// A 2D affine transform with a z offset: world = parent * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    // The axis-aligned world rectangle around a local one (turned and scaled with it).
    Rect Bounds(const Rect& local) const;
};

class GameObject final : public Object {
public:
    std::string name;
    std::string tag;

    // Creates an object under `parent` (or at the scene root) in the current world.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    // --- hierarchy ---
    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    std::size_t childCount() const { return m_children.size(); }
    GameObject* child(std::size_t i) const {
        return i < m_children.size() ? m_children[i].get() : nullptr;
    }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    // A direct child by name, or a path of names ("Tab/Toggle"). Inactive children are found.
    GameObject* Find(std::string_view path) const;
    // Depth-first search of the subtree (not this object) by name.
    GameObject* FindDeep(std::string_view name) const;
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;
    World* world() const { return m_world; }

    // --- activity ---
    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_shown; }
    bool shown() const { return m_shown; }
    void SetActive(bool active);

    // --- transform ---
    Vec3 localPosition() const { return m_localPosition; }
    Vec3 localEulerAngles() const { return m_localEuler; }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalEulerAngles(Vec3 e);
    void SetLocalScale(Vec3 s);
    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    float rotationZ() const;           // world rotation about z, degrees
    void SetRotationZ(float degrees);  // world
    Vec3 lossyScale() const;
    const Affine& LocalToWorld() const;
    // Counts every transform change below the root, so caches can tell when to recompute.
    std::uint64_t TransformVersion() const { return m_transformVersion; }

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_shown) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : m_children)
            if (ch->Alive())
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_shown) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) out.push_back(t);
        for (auto& ch : m_children)
            if (ch->Alive()) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    explicit GameObject(std::string name, World* world);
    void Attach(std::unique_ptr<Component> component);
    void UpdateShown(bool parentShown);
    void InvalidateTransform();

    World* m_world = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_active = true;
    bool m_shown = true;
    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    Vec3 m_localScale = Vec3::One();
    mutable Affine m_world2;  // cached local-to-world
    mutable bool m_worldDirty = true;
    std::uint64_t m_transformVersion = 0;
};
