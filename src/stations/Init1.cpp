#include "stations/Init1.h"

#include "data/DataReader.h"
#include "engine/GameObject.h"
#include "service/GameMngr.h"
#include "stations/FridgeController.h"
#include "stations/MixerController.h"

namespace {

// Tool 101 is the blender, 100 the fridge; at level 1 neither is on the counter.
constexpr std::int32_t kToolFridge = 100;
constexpr std::int32_t kToolBlender = 101;

std::int32_t ToolLevel(std::int32_t tool) {
    const std::int32_t* level = DataReader::GetData().toolDic.Find(tool);
    return level ? *level : 1;
}

}  // namespace

void Init1::Init() {
    // 1. An empty blender: the model, the holder of what was dropped in, the jug's contents and
    //    its drop target.
    if (ToolLevel(kToolBlender) > 1)
        if (GameObject* m = mixer.Get())
            if (auto* blender = m->GetComponent<MixerController>()) blender->Init();

    // 2. A closed fridge.
    if (ToolLevel(kToolFridge) > 1)
        if (GameObject* f = fridge.Get())
            if (auto* door = f->GetComponent<FridgeController>()) door->SetDoor(true);
}
