// A whole fruit from the fridge; the blender marks it ground.
#pragma once

#include "data/Ingredient.h"
#include "engine/Math.h"

class Fruit : public Ingredient {
public:
    // `_color` carries r, g, b on the 0-255 scale (a = 1): the scale the blender mixes on.
    Fruit(IFruit _fruit, std::int32_t _idx, Color _color);

    // The whole fruit's code, whatever the record's state: the cost list is written in it.
    Ingredients ToIngredients() const;

    IFruit fruit;
    Color color;
    std::int32_t idx;

protected:
    std::int32_t BaseCode() const override;
};
