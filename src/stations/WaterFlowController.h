// The dispenser's and the extraction's stream: it starts a moment after the copy appears, runs,
// and dries up before the copy is destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Animator;

class WaterFlowController : public Behaviour {
public:
    Ref<Animator> ani;

    // The copy has started: the stream runs its course.
    void Start() override;
    Routine Flow();
};
