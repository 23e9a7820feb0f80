// Keeps at most one of its toggles on. Unless switching off is allowed, clicking the toggle that
// is on leaves it on, and the group turns its first toggle on at Start when none is.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    // Turns every toggle off (what allowSwitchOff permits; the caller decides).
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return m_toggles; }

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `on` just turned on (or joined while on): every other member goes off.
    void NotifyOn(Toggle* on, bool notify = true);

    std::vector<Ref<Toggle>> m_toggles;
};
