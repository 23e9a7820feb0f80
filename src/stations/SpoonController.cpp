/*
 * Passes the spoon's contacts with drop areas up to the PowderController on its parent, which is
 * handed the touched collider on entry and null on exit.
 */
#include "stations/SpoonController.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "stations/PowderController.h"

namespace {

// Null when the spoon has no parent or the parent carries no PowderController.
PowderController* Jar(GameObject& spoon) {
    GameObject* jar = spoon.parent();
    return jar ? jar->GetComponent<PowderController>() : nullptr;
}

}  // namespace

void SpoonController::OnTriggerEnter(Collider2D& other) {
    if (!Draggable::IsDropArea(other)) return;
    if (PowderController* jar = Jar(go())) jar->SetCollider(&other);
}

void SpoonController::OnTriggerExit(Collider2D& other) {
    if (!Draggable::IsDropArea(other)) return;
    if (PowderController* jar = Jar(go())) jar->SetCollider(nullptr);
}
