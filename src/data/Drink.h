// What the dispenser pours into the cup or the steam pitcher; steaming changes milk only.
#pragma once

#include "data/Ingredient.h"
#include "engine/Math.h"

class Drink : public Ingredient {
public:
    // Leaves `id` at 0: a drink is looked up by `drink`, never by its code.
    explicit Drink(IDrink _drink);

    IDrink drink;
    Color color = Color::Clear();

protected:
    std::int32_t BaseCode() const override;
};
