// A small catalog document that keeps every rule, built in code so each test can break exactly
// one thing in it.
#pragma once

#include "data/Ingredients.h"

#include <nlohmann/json.hpp>

#include <string>

inline nlohmann::json CatalogItem(int no, int type, nlohmann::json hot, nlohmann::json ice) {
    return {{"no", no},     {"key", no},      {"weight", 2.5}, {"price", 100},
            {"type", type}, {"listHot", hot}, {"listIce", ice}};
}

// An entry for each of the 40 codes, every one of the right kind.
inline nlohmann::json AllIngredients() {
    nlohmann::json list = nlohmann::json::array();
    for (int code = 1; code <= 40; ++code)
        list.push_back({{"id", code},
                        {"type", static_cast<int>(KindOfCode(static_cast<Ingredients>(code)))},
                        {"key", 500 + code},
                        {"price", 10},
                        {"unlock", 100}});
    return list;
}

inline nlohmann::json ValidCatalog() {
    nlohmann::json doc;
    doc["coffeeList"] = nlohmann::json::array({
        CatalogItem(1000, 0, {30, 30}, nlohmann::json::array()),
        CatalogItem(1001, 0, {30, 30, 35}, nlohmann::json::array()),
        CatalogItem(1002, 0, {30, 31, 31}, {1, 30, 31, 31}),
        CatalogItem(2001, 1, nlohmann::json::array(), {1, 27, 32}),
    });
    doc["ingrList"] = AllIngredients();
    return doc;
}
