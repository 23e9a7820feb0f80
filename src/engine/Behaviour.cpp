/*
 * Turns changes of a behaviour's enabled flag or its object's shown state into paired OnEnable and
 * OnDisable calls, and passes its routines to the world's scheduler. Both kinds of change end in
 * ShownChanged, which compares the current state with m_enableNotified, so a repeated notice runs
 * no hook twice. Routines are looked up by this behaviour and a name.
 */
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/World.h"

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The kept drawing order leaves out disabled drawables, so it has to be gathered again.
    if (gameObject() && gameObject()->world()) gameObject()->world()->StructureChanged();
    const bool shown = gameObject() && gameObject()->shown();
    ShownChanged(shown);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->shown() && Alive();
}

void Behaviour::ShownChanged(bool /*shown*/) {
    const bool active = isActiveAndEnabled();
    World* world = gameObject() ? gameObject()->world() : nullptr;
    if (active && !m_enableNotified) {
        // Set before the hook runs, so an OnEnable that disables this behaviour still gets its
        // OnDisable.
        m_enableNotified = true;
        if (world) world->UpdaterChanged(this);
        // A behaviour that waited hidden for its Start gets it before its first shown frame.
        if (!m_started && world) world->m_pendingStart.emplace_back(this);
        OnEnable();
    } else if (!active && m_enableNotified) {
        m_enableNotified = false;
        if (world) world->UpdaterChanged(this);
        OnDisable();
    }
}

void Behaviour::StartRoutine(Routine routine) {
    StartRoutine(std::string(), std::move(routine));
}

void Behaviour::StartRoutine(const std::string& name, Routine routine) {
    if (!Alive() || !gameObject()) return;
    gameObject()->world()->Routines().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(const std::string& name) {
    if (gameObject()) gameObject()->world()->Routines().Stop(this, name);
}

void Behaviour::StopAllRoutines() {
    if (gameObject()) gameObject()->world()->Routines().StopAll(this);
}

bool Behaviour::IsRoutineRunning(const std::string& name) const {
    return gameObject() && gameObject()->world()->Routines().IsRunning(this, name);
}
