#include "stations/WaterFlow2Controller.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void WaterFlow2Controller::Start() {
    ani = go().GetComponentInChildren<Animator>();
    if (Animator* animator = ani.Get()) animator->SetTrigger("Pour");
    StartRoutine(Flow());
}

Routine WaterFlow2Controller::Flow() {
    // The stream runs, then dries up.
    co_await Wait(4.2f);
    if (Animator* animator = ani.Get()) animator->SetTrigger("End");
}
