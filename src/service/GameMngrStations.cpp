// The station rows built from the save at the start of every day: syrup pumps, powder jars and
// topping bottles, one object per owned ingredient, named by kind and code, each with its
// station behaviour and record.
#include <algorithm>
#include <memory>
#include <string>

#include "data/DataReader.h"
#include "data/Powder.h"
#include "data/SaveData.h"
#include "data/Syrup.h"
#include "data/Topping.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "platform/Resources.h"
#include "service/GameMngr.h"
#include "stations/PowderController.h"
#include "stations/SyrupController.h"
#include "stations/ToppingController.h"
#include "ui/UIMngr.h"

namespace {

bool Owns(const SaveData& save, std::int32_t code) {
    return std::find(save.ingrList.begin(), save.ingrList.end(), code) != save.ingrList.end();
}

// The root of place `index`, or its first child; null (with a log line) when the screen
// manager or the panel is not there.
GameObject* Row(int index, bool firstChild) {
    UIMngr* ui = UIMngr::Instance();
    GameObject* panel = ui ? ui->Panels[static_cast<std::size_t>(index)].Get() : nullptr;
    if (panel && firstChild) panel = panel->child(0);
    if (!panel) Log::Warning("GameMngr: no station row on place " + std::to_string(index));
    return panel;
}

GameObject* Build(const std::string& templatePath, GameObject* parent, const std::string& name) {
    World* world = parent->world();
    GameObject* copy = world->FindTemplate(templatePath) ? world->Instantiate(templatePath, parent)
                                                         : GameObject::Create(name, parent);
    if (copy) copy->name = name;
    return copy;
}

std::vector<std::shared_ptr<Sprite>> LoadSet(const std::string& folder) {
    std::vector<std::shared_ptr<Sprite>> set;
    for (const std::string& path : Resources::ListSet(folder)) set.push_back(Sprite::Load(path));
    return set;
}

void SetLook(GameObject* object, const std::vector<std::shared_ptr<Sprite>>& set, std::size_t i) {
    if (!object || i >= set.size() || !set[i]) return;
    if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->sprite = set[i];
}

}  // namespace

void GameMngr::SetSyrups() {
    GameObject* row = Row(1, false);
    if (!row || !data) return;
    const auto bottles = LoadSet("syrup");
    // The row is built again every day.
    std::vector<GameObject*> old;
    for (const auto& child : row->children()) old.push_back(child.get());
    for (GameObject* child : old) Destroy(child);

    for (int i = 0; i < IngredientBlock::kSyrupCount; ++i) {
        const std::int32_t id = IngredientBlock::kSyrup + i;
        if (!Owns(*data, id)) continue;  // its slot stays empty
        GameObject* pump = Build(p_Syrup, row, "Syrup_" + std::to_string(id));
        if (!pump) continue;
        pump->AddComponent<SyrupController>()->SetSyrup(std::make_shared<Syrup>(
            static_cast<ISyrup>(i), i, SyrupController::kColors[static_cast<std::size_t>(i)]));
        SetLook(pump->Find("Bottle"), bottles, static_cast<std::size_t>(i));
        pump->SetLocalPosition({1.8f * static_cast<float>(i) - 7.0f, -1.1f, 0});
    }
}

void GameMngr::SetPowders() {
    GameObject* row = Row(2, true);
    if (!row || !data) return;
    // Jars already standing keep their state; only new ones are added.
    for (int i = 0; i < IngredientBlock::kPowderCount; ++i) {
        const std::int32_t id = IngredientBlock::kPowder + i;
        const std::string name = "Powder_" + std::to_string(id);
        if (row->Find(name) || !Owns(*data, id)) continue;
        GameObject* jar = Build(p_Powder, row, name);
        if (!jar) continue;
        jar->AddComponent<PowderController>()->SetPowder(std::make_shared<Powder>(
            static_cast<IPowder>(i), i, PowderController::kColors[static_cast<std::size_t>(i)]));
        const float x = static_cast<float>(i % 4) * 2.2f - 7.5f;
        jar->SetLocalPosition({x, i < 4 ? 1.3f : -2.6f, 10});
    }
}

void GameMngr::SetToppings() {
    GameObject* row = Row(4, true);
    if (!row || !data) return;
    const auto bottles = LoadSet("topping_bottle");
    // Whipped cream (position 0) is the scene's own bottle.
    for (int i = 1; i < IngredientBlock::kToppingCount; ++i) {
        const std::int32_t id = IngredientBlock::kTopping + i;
        const std::string name = "Topping_" + std::to_string(id);
        if (row->Find(name) || !Owns(*data, id)) continue;
        GameObject* bottle = Build(p_Topping, row, name);
        if (!bottle) continue;
        bottle->AddComponent<ToppingController>()->SetTopping(
            std::make_shared<Topping>(static_cast<ITopping>(i), i));
        SetLook(bottle, bottles, static_cast<std::size_t>(i - 1));
        bottle->SetLocalPosition({1.6f * static_cast<float>(i) - 7.5f, -2.35f, 10});
    }
}
