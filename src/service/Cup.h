// The serving cup: the ingredient codes that will be graded, in the order they went in.
#pragma once

#include <cstdint>
#include <vector>

#include "data/Ingredients.h"

class Ingredient;

class Cup {
public:
    // The language key of the cup-full (and jug-full) alert.
    static constexpr int kFullAlertKey = 402;

    std::vector<Ingredients> list;
    std::int32_t capacity = 5;  // 4 + (1 + ... + L) for cup-size level L: 5, 7 or 10
    bool isOn = true;           // standing at its home place at "Coffee & Drink"

    explicit Cup(std::int32_t _capacity);

    // Room for one more unit; otherwise the cup-full alert (key 402) and false.
    bool CheckIsPour() const;
    // Room for the blender jug's whole content; otherwise the alert and false.
    bool CheckCapacityMixer() const;
    // Appends without testing the room (callers test first), then refreshes the cup gauge.
    void Add(Ingredients code);
    void Add(const Ingredient& record);
    // Drops the last unit, if any, then refreshes the gauge.
    void Remove();
    // Empties the cup and sets the gauge to 0 at once.
    void Clear();
};
