// One ingredient of the catalog: its code, kind, name key, the value of one unit (which prices
// both an order's revenue and its cost) and what the shop asks to unlock it.
#pragma once

#include "data/Ingredients.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

struct Ingredient2 {
    std::int32_t id = 0;  // the code in Ingredients; unique
    IType type = IType::ICE;
    std::int32_t key = 0;  // language key of the name
    std::int32_t price = 0;
    std::int32_t unlock = 0;

    // The name in the current language.
    std::string GetName() const;

    // Every member is required; `path` names the record in errors ("ingrList[3]").
    static void FromJson(const nlohmann::json& json, Ingredient2& out, const std::string& path);
};
