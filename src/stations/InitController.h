// A place's initialiser: the screen manager runs it on the first arrival at its place in an
// order, so the place starts the order clean.
#pragma once

#include "engine/Component.h"

class InitController : public Behaviour {
public:
    virtual void Init() {}
};
