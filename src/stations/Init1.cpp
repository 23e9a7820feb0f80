#include "stations/Init1.h"

#include "data/DataReader.h"
#include "engine/GameObject.h"
#include "service/GameMngr.h"
#include "stations/FridgeController.h"

namespace {

std::int32_t ToolLevel(std::int32_t tool) {
    const std::int32_t* level = DataReader::GetData().toolDic.Find(tool);
    return level ? *level : 1;
}

}  // namespace

void Init1::Init() {
    // Tool 101 is the blender, 100 the fridge; at level 1 neither is on the counter.
    if (ToolLevel(101) > 1 && GameMngr::g_Mixer) {
        // The jug's picture (its content holder and colour) is reset by the blender station.
        GameMngr::g_Mixer->Init();
    }
    if (ToolLevel(100) > 1) {
        if (GameObject* f = fridge.Get())
            if (auto* door = f->GetComponent<FridgeController>()) door->SetDoor(true);
    }
}
