// Holds a station's tag upright while the station tips (a topping bottle turned over the cup):
// the tag goes where the station goes but does not turn with it, so its name reads through the
// whole tip, and it lies on the station as before once the station stands again.
#pragma once

#include "engine/Component.h"

class UprightTag : public Behaviour {
public:
    void Update() override;
};
