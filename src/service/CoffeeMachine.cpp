/*
 * Init drops the drink code and the shared drink together and empties both ports.
 */
#include "service/CoffeeMachine.h"

#include "data/Drink.h"

void CoffeeMachine::Init() {
    m_CurDrink = -1;
    m_Drink.reset();
    m_isExtracting = {false, false};
    m_isCupFull = {false, false};
    m_isSteamFull = false;
    m_isPouring = false;
    m_isSteaming = false;
}
