// Components attach to one GameObject. Behaviour adds an enabled flag and the hooks the frame
// calls; every hook is empty by default.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class Collider2D;
class Routine;
struct PointerEvent;

class Component : public Object {
public:
    ~Component() override = default;
    GameObject* gameObject() const { return m_gameObject; }
    GameObject& go() const { return *m_gameObject; }
    // Whether it is a Drawable, known from its attaching on, so the walks that gather drawing
    // need no cast per component.
    bool IsDrawable() const { return m_drawable; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    // Called once the component sits on its object, before Awake.
    virtual void Attached() {}
    // Called when the object's shown state (active in hierarchy) flips.
    virtual void ShownChanged(bool /*shown*/) {}
    // Called when Destroy reaches the component (before OnDestroy of behaviours).
    virtual void Destroying() {}

    GameObject* m_gameObject = nullptr;
    bool m_drawable = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a shown object: the state in which hooks run.
    bool isActiveAndEnabled() const;

    // Timed routines owned by this behaviour. A routine runs synchronously up to its first wait;
    // it pauses while the object is not shown and ends with the behaviour.
    void StartRoutine(Routine routine);
    void StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    // Asks the frame loop to keep drawing while set (see World::IsLive). Ambient motion (a
    // looping sway, a blink) is drawn at a calmer rate than play when nothing else is live.
    void RequestFrames(bool wanted, bool ambient = false) {
        m_wantsFrames = wanted;
        m_ambientFrames = wanted && ambient;
    }
    bool WantsFrames() const { return m_wantsFrames; }
    bool WantsAmbientFramesOnly() const { return m_ambientFrames; }

    // --- hooks ---
    // Once, when the behaviour is added to its object.
    virtual void Awake() {}
    // Once, before the behaviour's first Update, after every Awake of the same scene load.
    virtual void Start() {}
    // Every frame while active and enabled. This one does nothing and says so, and the world
    // stops calling it; an override must not call it.
    virtual void Update() { m_noUpdate = true; }
    // Pointer pressed on this object's collider.
    virtual void OnPointerDown(const PointerEvent&) {}
    // Every frame while the press that began on this object is held, moved or not.
    virtual void OnPointerDrag(const PointerEvent&) {}
    // The press that began on this object is released, wherever the pointer is.
    virtual void OnPointerUp(const PointerEvent&) {}
    // Another collider began or stopped overlapping one of this object's colliders (one is a
    // trigger). Must not free the other object; Destroy is fine.
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    // The behaviour became active and enabled, or stopped being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The object or the behaviour is being destroyed; its routines are already stopped.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    void ShownChanged(bool shown) override;

    bool m_enabled = true;
    bool m_started = false;
    bool m_wantsFrames = false;
    bool m_ambientFrames = false;
    bool m_enableNotified = false;  // OnEnable has run without a matching OnDisable
    bool m_noUpdate = false;        // Update is not overridden: nothing to call each frame
    int m_routineCount = 0;         // kept by the scheduler so destroy can skip the search
    std::size_t m_slot = static_cast<std::size_t>(-1);  // index in the world's behaviour list
    std::size_t m_updaterSlot = static_cast<std::size_t>(-1);  // and in its list of updaters
};
