/*
 * Gives the bottle its whipping topping before the base class starts.
 */
#include "stations/ToppingWipController.h"

#include <memory>

#include "data/Topping.h"

void ToppingWipController::Start() {
    SetTopping(std::make_shared<Topping>(ITopping::WHIPPING, 0));
    ToppingController::Start();
}
