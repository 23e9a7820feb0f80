/*
 * Hangs a stream between two objects each frame while a routine times its animation: the Pour
 * trigger at Start, End 4.2 seconds later. The two run independently of each other.
 */
#include "stations/WaterFlow2Controller.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "stations/Streams.h"

void WaterFlow2Controller::Follow(GameObject* from, GameObject* into) {
    lip = from;
    vessel = into;
    Hang();
}

void WaterFlow2Controller::Start() {
    ani = go().GetComponentInChildren<Animator>();
    if (Animator* animator = ani.Get()) animator->SetTrigger("Pour");
    StartRoutine(Flow());
}

void WaterFlow2Controller::Update() {
    Hang();
}

void WaterFlow2Controller::Hang() {
    const GameObject* from = lip.Get();
    const GameObject* into = vessel.Get();
    // With either end unset or gone, the stream stays where it last hung.
    if (from && into) Streams::Hang(go(), from->position(), *into);
}

Routine WaterFlow2Controller::Flow() {
    // The stream runs, then dries up.
    co_await Wait(4.2f);
    if (Animator* animator = ani.Get()) animator->SetTrigger("End");
}
