// The world: the scene graph, the scenes and templates that build it, and the frame.
//
// The frame, in order: read input -> deliver pointer hooks -> step physics and deliver trigger
// enter/exit -> run Start of new behaviours -> Update -> resume routines -> advance tweens ->
// free destroyed objects (and load a requested scene) -> render (by the caller).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawOrderCache.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RoutineScheduler.h"
#include "engine/Tween.h"

// An engine service that takes part in the frame (input, physics, drawing state). Systems are
// called in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Read input and deliver pointer hooks.
    virtual void Input(World&) {}
    // Step physics by `dt` game seconds and deliver trigger enter/exit.
    virtual void Physics(World&, float /*dt*/) {}
    // After tweens, before destroyed objects are freed.
    virtual void LateFrame(World&) {}
    // Whether the system has something moving that needs the next frame drawn.
    virtual bool Live() const { return false; }
    // A scene is about to be torn down.
    virtual void SceneUnloading(World&) {}
    // The old scene is gone and scene `index` is about to be built.
    virtual void SceneLoading(World&, int /*index*/) {}
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }

    // --- objects ---
    GameObject* SceneRoot() const { return m_sceneRoot.get(); }
    GameObject* PersistentRoot() const { return m_persistentRoot.get(); }
    // Moves a top-level object under the root that survives scene loads.
    void DontDestroyOnLoad(GameObject* go);
    // A shown object by name (first in hierarchy order), or by path from a root ("Game/P_Making").
    GameObject* Find(std::string_view nameOrPath) const;
    // Every object with that name; `shownOnly` skips hidden ones.
    std::vector<GameObject*> FindAll(std::string_view name, bool shownOnly) const;
    // The first of them in hierarchy order, or null: the walk ends where it is found.
    GameObject* FindFirst(std::string_view name, bool shownOnly) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // Calls fn for every live object, depth first, scene root before the persistent root.
    template <typename Fn>
    void ForEachObject(Fn&& fn, bool shownOnly = false) const {
        auto visit = [&fn](GameObject& go) {
            fn(go);
            return false;
        };
        if (!FirstBelow(*m_sceneRoot, visit, shownOnly))
            FirstBelow(*m_persistentRoot, visit, shownOnly);
    }

    // Detaches at once (no lookup finds it), stops its routines and tweens, calls OnDestroy,
    // and frees it at the end of the frame. With a delay: the same after that much game time.
    void Destroy(GameObject* go, float delaySeconds = 0);
    void Destroy(Component* component);

    // --- templates ---
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    const TemplateBuilder* FindTemplate(const std::string& path) const;
    GameObject* Instantiate(const std::string& path, GameObject* parent);
    GameObject* Instantiate(const TemplateBuilder& builder, GameObject* parent);

    // --- scenes ---
    int RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads at the end of the current frame (or at once when no frame is running).
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    const std::string& SceneName() const { return m_sceneName; }
    int SceneIndex() const { return m_sceneIndex; }
    int SceneCount() const { return static_cast<int>(m_scenes.size()); }

    // --- frame ---
    void AddSystem(std::unique_ptr<WorldSystem> system);
    template <typename T>
    T* System() const {
        for (auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Runs one frame of `realSeconds` (scaled by the clock's time scale).
    void Step(float realSeconds);
    // Whether anything needs the next frame: a tween, a routine due, a live system, a behaviour
    // that asked for frames, a pending Start or destroy.
    bool IsLive() const { return !LiveReason().empty(); }
    // How fast the next frames are needed: not at all, at the calm rate of ambient motion (only
    // looping animations are live), or at the full rate of play.
    enum class Pace { Still, Ambient, Full };
    Pace LivePace() const;
    // What keeps the loop awake ("tween", "routine", "start", "scene", a system's or a
    // behaviour's type), or empty when the screen is still.
    std::string LiveReason() const;
    // Seconds of real time until the earliest timed wake (a routine wait or delayed destroy);
    // a large number when nothing is waiting.
    float NextWakeIn() const;

    RoutineScheduler& Routines() { return m_routines; }
    TweenManager& Tweens() { return m_tweens; }
    std::size_t BehaviourCount() const;

    // Counts every change to what a walk of the shown objects finds: an object made, destroyed,
    // moved in the hierarchy or among its siblings, shown or hidden; a component added or
    // destroyed; a behaviour enabled or disabled. Caches of such walks compare it.
    std::uint64_t StructureVersion() const { return m_structureVersion; }
    void StructureChanged() { ++m_structureVersion; }
    // The drawing order now (see DrawOrder.h), kept between calls while nothing changed it.
    const std::vector<Drawable*>& DrawnOrder() const { return m_drawOrder.Order(*this); }

private:
    friend class GameObject;
    friend class Behaviour;
    // Depth first below `parent`, by index (the visit may add objects): the first live object
    // `pred` accepts, skipping hidden subtrees when `shownOnly`.
    template <typename Pred>
    static GameObject* FirstBelow(const GameObject& parent, Pred& pred, bool shownOnly) {
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            GameObject* ch = parent.child(i);
            if (!ch->Alive() || (shownOnly && !ch->shown())) continue;
            if (pred(*ch)) return ch;
            if (GameObject* hit = FirstBelow(*ch, pred, shownOnly)) return hit;
        }
        return nullptr;
    }
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void DestroyNow(GameObject* go);
    void TearDown(GameObject& go);
    void TearDown(Component& c);
    void FreeGraveyard();
    void DoLoadScene(int index);
    void RunStarts();
    void RunUpdates();
    void TickDelayedDestroys(float dt);

    static inline World* s_current = nullptr;

    std::unique_ptr<GameObject> m_sceneRoot;
    std::unique_ptr<GameObject> m_persistentRoot;
    struct BehaviourSlot {
        Behaviour* behaviour;  // null once unregistered, until the slots are compacted
    };
    // In registration order; null slots are compacted at frame end.
    std::vector<BehaviourSlot> m_behaviours;
    static constexpr std::size_t kNoHole = static_cast<std::size_t>(-1);
    std::size_t m_firstHole = kNoHole;  // the lowest null slot, if any
    // The behaviours whose Update may do something, in registration order, so the per-frame pass
    // walks these alone, not the many with no Update. One leaves (its entry nulled, compacted at
    // frame end) once its Update turned out to be the empty default, or when it is unregistered.
    // Each entry says beside it whether the behaviour is started, active and enabled, so the
    // pass reads the list alone and calls on the few that are: a scene keeps most of its
    // behaviours on hidden places and panels, and reading each of those would cost a trip to
    // memory of its own, frame after frame.
    struct Updater {
        Behaviour* behaviour = nullptr;
        bool live = false;
    };
    std::vector<Updater> m_updaters;
    bool m_updaterHoles = false;
    void DropUpdater(Behaviour* b);
    // Brings b's entry in line with its started, active and enabled state.
    void UpdaterChanged(const Behaviour* b);
    std::vector<Ref<Behaviour>> m_pendingStart;
    std::vector<std::unique_ptr<GameObject>> m_deadObjects;
    std::vector<std::unique_ptr<Component>> m_deadComponents;
    struct DelayedDestroy {
        Ref<GameObject> target;
        float remaining;
    };
    std::vector<DelayedDestroy> m_delayed;
    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    std::map<std::string, TemplateBuilder> m_templates;
    std::vector<std::pair<std::string, SceneBuilder>> m_scenes;
    std::string m_sceneName;
    int m_sceneIndex = -1;
    int m_requestedScene = -1;
    bool m_inFrame = false;
    std::uint64_t m_structureVersion = 0;
    mutable DrawOrderCache m_drawOrder;
    RoutineScheduler m_routines;
    TweenManager m_tweens;
};

// Shorthands in the engine's own idiom.
inline void Destroy(GameObject* go, float delay = 0) {
    World::Current()->Destroy(go, delay);
}
inline void Destroy(Component* c) {
    World::Current()->Destroy(c);
}
GameObject* Instantiate(const std::string& templatePath, GameObject* parent);
