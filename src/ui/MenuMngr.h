// The menu book: every drink of the catalog on one of four category panels, with its picture,
// name, lock, recipe, serve gauge and medal. Built on its first call in a scene, refreshed at
// every day's start; a counted serve moves one gauge.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Ingredients.h"
#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class ScrollView;
class Sprite;

class MenuMngr : public Behaviour {
public:
    static constexpr int kPanels = 4;
    // An entry's place under its panel, by its running index i over the whole catalog:
    // (kEntryX, kEntryTop - kEntryStep * i), its upper-left corner.
    static constexpr float kEntryX = -690.f;
    static constexpr float kEntryTop = 465.f;
    static constexpr float kEntryStep = 190.f;
    static constexpr std::int32_t kFreeChoice = 1010;

    static MenuMngr* Instance() { return instance; }

    // The entries of the last build, by drink number.
    static inline std::map<std::int32_t, Ref<GameObject>> menus;

    // --- wired by the scene builder ---
    std::string p_ItemCoffee = "Prefabs/ItemCoffee";
    // Panel k holds the drinks numbered (k + 1) * 1000 to (k + 1) * 1000 + 999; each stands in
    // the content of the list in o_Lists[k].
    std::array<Ref<GameObject>, kPanels> o_MenuPanels;
    std::array<Ref<ScrollView>, kPanels> o_Lists;
    // [0] bronze, [1] silver, [2] gold.
    std::array<std::shared_ptr<Sprite>, 3> medals;
    // One per catalog drink, in catalog order.
    std::vector<std::shared_ptr<Sprite>> pictures;

    void Awake() override;
    void OnDestroy() override;
    // Each time the book opens, the shares of S follow the serves made since.
    void OnEnable() override;
    void ShowShares();

    void SetMenuUI();
    // One recipe line: a red (hot) or blue (iced) dot and the names joined by " + "; empty for
    // an empty list.
    static std::string SetRecipe(const std::vector<Ingredients>& list, bool isHot);
    void UpdateGage(std::int32_t no);

    // The book over the game, and away again (also at the day's end).
    void Open();
    void Close();

private:
    static inline MenuMngr* instance = nullptr;
};
