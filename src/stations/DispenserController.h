// The drink dispenser on the "Coffee & Drink" place. For now it shows the chosen drink in its
// window; choosing with the arrows and pouring come with the dispenser's station.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Sprite;

class DispenserController : public Behaviour {
public:
    std::int32_t curDrink = 0;  // the chosen drink's IDrink number
    Ref<GameObject> btnDrink;   // the window: first child the drink, second its label
    std::vector<std::shared_ptr<Sprite>> drinks;
    std::vector<std::shared_ptr<Sprite>> drinkTxts;

    // Shows drink curDrink and its label in the window.
    void SetSprites();
    // Back on the first drink.
    void Init();
};
