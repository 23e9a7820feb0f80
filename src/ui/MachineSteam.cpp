#include "ui/MachineSteam.h"

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "service/CoffeeMachine.h"
#include "service/GameMngr.h"

void MachineSteam::Update() {
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    // isExtracting() reads true while both ports are idle.
    const bool working = machine && (!machine->isExtracting() || machine->Steaming());
    if (m_wasWorking && !working) m_left = kSeconds;
    m_wasWorking = working;
    if (m_left > 0) m_left -= GameClock::deltaTime();
    GameObject* wisps = o_Wisps.Get();
    if (wisps && wisps->activeSelf() != (m_left > 0)) wisps->SetActive(m_left > 0);
}
