// The fridge on the "Ice & Fruits" place: its door, and the fruits the player owns on its
// shelves, rebuilt from the save at every scene start and day start. A press opens or closes
// the door; each fruit on the shelf can be dragged into the cup or the blender.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Fruit;
class GameObject;
class Sprite;

class FridgeController : public Behaviour {
public:
    // Per fruit position: the colour the blender mixes (0-255 scale) and the shelf spot.
    static const std::array<Color, 6> kFruitColors;
    static const std::array<Vec3, 6> kShelf;

    bool isOpen = false;
    std::array<std::shared_ptr<Sprite>, 2> sprites;  // [0] door closed, [1] open
    // Template paths of the six fruit objects, by fruit position; an unregistered one gives a
    // plain object.
    std::array<std::string, 6> ingredients{"Prefabs/Fruit_0", "Prefabs/Fruit_1", "Prefabs/Fruit_2",
                                           "Prefabs/Fruit_3", "Prefabs/Fruit_4", "Prefabs/Fruit_5"};
    Ref<GameObject> o_Fruits;  // holder of the fruit objects; shown exactly while open

    // The records of the fruits now on the shelf, one per owned fruit, in fruit order; every
    // copy of a fruit shares its record.
    std::vector<std::shared_ptr<Fruit>> fruits;

    void Start() override { SetFruits(); }
    // Opens or closes the door, unless a popup's backdrop is shown.
    void OnPointerDown(const PointerEvent& e) override;

    // One child of o_Fruits per owned fruit, named by its code, at its shelf spot.
    void SetFruits();
    // Closes the door when asked, then shows the door's state.
    void SetDoor(bool _close);
    // A fruit object for `record` in o_Fruits, at its shelf spot and with its controller; null
    // when the shelf is gone.
    GameObject* MakeFruit(const std::shared_ptr<Fruit>& record);
};
