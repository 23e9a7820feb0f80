/*
 * Rebuilds the fridge's shelf from the owned ingredient codes and switches the door between its
 * two looks. SetFruits makes one record per owned fruit and hands it to MakeFruit, which builds
 * the object and ties it to that record through a FruitController. The door state lives in isOpen;
 * SetDoor carries it over to the sprite and the shelf, and FruitController reads it before letting
 * a fruit be taken.
 */
#include "stations/FridgeController.h"

#include <algorithm>
#include <string>

#include "data/DataReader.h"
#include "data/Fruit.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "stations/Draggable.h"
#include "stations/FruitController.h"
#include "ui/ScreenSlide.h"
#include "ui/SoundMngr.h"

const std::array<Color, 6> FridgeController::kFruitColors = {
    Color{173, 33, 50, 1},  Color{30, 40, 95, 1},    Color{242, 223, 112, 1},
    Color{138, 201, 88, 1}, Color{254, 220, 217, 1}, Color{255, 249, 158, 1},
};

// Indexed by the record's idx, as are kFruitColors and ingredients, so the three must keep the
// same fruit order.
const std::array<Vec3, 6> FridgeController::kShelf = {
    Vec3{0.8f, 0.95f, -1}, Vec3{2.2f, 0.85f, -1}, Vec3{0.85f, -0.15f, -1},
    Vec3{2.1f, -0.1f, -1}, Vec3{0.8f, -1.2f, -1}, Vec3{2.1f, -1.2f, -1},
};

void FridgeController::SetFruits() {
    GameObject* shelf = o_Fruits.Get();
    if (!shelf) return;
    // Destroy detaches at once, so walk a copy of the children.
    std::vector<GameObject*> old;
    for (const auto& child : shelf->children()) old.push_back(child.get());
    for (GameObject* child : old) Destroy(child);
    fruits.clear();

    const std::vector<std::int32_t>& owned = DataReader::GetData().ingrList;
    for (int i = 0; i < 6; ++i) {
        auto record = std::make_shared<Fruit>(static_cast<IFruit>(i), i, kFruitColors[i]);
        // Unowned fruits are skipped, so a place in the fruits list is not a fruit's idx: owning
        // only positions 0 and 3 puts idx 3 at fruits[1].
        if (std::find(owned.begin(), owned.end(), record->id) == owned.end()) continue;
        if (MakeFruit(record)) fruits.push_back(std::move(record));
    }
}

// FruitController also calls this when a fruit is picked up, to refill its spot with the same
// record; the fruits list therefore gains nothing here.
GameObject* FridgeController::MakeFruit(const std::shared_ptr<Fruit>& record) {
    GameObject* shelf = o_Fruits.Get();
    if (!shelf || !record || record->idx < 0 ||
        record->idx >= static_cast<std::int32_t>(ingredients.size()))
        return nullptr;
    World* world = shelf->world();
    const std::string& path = ingredients[static_cast<std::size_t>(record->idx)];
    GameObject* fruit =
        world->FindTemplate(path) ? world->Instantiate(path, shelf) : GameObject::Create("", shelf);
    if (!fruit) return nullptr;
    fruit->name = std::to_string(record->id);
    // On the shelf's own spot, so a copy made while the place slides in stands where the fruit
    // stood once the slide is over; its home is that spot at rest.
    fruit->SetLocalPosition(kShelf[static_cast<std::size_t>(record->idx)]);
    auto* drag = fruit->AddComponent<FruitController>();
    drag->SetFruit(record);
    // Must come after SetLocalPosition, because home is worked out from where the fruit stands
    // now.
    drag->initPos = ScreenSlide::AtRest(*fruit);
    return fruit;
}

void FridgeController::SetDoor(bool _close) {
    // False does not open the door; it only redraws the current state, which is why a press flips
    // isOpen before calling.
    if (_close) isOpen = false;
    if (const std::shared_ptr<Sprite>& look = sprites[isOpen ? 1 : 0]) {
        if (auto* renderer = go().GetComponent<SpriteRenderer>()) renderer->sprite = look;
    }
    // Runs even when the sprite for this state is missing, so the fruits still follow the door.
    if (GameObject* shelf = o_Fruits.Get()) shelf->SetActive(isOpen);
}

void FridgeController::OnPointerDown(const PointerEvent&) {
    if (Draggable::BackdropShown()) return;
    isOpen = !isOpen;
    SetDoor(false);
    SoundMngr::Play(Sound::OPEN);
}
