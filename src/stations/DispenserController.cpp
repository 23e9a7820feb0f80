#include "stations/DispenserController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace {

void ShowOn(GameObject* go, const std::vector<std::shared_ptr<Sprite>>& set, std::int32_t i) {
    if (!go || i < 0 || static_cast<std::size_t>(i) >= set.size() || !set[i]) return;
    if (auto* renderer = go->GetComponent<SpriteRenderer>()) renderer->sprite = set[i];
}

}  // namespace

void DispenserController::SetSprites() {
    GameObject* window = btnDrink.Get();
    if (!window) return;
    ShowOn(window->child(0), drinks, curDrink);
    ShowOn(window->child(1), drinkTxts, curDrink);
}

void DispenserController::Init() {
    curDrink = 0;
    SetSprites();
}
