// Prepares "Coffee & Drink" for an order: the dispenser on its first drink, a clean coffee
// machine, the steam pitcher home, a free spout and the cup standing at its place.
#pragma once

#include "engine/Object.h"
#include "stations/InitController.h"

class GameObject;

class Init4 : public InitController {
public:
    Ref<GameObject> dispenser;  // the dispenser station
    Ref<GameObject> steam;      // the steam pitcher

    void Init() override;
};
