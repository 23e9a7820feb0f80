// The current customer's request.
#pragma once

#include <vector>

#include "data/Coffee.h"
#include "data/Ingredients.h"

struct Order {
    Coffee coffee;
    bool isIce = false;
    std::vector<Ingredients> added;  // extras, each once, in the order asked
};
