/*
 * A syrup's id is its block's base plus idx, set after idx.
 */
#include "data/Syrup.h"

Syrup::Syrup(ISyrup _syrup, std::int32_t _idx, Color _color)
    : Ingredient(IType::SYRUP), syrup(_syrup), color(_color), idx(_idx) {
    id = Syrup::BaseCode();
}

std::int32_t Syrup::BaseCode() const {
    return IngredientBlock::kSyrup + idx;
}
