#include "ui/MachineSteam.h"

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "service/CoffeeMachine.h"
#include "service/GameMngr.h"
#include "ui/PlayerChoices.h"

void MachineSteam::Update() {
    const CoffeeMachine* machine = GameMngr::g_CoffeMachine.get();
    // isExtracting() reads true while both ports are idle.
    const bool working = machine && (!machine->isExtracting() || machine->Steaming());
    if (m_wasWorking && !working) m_left = kSeconds;
    m_wasWorking = working;
    if (m_left > 0) m_left -= GameClock::deltaTime();
    // Calm motion shows no wisps; the machine's own timings are the same either way.
    const bool shown = m_left > 0 && !PlayerChoices::CalmMotion();
    GameObject* wisps = o_Wisps.Get();
    if (wisps && wisps->activeSelf() != shown) wisps->SetActive(shown);
}
