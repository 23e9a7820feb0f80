// A player who knows every recipe, playing through the automation driver: given the order
// standing at the counter, it plays the gestures that build its units (the recipe's hot or iced
// form and the extras) at the five places, in the order of the places, and serves. Shared by the
// end-to-end tests and the benchmarks; each hands it the way its commands are run.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/Coffee.h"
#include "service/GameMngr.h"

class Barista {
public:
    using Runner = std::function<nlohmann::json(const std::string&)>;

    static constexpr const char* kFruits = "Game/P_Making/Place_0/Frige/Fruits/";
    static constexpr const char* kJug = "Game/P_Making/Place_0/Mixer/Container";
    static constexpr int kIce = 1, kIceGround = 2, kFirstFruit = 3, kLastFruit = 14;
    static constexpr int kFirstSyrup = 15, kFirstPowder = 22, kCoffeeCode = 30;
    static constexpr int kWater = 31, kMilk = 32, kSoda = 33, kSteamedMilk = 34;
    static constexpr int kFirstTopping = 35;
    static constexpr int kJugHolds = 4;

    explicit Barista(Runner run) : m_run(std::move(run)) {}

    // The units the order of a `state` answer asks for.
    static std::vector<int> OrderedUnits(const nlohmann::json& state) {
        const nlohmann::json& order = state["order"];
        std::vector<int> units;
        if (!order.is_object()) return units;
        const Coffee* item = GameMngr::g_Menu.Find(order["no"].get<int>());
        if (!item) return units;
        for (Ingredients code : order["isIce"].get<bool>() ? item->listIce : item->listHot)
            units.push_back(ToInt(code));
        for (const auto& code : order["added"]) units.push_back(code.get<int>());
        return units;
    }

    // Steps to the next or previous place and waits, as a player does, for it to slide in.
    void Move(const std::string& button) {
        Run("tap " + button);
        Run("step 0.3");
    }
    // Press on `from`, carry to `to` over a few frames, let go there.
    void Drag(const std::string& from, const std::string& to) {
        Run("down " + from);
        Run("step 0.1");
        Run("move " + to);
        Run("step 0.1");
        Run("up");
    }
    static std::string Fruit(int code) { return kFruits + std::to_string(code); }
    void FruitInto(int code, const std::string& target) {
        Drag(Fruit(code), target);
        Run("step 0.75");  // the fruit settles; the stations take the next one
    }
    void ScoopInto(const std::string& target) {
        Drag("Scoop", target);
        Run("step 2.5");  // poured, home, and loaded again
    }

    // Builds `units` from place 0 on and serves the cup.
    void MakeAndServe(const std::vector<int>& units) {
        auto count = [&](auto pick) {
            return static_cast<int>(std::count_if(units.begin(), units.end(), pick));
        };
        // Place 0: ice and whole fruit straight in, ground ones through the blender.
        bool fridgeOpen = false;
        std::vector<int> blend;
        for (int code : units) {
            if (code == kIce) ScoopInto("Drop_Cup");
            if (code >= kFirstFruit && code <= kLastFruit && code % 2 == 1) {
                if (!fridgeOpen) Run("tap Frige");
                fridgeOpen = true;
                FruitInto(code, "Drop_Cup");
            }
            if (code == kIceGround || (code >= kFirstFruit && code <= kLastFruit && code % 2 == 0))
                blend.push_back(code);
        }
        for (std::size_t from = 0; from < blend.size(); from += kJugHolds) {
            for (std::size_t i = from; i < std::min(blend.size(), from + kJugHolds); ++i) {
                if (blend[i] == kIceGround) {
                    ScoopInto("Drop_Mixer");
                    continue;
                }
                if (!fridgeOpen) Run("tap Frige");
                fridgeOpen = true;
                FruitInto(blend[i] - 1, "Drop_Mixer");
            }
            Run("tap MixerBtn");
            Run("step 4.6");
            Drag(kJug, "Drop_Cup");
            Run("step 5.6");
        }

        // Place 1: a stroke per syrup.
        Move("Btn_Next");
        for (int code : units)
            if (code >= kFirstSyrup && code < kFirstPowder) {
                Run("tap Syrup_" + std::to_string(code));
                Run("step 1.4");
            }

        // Place 2: a spoonful per powder.
        Move("Btn_Next");
        for (int code : units)
            if (code >= kFirstPowder && code < kCoffeeCode) {
                Drag("Powder_" + std::to_string(code), "Drop_Cup");
                Run("step 2.2");
            }

        // Place 3: shots, drinks from the dispenser, and steamed milk through the pitcher.
        Move("Btn_Next");
        for (int shot = 0; shot < count([](int c) { return c == kCoffeeCode; }); ++shot) {
            Run("tap Btn_Coffee_0");
            Run("step 5.1");
            Drag("Cup_0", "Drop_Cup");
            Run("step 5.6");
        }
        int chosen = 0;  // the dispenser starts every order on water
        auto choose = [&](int drink) {
            for (; chosen != drink; chosen = (chosen + 1) % 3) Run("tap D_R");
        };
        for (int code : units)
            if (code == kWater || code == kMilk || code == kSoda) {
                Drag("Cup", "Drop_Dispenser");
                choose(code - kWater);
                Run("tap D_Drink");
                Run("step 5.3");
            }
        for (int milk = 0; milk < count([](int c) { return c == kSteamedMilk; }); ++milk) {
            Drag("Steam", "Drop_Dispenser");
            choose(kMilk - kWater);
            Run("tap D_Drink");
            Run("step 4.9");
            Drag("Steam", "Drop_Stream");
            Run("tap Btn_Steam");
            Run("step 5.1");
            Drag("Steam", "Drop_Cup");
            Run("step 6.2");
        }

        // Place 4: a sprinkle per topping.
        Move("Btn_Next");
        for (int code : units)
            if (code >= kFirstTopping) {
                Run("down Topping_" + std::to_string(code));
                Run("step 0.1");
                Run("move Drop_Topping");
                Run("step 0.05");
                Run("up");
                Run("step 3.2");
            }
        Run("step 1.4");  // the last pieces land
        Run("tap Btn_Serve");
    }

private:
    nlohmann::json Run(const std::string& command) { return m_run(command); }

    Runner m_run;
};
