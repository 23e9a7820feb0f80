// The stream of a shot cup or the steam pitcher tipped over the serving cup: it falls at once,
// runs, and dries up before the copy is destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Animator;

class WaterFlow2Controller : public Behaviour {
public:
    Ref<Animator> ani;

    // The copy has started: the stream runs its course.
    void Start() override;
    Routine Flow();
};
