/*
 * A topping's id is its block's base plus idx, set after idx.
 */
#include "data/Topping.h"

Topping::Topping(ITopping _topping, std::int32_t _idx)
    : Ingredient(IType::TOPPING), topping(_topping), idx(_idx) {
    id = Topping::BaseCode();
}

std::int32_t Topping::BaseCode() const {
    return IngredientBlock::kTopping + idx;
}
