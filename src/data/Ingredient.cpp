#include "data/Ingredient.h"

std::int32_t Ingredient::BaseCode() const {
    // Only ice is ever built as a bare record; coffee goes into the cup as a code directly, but a
    // bare coffee record still has an obvious answer.
    switch (type) {
        case IType::ICE:
            return ToInt(Ingredients::ICE);
        case IType::COFFEE:
            return ToInt(Ingredients::COFFEE);
        default:
            return 0;
    }
}

Ingredients Ingredient::ToCode() const {
    std::int32_t code = BaseCode();
    if (status == IStatus::GROUND && code != 0) ++code;
    return static_cast<Ingredients>(code);
}
