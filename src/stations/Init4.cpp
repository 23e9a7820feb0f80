#include "stations/Init4.h"

#include "service/GameMngr.h"

void Init4::Init() {
    // The dispenser's first drink and the steam pitcher's home belong to their own stations,
    // which reset their pictures when they come; the shared state is reset here.
    if (GameMngr::g_CoffeMachine) GameMngr::g_CoffeMachine->Init();
    if (GameMngr::g_Dispenser) GameMngr::g_Dispenser->SetLayedObj(std::nullopt);
    if (GameMngr::g_Cup) GameMngr::g_Cup->isOn = true;
}
