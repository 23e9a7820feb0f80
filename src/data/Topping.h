// A topping sprinkled onto the cup.
#pragma once

#include "data/Ingredient.h"

class Topping : public Ingredient {
public:
    Topping(ITopping _topping, std::int32_t _idx);

    // Two bottles hold the same topping when they sit at the same position.
    bool Equals(const Topping& other) const { return idx == other.idx; }

    ITopping topping;
    std::int32_t idx;

protected:
    std::int32_t BaseCode() const override;
};
