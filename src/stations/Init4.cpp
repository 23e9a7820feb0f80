#include "stations/Init4.h"

#include "engine/GameObject.h"
#include "service/GameMngr.h"
#include "stations/DispenserController.h"
#include "stations/SteamController.h"

void Init4::Init() {
    // 1. The dispenser on its first drink, with its pictures.
    if (GameObject* d = dispenser.Get())
        if (auto* station = d->GetComponent<DispenserController>()) station->Init();

    // 2.
    if (GameMngr::g_CoffeMachine) GameMngr::g_CoffeMachine->Init();

    // 3. The pitcher at its place by the wand.
    if (GameObject* s = steam.Get())
        if (auto* pitcher = s->GetComponent<SteamController>()) pitcher->SetPos();

    // 4-5. A free spout and the cup standing at its place.
    if (GameMngr::g_Dispenser) GameMngr::g_Dispenser->SetLayedObj(std::nullopt);
    if (GameMngr::g_Cup) GameMngr::g_Cup->isOn = true;
}
