/*
 * Owns two object trees, one emptied on each scene load and one kept until the world ends, and
 * runs the frame over them. Step fixes the order: input, physics, starts, updates, routines,
 * tweens, delayed destroys, late systems, then the graveyard. Destroying has two halves: the hooks
 * run and the object is unlinked at once, but its memory waits in the graveyard, so pointers
 * further up the call stack still point at something. Behaviours remember their slots in two lists
 * and leave by blanking them; freeing the graveyard closes the holes.
 */
#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/GameClock.h"
#include "engine/Log.h"

World::World()
    : m_sceneRoot(new GameObject("<scene>", this)),
      m_persistentRoot(new GameObject("<persistent>", this)) {
    s_current = this;
}

World::~World() {
    // Routines and tweens go first: their frames may hold handles to objects.
    m_tweens.Clear();
    // Systems are told while the objects still stand, and are themselves freed only after the last
    // object is.
    for (auto& s : m_systems) s->SceneUnloading(*this);
    for (GameObject* root : {m_sceneRoot.get(), m_persistentRoot.get()})
        while (root->childCount() > 0) DestroyNow(root->child(root->childCount() - 1));
    FreeGraveyard();
    m_systems.clear();
    // Another world may have become current in the meantime, and then stays so.
    if (s_current == this) s_current = nullptr;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsChildOf(m_persistentRoot.get())) return;
    // The whole top-level ancestor moves: asking for a button inside a panel keeps the panel and
    // everything below it.
    GameObject* top = go;
    while (top->parent() && top->parent() != m_sceneRoot.get()) top = top->parent();
    top->SetParent(m_persistentRoot.get(), true);
}

// A slash makes it a path, tried from each root in turn; a bare name is looked for among shown
// objects only. Either way the scene tree comes before the persistent one.
GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (GameObject* root : {m_sceneRoot.get(), m_persistentRoot.get()})
            if (GameObject* hit = root->Find(nameOrPath)) return hit;
        return nullptr;
    }
    return FindFirst(nameOrPath, true);
}

GameObject* World::FindFirst(std::string_view name, bool shownOnly) const {
    auto named = [name](const GameObject& go) { return go.name == name; };
    if (GameObject* hit = FirstBelow(*m_sceneRoot, named, shownOnly)) return hit;
    return FirstBelow(*m_persistentRoot, named, shownOnly);
}

std::vector<GameObject*> World::FindAll(std::string_view name, bool shownOnly) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.name == name) out.push_back(&go);
        },
        shownOnly);
    return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto tagged = [tag](const GameObject& go) { return go.tag == tag; };
    if (GameObject* hit = FirstBelow(*m_sceneRoot, tagged, true)) return hit;
    return FirstBelow(*m_persistentRoot, tagged, true);
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.tag == tag) out.push_back(&go);
        },
        true);
    return out;
}

// The slots are positions in the two lists, kept in the behaviour so that leaving needs no search.
// The updater starts out not live, which holds Update back until UpdaterChanged finds both
// m_started and m_enableNotified set.
void World::Register(Behaviour* b) {
    b->m_slot = m_behaviours.size();
    m_behaviours.push_back({b});
    b->m_updaterSlot = m_updaters.size();
    m_updaters.push_back({b, false});
    m_pendingStart.emplace_back(b);
}

void World::Unregister(Behaviour* b) {
    // The entry must still hold this behaviour. After a first Unregister the slot is the largest
    // size_t, which fails the range test, so a second call changes nothing.
    if (b->m_slot < m_behaviours.size() && m_behaviours[b->m_slot].behaviour == b) {
        m_behaviours[b->m_slot].behaviour = nullptr;
        // The lowest hole is where FreeGraveyard starts closing up.
        m_firstHole = std::min(m_firstHole, b->m_slot);
    }
    b->m_slot = static_cast<std::size_t>(-1);
    DropUpdater(b);
}

// Blanks the entry instead of erasing it, because RunUpdates may be walking the list by index at
// this moment; FreeGraveyard takes the blanks out later.
void World::DropUpdater(Behaviour* b) {
    if (b->m_updaterSlot < m_updaters.size() && m_updaters[b->m_updaterSlot].behaviour == b) {
        m_updaters[b->m_updaterSlot] = {};
        m_updaterHoles = true;
    }
    b->m_updaterSlot = static_cast<std::size_t>(-1);
}

void World::UpdaterChanged(const Behaviour* b) {
    if (b->m_updaterSlot < m_updaters.size() && m_updaters[b->m_updaterSlot].behaviour == b)
        m_updaters[b->m_updaterSlot].live = b->m_started && b->m_enableNotified;
}

std::size_t World::BehaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_behaviours.begin(), m_behaviours.end(),
                      [](const BehaviourSlot& s) { return s.behaviour != nullptr; }));
}

// Ends one component in a fixed order: routines stop, OnDisable runs if the enable was notified,
// then OnDestroy, and only then does it leave the lists. Its tweens are killed without completing,
// so their callbacks do not run. It is marked destroyed last, after its hooks.
void World::TearDown(Component& c) {
    if (!c.Alive()) return;
    c.Destroying();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        m_routines.StopAll(b);
        if (b->m_enableNotified) {
            b->m_enableNotified = false;
            UpdaterChanged(b);
            b->OnDisable();
        }
        b->OnDestroy();
        Unregister(b);
    }
    m_tweens.Kill(&c);
    c.MarkDestroyed();
}

void World::TearDown(GameObject& go) {
    if (!go.Alive()) return;
    // Leaves first: a child's OnDestroy may still look at its parent.
    for (std::size_t i = 0; i < go.childCount(); ++i) TearDown(*go.child(i));
    // By index: an OnDestroy may still add a component.
    for (std::size_t i = 0; i < go.m_components.size(); ++i)  // NOLINT(modernize-loop-convert)
        TearDown(*go.m_components[i]);
    m_tweens.Kill(&go);
    go.MarkDestroyed();
}

void World::DestroyNow(GameObject* go) {
    // The two roots are refused, as they have to last as long as the world.
    if (!go || !go->Alive() || go == m_sceneRoot.get() || go == m_persistentRoot.get()) return;
    // Detach first, so no lookup made from a hook below finds it any more.
    GameObject* parent = go->m_parent;
    // Holds the object between its parent's list and the graveyard; erasing the entry without this
    // would free the object before its hooks run.
    std::unique_ptr<GameObject> owned;
    if (parent) {
        // Searched from the back: scene teardown destroys the last child first.
        auto& s = parent->m_children;
        auto it = std::find_if(s.rbegin(), s.rend(), [&](auto& p) { return p.get() == go; });
        if (it != s.rend()) {
            owned = std::move(*it);
            // A reverse iterator's base() is one past the element it names, hence the extra step:
            // with children A, B, C and a hit on B, it.base() is C and std::next(it).base() is B.
            s.erase(std::next(it).base());
        }
    }
    StructureChanged();
    // Hidden now: systems end its overlaps and drop it from drawing.
    if (go->m_shown) {
        go->m_active = false;
        go->UpdateShown(false);
    }
    TearDown(*go);
    if (owned) m_deadObjects.push_back(std::move(owned));
}

// A positive delay is counted down in game time by TickDelayedDestroys, so it stands still while
// the game is frozen. Zero or less destroys at once.
void World::Destroy(GameObject* go, float delaySeconds) {
    if (!go || !go->Alive()) return;
    if (delaySeconds > 0) {
        m_delayed.push_back({go, delaySeconds});
        return;
    }
    DestroyNow(go);
}

void World::Destroy(Component* component) {
    if (!component || !component->Alive()) return;
    GameObject* go = component->gameObject();
    TearDown(*component);
    auto& list = go->m_components;
    // Looked up only now, since an OnDestroy may have added a component and moved the list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        m_deadComponents.push_back(std::move(*it));
        list.erase(it);
    }
    // After the hooks: a walk made from one of them still saw the component alive.
    StructureChanged();
}

void World::FreeGraveyard() {
    // Freeing may run destructors that destroy more; loop until quiet.
    while (!m_deadObjects.empty() || !m_deadComponents.empty()) {
        // Moved out first, so whatever a destructor adds lands in the members and is picked up by
        // the next turn, not in a list that is being cleared.
        auto objects = std::move(m_deadObjects);
        auto components = std::move(m_deadComponents);
        m_deadObjects.clear();
        m_deadComponents.clear();
        components.clear();
        objects.clear();
    }
    // The order of the remaining updaters is kept, so behaviours go on updating in the order they
    // registered. Each one's stored slot has to follow its new position, or DropUpdater and
    // UpdaterChanged would no longer find it.
    if (std::exchange(m_updaterHoles, false)) {
        std::erase_if(m_updaters, [](const Updater& u) { return u.behaviour == nullptr; });
        for (std::size_t i = 0; i < m_updaters.size(); ++i)
            m_updaters[i].behaviour->m_updaterSlot = i;
    }
    // Close the holes; only the behaviours after the first one change slot.
    if (m_firstHole >= m_behaviours.size()) return;
    // With the first hole at 3 in a list of 6, entries 4 and 5 move to 3 and 4, and slots 0 to 2
    // are not touched.
    const auto from = m_behaviours.begin() + static_cast<std::ptrdiff_t>(m_firstHole);
    m_behaviours.erase(std::remove_if(from, m_behaviours.end(),
                                      [](const BehaviourSlot& s) { return !s.behaviour; }),
                       m_behaviours.end());
    for (std::size_t i = m_firstHole; i < m_behaviours.size(); ++i)
        m_behaviours[i].behaviour->m_slot = i;
    m_firstHole = kNoHole;
}

void World::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // Registering a path again replaces its earlier builder.
    m_templates[path] = std::move(builder);
}

const World::TemplateBuilder* World::FindTemplate(const std::string& path) const {
    auto it = m_templates.find(path);
    return it == m_templates.end() ? nullptr : &it->second;
}

GameObject* World::Instantiate(const std::string& path, GameObject* parent) {
    const TemplateBuilder* builder = FindTemplate(path);
    if (!builder) {
        Log::Error("no template named " + path);
        return nullptr;
    }
    return Instantiate(*builder, parent);
}

// Without a parent the new object goes under the scene root, and so is destroyed with the scene.
GameObject* World::Instantiate(const TemplateBuilder& builder, GameObject* parent) {
    return builder(parent ? parent : m_sceneRoot.get());
}

GameObject* Instantiate(const std::string& templatePath, GameObject* parent) {
    return World::Current()->Instantiate(templatePath, parent);
}

// The index is the place in the list, so the first scene registered gets 0.
int World::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_scenes.emplace_back(name, std::move(builder));
    return static_cast<int>(m_scenes.size()) - 1;
}

void World::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("no scene with index " + std::to_string(index));
        return;
    }
    // Within a frame the request is only stored, and Step loads it at the end: loading here would
    // free objects whose Update or hook is still running. A later request in the same frame
    // replaces an earlier one.
    if (m_inFrame) {
        m_requestedScene = index;
    } else {
        DoLoadScene(index);
    }
}

// If several scenes share the name, the first registered is loaded.
void World::LoadScene(const std::string& name) {
    for (int i = 0; i < SceneCount(); ++i)
        if (m_scenes[i].first == name) return LoadScene(i);
    Log::Error("no scene named " + name);
}

void World::DoLoadScene(int index) {
    for (auto& s : m_systems) s->SceneUnloading(*this);
    while (m_sceneRoot->childCount() > 0)
        DestroyNow(m_sceneRoot->child(m_sceneRoot->childCount() - 1));
    FreeGraveyard();
    // The countdowns are dropped together, those of persistent objects included.
    m_delayed.clear();
    // Index and name change before the systems and the builder run, so both already see the new
    // scene.
    m_sceneIndex = index;
    m_sceneName = m_scenes[index].first;
    Log::Info("loading scene " + m_sceneName);
    for (auto& s : m_systems) s->SceneLoading(*this, index);
    m_scenes[index].second(*this);
}

// The order of adding is the order in which each phase of Step calls the systems.
void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    m_systems.push_back(std::move(system));
}

void World::RunStarts() {
    // Behaviours added by a Start wait for the next frame's pass. One that is hidden leaves the
    // list: it comes back when it is shown (Behaviour::ShownChanged), so a scene full of hidden
    // panels costs nothing here frame after frame.
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& ref : pending) {
        Behaviour* b = ref.Get();
        if (!b || !b->isActiveAndEnabled()) continue;
        if (!b->m_started) {
            // Marked before the call, so Start runs once even if the behaviour is on the list
            // twice. RunUpdates comes next in Step, so the first Update can follow in the same
            // frame.
            b->m_started = true;
            UpdaterChanged(b);
            b->Start();
        }
    }
}

void World::RunUpdates() {
    // Behaviours registered during the pass wait for the next frame.
    const std::size_t count = m_updaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read again each time: an Update may register more (they wait for the next frame) and
        // so move the list.
        if (!m_updaters[i].live) continue;
        Behaviour* b = m_updaters[i].behaviour;
        b->Update();
        // Its memory lasts to the frame's end even if the Update destroyed it.
        if (b->m_noUpdate) DropUpdater(b);
    }
}

void World::TickDelayedDestroys(float dt) {
    if (m_delayed.empty()) return;
    // Moved out because a hook run by DestroyNow may ask for another delayed destroy; that one
    // goes into the emptied member and does not lose this frame's dt.
    auto due = std::move(m_delayed);
    m_delayed.clear();
    for (auto& d : due) {
        d.remaining -= dt;
        // The object was destroyed some other way before its time, so the entry is let go.
        if (!d.target) continue;
        // The small margin absorbs rounding: 1 s counted down in steps of 0.1 can end a hair above
        // zero and would otherwise wait one more frame.
        if (d.remaining <= 1e-5f) {
            DestroyNow(d.target.Get());
        } else {
            m_delayed.push_back(d);
        }
    }
}

void World::Step(float realSeconds) {
    s_current = this;
    m_inFrame = true;
    // The clock has to advance before deltaTime is read, or the frame would run on the previous
    // step.
    GameClock::Advance(realSeconds);
    const float dt = GameClock::deltaTime();

    for (auto& s : m_systems) s->Input(*this);
    for (auto& s : m_systems) s->Physics(*this, dt);
    RunStarts();
    RunUpdates();
    m_routines.Tick(dt, GameClock::unscaledDeltaTime(), GameClock::frameCount());
    m_tweens.Tick(dt, GameClock::unscaledDeltaTime());
    TickDelayedDestroys(dt);
    for (auto& s : m_systems) s->LateFrame(*this);
    FreeGraveyard();

    m_inFrame = false;
    if (m_requestedScene >= 0) {
        // The request is cleared before loading, so one that is made again later is told apart
        // from this one.
        const int index = std::exchange(m_requestedScene, -1);
        DoLoadScene(index);
    }
}

namespace {

// A type's name as written in the code ("Animator", not the compiler's "8Animator").
std::string ReadableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer releases it with std::free and not
    // delete. If demangling fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

// Makes the same tests as LivePace in the same order and names the first that holds; the result is
// empty exactly when that one reports Still. A change to the tests in one belongs in the other
// too.
std::string World::LiveReason() const {
    const bool frozen = GameClock::timeScale() <= 0;
    if (m_tweens.AnyMoving(frozen)) return "tween";
    if (m_routines.AnyFrameWaits()) return "routine";
    if (m_requestedScene >= 0) return "scene";
    for (const Ref<Behaviour>& b : m_pendingStart)
        if (b && b->isActiveAndEnabled()) return "start";
    for (const auto& s : m_systems) {
        // typeid on a reference to a polymorphic object gives its actual class, so the name is
        // that of the concrete system.
        const WorldSystem& system = *s;
        if (system.Live()) return ReadableName(typeid(system));
    }
    for (const BehaviourSlot& slot : m_behaviours)
        if (const Behaviour* b = slot.behaviour; b && b->WantsFrames() && b->isActiveAndEnabled()) {
            const Behaviour& behaviour = *b;
            return ReadableName(typeid(behaviour));
        }
    return {};
}

World::Pace World::LivePace() const {
    const bool frozen = GameClock::timeScale() <= 0;
    if (m_tweens.AnyMoving(frozen) || m_routines.AnyFrameWaits() || m_requestedScene >= 0)
        return Pace::Full;
    for (const Ref<Behaviour>& b : m_pendingStart)
        if (b && b->isActiveAndEnabled()) return Pace::Full;
    for (const auto& s : m_systems)
        if (s->Live()) return Pace::Full;
    // Ambient is the answer only if each behaviour that wants frames is content with it; a single
    // one that is not makes it Full.
    bool ambient = false;
    for (const BehaviourSlot& slot : m_behaviours)
        if (const Behaviour* b = slot.behaviour; b && b->WantsFrames() && b->isActiveAndEnabled()) {
            if (!b->WantsAmbientFramesOnly()) return Pace::Full;
            ambient = true;
        }
    return ambient ? Pace::Ambient : Pace::Still;
}

// Takes the shortest of the routine waits and delayed destroys and divides it by the time scale: 2
// s left at a scale of 0.5 gives 4.
float World::NextWakeIn() const {
    float best = m_routines.ShortestWait();
    for (auto& d : m_delayed) best = std::min(best, d.remaining);
    const float scale = GameClock::timeScale();
    // Frozen time gives the largest float, which also keeps a zero scale out of the division.
    if (scale <= 0) return std::numeric_limits<float>::max();
    return best / scale;
}
