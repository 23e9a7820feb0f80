// One menu item of the catalog: its number, name key, order-weight growth, unlock price,
// category and its hot and iced recipes.
#pragma once

#include "data/Ingredients.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct Coffee {
    // Unique; thousands digit = 1 + type (the menu-book page), hundreds digit 0 (the save keeps
    // no + 100 for the iced form).
    std::int32_t no = 0;
    std::int32_t key = 0;  // language key of the name
    // How much the item's order weight grows each time another order is taken.
    float weight = 0;
    std::int32_t price = 0;  // what the shop asks to unlock it
    CType type = CType::COFFEE;
    // One code per unit, in serving order; empty when the item has no such form.
    std::vector<Ingredients> listHot;
    std::vector<Ingredients> listIce;

    bool HasHot() const { return !listHot.empty(); }
    bool HasIce() const { return !listIce.empty(); }
    // The name in the current language.
    std::string GetName() const;

    // Every member is required; `path` names the record in errors ("coffeeList[3]").
    static void FromJson(const nlohmann::json& json, Coffee& out, const std::string& path);
};
