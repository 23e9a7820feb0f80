// Keyboard play on the desktop: the arrows step between places, Enter accepts the order or
// serves from the last place, Escape opens the settings. Every key works through the control a
// finger would tap, so a key does exactly what that tap does and nothing a tap could not.
#pragma once

#include "engine/Component.h"

class KeyboardControls : public Behaviour {
public:
    // Every frame: at most one key acts, in the order Escape, Left, Right, Enter.
    void Update() override;
};
