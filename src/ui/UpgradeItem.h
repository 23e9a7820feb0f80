// One entry of the upgrade shop (an ingredient, a drink, a tool or a decoration, told apart by
// its id) and its purchase with every rule that guards it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Image;
class SaveData;
class Sprite;
class TextLabel;

class UpgradeItem : public Behaviour {
public:
    // Id ranges: ingredients, tools, decorations, drinks.
    static constexpr std::int32_t kLastIngredient = 40;
    static constexpr std::int32_t kLastFruit = 13;
    static constexpr std::int32_t kFridge = 100, kBlender = 101;
    static constexpr std::int32_t kFirstLevelledTool = 102, kLastLevelledTool = 104;
    static constexpr std::int32_t kFirstDeco = 200, kLastDeco = 299;
    static constexpr std::int32_t kFirstDrink = 1000, kLastDrink = 4999;
    static constexpr std::int32_t kFreeChoice = 1010;
    static constexpr std::int32_t kMaxLevel = 3;
    static constexpr std::int32_t kPricePerLevel = 500;
    static constexpr double kBoughtWeight = 100;

    // --- wired by the template ---
    Ref<TextLabel> title;
    Ref<TextLabel> price;
    Ref<GameObject> btn;
    Ref<GameObject> com;
    Ref<Image> image;
    Ref<GameObject> locked;
    // The buy button's look while the money does not reach the price (a child of the button).
    Ref<GameObject> o_Poor;

    std::int32_t id = 0;
    std::int32_t iPrice = 0;
    std::int32_t key = 0;
    std::shared_ptr<Sprite> star;

    void SetText(const std::string& name, std::int32_t cost, std::int32_t entryId);
    void SetImage(std::shared_ptr<Sprite> sprite);
    void SetImage(std::shared_ptr<Sprite> sprite, int width, int height);
    void SetPurchase(bool playSound);
    void SetUpgrade(std::int32_t g);
    void SetStar(std::shared_ptr<Sprite> sprite) { star = std::move(sprite); }
    void SetKey(std::int32_t k) { key = k; }
    void Purchase();
    // Every frame the entry shows: the buy button looks greyed while the money is short.
    void Update() override;

    // A tool's level in the save; a tool the save lacks stands at level 1.
    static std::int32_t ToolLevel(const SaveData& save, std::int32_t tool);
    static bool Holds(const std::vector<std::int32_t>& list, std::int32_t id);

private:
    // The step of a purchase that changes the save; false when it is refused.
    bool BuyIngredient();
    bool BuyDrink();
    void BuyTool();
    void BuyDeco();
    // The sibling entry of the next drink in the list, or null after the last one.
    GameObject* NextDrinkEntry() const;
    // What the buy button looks like now; -1 until first shown.
    int m_poorShown = -1;
};
