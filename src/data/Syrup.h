// A syrup pumped into the cup.
#pragma once

#include "data/Ingredient.h"
#include "engine/Math.h"

class Syrup : public Ingredient {
public:
    // `_color` on the 0-1 scale.
    Syrup(ISyrup _syrup, std::int32_t _idx, Color _color);

    ISyrup syrup;
    Color color;
    std::int32_t idx;

protected:
    std::int32_t BaseCode() const override;
};
