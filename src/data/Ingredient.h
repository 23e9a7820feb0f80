// An ingredient unit as a station holds it before it reaches a container: its kind, its state
// and, in the derived records, its position in its own enumeration.
#pragma once

#include "data/Ingredients.h"

#include <cstdint>

class Ingredient {
public:
    explicit Ingredient(IType _type) : type(_type) {}
    virtual ~Ingredient() = default;
    Ingredient(const Ingredient&) = default;
    Ingredient& operator=(const Ingredient&) = default;

    // The unit's code as it enters the serving cup: the kind's code, one higher when ground.
    Ingredients ToCode() const;

    IType type;
    IStatus status = IStatus::NORMAL;
    // The code in the normal state; 0 for kinds that set none (bare ice, drinks).
    std::int32_t id = 0;

protected:
    // The code of the record in its normal state (steamed milk counts as its own code).
    virtual std::int32_t BaseCode() const;
};
