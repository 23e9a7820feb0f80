// Prepares "Ice & Fruits" for an order: an empty blender and a closed fridge.
#pragma once

#include "engine/Object.h"
#include "stations/InitController.h"

class GameObject;

class Init1 : public InitController {
public:
    Ref<GameObject> mixer;   // the blender
    Ref<GameObject> fridge;  // carries FridgeController

    void Init() override;
};
