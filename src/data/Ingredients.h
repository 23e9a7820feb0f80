// The ingredient vocabulary: one integer code per unit that can go into a drink, and the small
// per-kind enumerations whose values are offsets inside the code table's blocks.
#pragma once

#include <cstdint>

// 0 is not a code. Containers, recipes and the save all hold these.
enum class Ingredients : std::int32_t {
    ICE = 1,
    ICE_GROUND = 2,
    FRUIT_STRAWBERRY = 3,
    FRUIT_STRAWBERRY_GROUND = 4,
    FRUIT_BLUEBERRY = 5,
    FRUIT_BLUEBERRY_GROUND = 6,
    FRUIT_MANGO = 7,
    FRUIT_MANGO_GROUND = 8,
    FRUIT_KIWI = 9,
    FRUIT_KIWI_GROUND = 10,
    FRUIT_PEACH = 11,
    FRUIT_PEACH_GROUND = 12,
    FRUIT_BANANA = 13,
    FRUIT_BANANA_GROUND = 14,
    SYRUP_SUGAR = 15,
    SYRUP_VANILA = 16,
    SYRUP_HAZELNUT = 17,
    SYRUP_CARAMEL = 18,
    SYRUP_CHOCOLATE = 19,
    SYRUP_ROSE = 20,
    SYRUP_BLUE = 21,
    POWDER_LEMON = 22,
    POWDER_TOFEENUT = 23,
    POWDER_GREENGRAPE = 24,
    POWDER_GRAPEFRUIT = 25,
    POWDER_GREANTEA = 26,
    POWDER_MILKTEA = 27,
    POWDER_CHOCO = 28,
    POWDER_YOGURT = 29,
    COFFEE = 30,
    WATER = 31,
    MILK = 32,
    SODA = 33,
    MILK_STEAMED = 34,
    TOPPING_WHIPPING = 35,
    TOPPING_AMOND = 36,
    TOPPING_PEARL = 37,
    TOPPING_CHOCO = 38,
    TOPPING_RAINBOW = 39,
    TOPPING_JELLY = 40,
};

// The table is laid out in blocks so that stations can compute a code from a position.
namespace IngredientBlock {
inline constexpr std::int32_t kFirst = 1;
inline constexpr std::int32_t kLast = 40;
inline constexpr std::int32_t kFruit = 3;  // whole fruit at kFruit + 2 * position, ground next
inline constexpr std::int32_t kFruitCount = 6;
inline constexpr std::int32_t kSyrup = 15;
inline constexpr std::int32_t kSyrupCount = 7;
inline constexpr std::int32_t kPowder = 22;
inline constexpr std::int32_t kPowderCount = 8;
inline constexpr std::int32_t kDrink = 31;  // water, milk, soda; steamed milk after them
inline constexpr std::int32_t kTopping = 35;
inline constexpr std::int32_t kToppingCount = 6;
}  // namespace IngredientBlock

constexpr std::int32_t ToInt(Ingredients code) {
    return static_cast<std::int32_t>(code);
}
constexpr bool IsIngredientCode(std::int32_t value) {
    return value >= IngredientBlock::kFirst && value <= IngredientBlock::kLast;
}

// Kind of an ingredient record and of a catalog ingredient.
enum class IType : std::int32_t {
    ICE = 0,
    FRUIT = 1,
    SYRUP = 2,
    COFFEE = 3,
    DRINK = 4,
    POWDER = 5,
    TOPPING = 6
};

enum class IStatus : std::int32_t { NORMAL = 0, GROUND = 1, STEAMED = 2 };

enum class IFruit : std::int32_t {
    STRAWBERRY = 0,
    BLUEBERRY = 1,
    MANGO = 2,
    KIWI = 3,
    PEACH = 4,
    BANANA = 5
};

enum class ISyrup : std::int32_t {
    SUGER = 0,
    VANILA = 1,
    HAZELNUT = 2,
    CARAMEL = 3,
    CHOCOLATE = 4,
    ROSE = 5,
    BLUE = 6,
};

// Position 1 is the powder the code table calls POWDER_TOFEENUT: only the position links them.
enum class IPowder : std::int32_t {
    LEMON = 0,
    SWEETPOTATO = 1,
    GREENGRAPE = 2,
    GRAPEFRUIT = 3,
    GREANTEA = 4,
    MILKTEA = 5,
    CHOCO = 6,
    YOGURT = 7,
};

enum class ITopping : std::int32_t {
    WHIPPING = 0,
    AMOND = 1,
    PEARL = 2,
    CHOCO = 3,
    RAINBOW = 4,
    JELLY = 5
};

// What the dispenser pours.
enum class IDrink : std::int32_t { WATER = 0, MILK = 1, SODA = 2 };

// Category of a menu item; also its menu-book page (the thousands digit of its number is 1 + this).
enum class CType : std::int32_t { COFFEE = 0, BEVERAGE = 1, ADE_TEA = 2, SMOOTHIE = 3 };

// The kind a code belongs to, by its block.
constexpr IType KindOfCode(Ingredients code) {
    const std::int32_t c = ToInt(code);
    if (c <= 2) return IType::ICE;
    if (c < IngredientBlock::kSyrup) return IType::FRUIT;
    if (c < IngredientBlock::kPowder) return IType::SYRUP;
    if (c < ToInt(Ingredients::COFFEE)) return IType::POWDER;
    if (c == ToInt(Ingredients::COFFEE)) return IType::COFFEE;
    if (c < IngredientBlock::kTopping) return IType::DRINK;
    return IType::TOPPING;
}
