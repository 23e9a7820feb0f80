// The catalog document: the menu and the ingredient list, read from JSON and checked against
// everything the rest of the game takes for granted about them, so that a game never starts on
// a catalog it cannot play.
#pragma once

#include "data/Coffee.h"
#include "data/Ingredient2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The two views of the same document.
struct CoffeeData {
    std::vector<Coffee> coffeeList;
};
struct IngredientData {
    std::vector<Ingredient2> ingrList;
};

struct CatalogResult;

class Catalog {
public:
    // The items every new player owns; the last of them is also owned in its iced form.
    static constexpr std::int32_t kStarterNos[] = {1000, 1001, 1002};
    static constexpr std::int32_t kStarterWithIced = 1002;
    // The drink the player makes as they like: any non-empty cup is right for it.
    static constexpr std::int32_t kFreeChoiceNo = 1010;
    // The drink the shop sells only with the larger cup.
    static constexpr std::int32_t kLargeCupNo = 2008;
    static constexpr std::int32_t kFirstNo = 1000;
    static constexpr std::int32_t kLastNo = 4999;
    // The save names an item's iced form by its number plus this.
    static constexpr std::int32_t kIcedOffset = 100;
    // The most units the largest serving cup holds.
    static constexpr std::size_t kLargestCup = 10;
    // Prices the shop asks are never more than the most money a player can hold; a unit's price
    // stays far enough below it that a full cup at the best pay is still a sound amount.
    static constexpr std::int32_t kMaxPrice = 9999999;
    static constexpr std::int32_t kMaxUnitPrice = 100000;
    // An item's weight grows by this much at most per order taken.
    static constexpr float kMaxWeight = 1000;

    CoffeeData menu;
    IngredientData ingredients;

    // Reads `text` and checks it; the result holds the catalog or the reason it was refused.
    static CatalogResult Parse(const std::string& text);

    // The first rule `catalog` breaks, or an empty text when it keeps them all.
    static std::string Check(const Catalog& catalog);
};

struct CatalogResult {
    std::optional<Catalog> catalog;
    std::string error;  // empty when catalog is set

    explicit operator bool() const { return catalog.has_value(); }
};
