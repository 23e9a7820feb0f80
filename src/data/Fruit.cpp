/*
 * Places a fruit in the code table, two codes to a fruit: position 2 gives 3 + 4 = 7, the mango.
 */
#include "data/Fruit.h"

Fruit::Fruit(IFruit _fruit, std::int32_t _idx, Color _color)
    : Ingredient(IType::FRUIT), fruit(_fruit), color(_color), idx(_idx) {
    id = Fruit::BaseCode();
}

Ingredients Fruit::ToIngredients() const {
    return static_cast<Ingredients>(IngredientBlock::kFruit + 2 * static_cast<std::int32_t>(fruit));
}

std::int32_t Fruit::BaseCode() const {
    return IngredientBlock::kFruit + 2 * idx;
}
