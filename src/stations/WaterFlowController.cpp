#include "stations/WaterFlowController.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void WaterFlowController::Start() {
    ani = go().GetComponentInChildren<Animator>();
    StartRoutine(Flow());
}

Routine WaterFlowController::Flow() {
    // 1. A moment of nothing, then the stream falls.
    co_await Wait(0.3f);
    if (Animator* animator = ani.Get()) animator->SetTrigger("Click");

    // 2. It runs, then dries up.
    co_await Wait(4.5f);
    if (Animator* animator = ani.Get()) animator->SetTrigger("End");
}
