/*
 * Destroys an object tagged "Sprinkle" as it enters this trigger; anything else is left alone.
 */
#include "stations/SprinkleDropController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

void SprinkleDropController::OnTriggerEnter(Collider2D& other) {
    GameObject* piece = other.gameObject();
    if (piece && piece->tag == "Sprinkle") Destroy(piece);
}
