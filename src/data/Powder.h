// A powder spooned into the cup.
#pragma once

#include "data/Ingredient.h"
#include "engine/Math.h"

class Powder : public Ingredient {
public:
    // `_color` on the 0-1 scale.
    Powder(IPowder _powder, std::int32_t _idx, Color _color);

    IPowder powder;
    Color color;
    std::int32_t idx;

protected:
    std::int32_t BaseCode() const override;
};
