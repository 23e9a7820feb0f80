/*
 * Numbers the powders one code apart from 22: position 6 gives 28, POWDER_CHOCO.
 */
#include "data/Powder.h"

Powder::Powder(IPowder _powder, std::int32_t _idx, Color _color)
    : Ingredient(IType::POWDER), powder(_powder), color(_color), idx(_idx) {
    id = Powder::BaseCode();
}

std::int32_t Powder::BaseCode() const {
    return IngredientBlock::kPowder + idx;
}
