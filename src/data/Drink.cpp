#include "data/Drink.h"

Drink::Drink(IDrink _drink) : Ingredient(IType::DRINK), drink(_drink) {}

std::int32_t Drink::BaseCode() const {
    // Steamed milk has a code of its own after soda, so it is not milk's code plus one; steamed
    // water or soda stays what it was.
    if (drink == IDrink::MILK && status == IStatus::STEAMED)
        return ToInt(Ingredients::MILK_STEAMED);
    return IngredientBlock::kDrink + static_cast<std::int32_t>(drink);
}
