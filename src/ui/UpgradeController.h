// The upgrade shop's four lists (ingredients, drinks, tools, decorations), built once per game
// scene when the shop is first shown. The entries themselves carry out their purchases.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class SaveData;
class ScrollView;
class Sprite;

class UpgradeController : public Behaviour {
public:
    // The ingredient tab: fruits, syrups, powders, toppings, in this order.
    static constexpr std::array<std::int32_t, 27> kIngrIds = {3,  5,  7,  9,  11, 13,      // fruits
                                                              15, 16, 17, 18, 19, 20, 21,  // syrups
                                                              28, 22, 25, 24, 23, 26, 27,
                                                              29,                       // powders
                                                              35, 36, 37, 38, 39, 40};  // toppings
    static constexpr int kDecoCount = 18;
    static constexpr int kToolCount = 5;
    static constexpr std::int32_t kFirstToolKey = 306;
    static constexpr std::int32_t kFirstToolLineKey = 310;
    static constexpr std::int32_t kFirstDecoKey = 320;
    static constexpr std::int32_t kNotOwnedKey = 424;

    // --- wired by the scene builder ---
    Ref<GameObject> content_Ingr, content_Menu, content_Tool, content_Deco;
    // The lists the contents scroll in, in the same order, to size them.
    std::array<Ref<ScrollView>, 4> lists;
    std::string p_Item = "Prefabs/ShopItem";
    std::string p_Starts = "Prefabs/ShopStars";
    std::string p_SubTxt = "Prefabs/ShopSubTxt";
    std::shared_ptr<Sprite> star;
    // Entries stand in rows of `columns`, each `cell` apart (canvas units).
    int columns = 5;
    Vec2 cell{290, 330};

    // The pictures, one per entry in the order of each tab.
    std::vector<std::shared_ptr<Sprite>> fruits, syrups, toppings, powders, coffees, tools, decos;

    SaveData* data = nullptr;

    void Start() override;

    void SetIngr();
    void SetCoffee();
    void SetTools();
    void SetDecos();

    static std::int32_t DecoPrice(int j) { return 400 + 80 * j; }

private:
    // A copy of p_Item as entry n of `content`, placed in its grid.
    GameObject* AddItem(GameObject* content, int n, const std::string& name);
    void SizeList(std::size_t list, int entries);
};
