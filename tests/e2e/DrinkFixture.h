// A player who knows every recipe (tests/support/Barista): given the order standing at the
// counter, it plays the gestures that build its units at the five places, and serves.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/StationsFixture.h"
#include "tests/support/Barista.h"

class DrinkTest : public StationsTest {
protected:
    static constexpr int kIce = Barista::kIce, kIceGround = Barista::kIceGround;
    static constexpr int kFirstFruit = Barista::kFirstFruit, kLastFruit = Barista::kLastFruit;
    static constexpr int kFirstSyrup = Barista::kFirstSyrup, kFirstPowder = Barista::kFirstPowder;
    static constexpr int kCoffeeCode = Barista::kCoffeeCode;
    static constexpr int kWater = Barista::kWater, kMilk = Barista::kMilk, kSoda = Barista::kSoda;
    static constexpr int kSteamedMilk = Barista::kSteamedMilk;
    static constexpr int kFirstTopping = Barista::kFirstTopping;

    // What the save must own to make `units`: each fruit, syrup, powder and topping once (a
    // ground fruit from its whole one).
    static std::vector<int> Owned(const std::vector<int>& units) {
        std::vector<int> owned;
        for (int code : units) {
            int id = code;
            if (code >= kFirstFruit && code <= kLastFruit && code % 2 == 0) id = code - 1;
            if (id < kFirstFruit || (id >= kCoffeeCode && id < kFirstTopping)) continue;
            if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
        }
        return owned;
    }

    // The units the order standing at the counter asks for.
    std::vector<int> OrderedUnits() { return Barista::OrderedUnits(State()); }

    // Builds `units` from place 0 on and serves the cup.
    void MakeAndServe(const std::vector<int>& units) { barista.MakeAndServe(units); }
};
