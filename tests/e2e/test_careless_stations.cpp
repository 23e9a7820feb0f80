// A careless player at "Coffee & Drink" and at "Toppings": presses and drags between every
// object of the place and anywhere at all, in any order and at any pace. Nothing may overfill,
// whatever the dispenser names as standing under its spout stands there, and once the hands are
// still every station must come back to rest and the place be left.
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/StationsFixture.h"

namespace {

struct Place {
    int index;
    std::vector<std::string> things;
};

class CarelessAtStations : public StationsTest,
                           public testing::WithParamInterface<std::tuple<Place, unsigned>> {
protected:
    // Whether what the dispenser of `state` names as standing under its spout, if anything,
    // stands there.
    bool NamedStandsAtSpout(const nlohmann::json& state) {
        const nlohmann::json layed = state["dispenser"]["layedObj"];
        return !layed.is_string() || StandsAtSpout(layed.get<std::string>());
    }
};

TEST_P(CarelessAtStations, NeverOverfillsAndAlwaysComesToRest) {
    const auto& [place, seed] = GetParam();
    StartOwning(kFreeChoice, {36, 39}, {{kMachine, 3}, {kDispenser, 3}});
    ToPlace(place.index);
    std::mt19937 rng(seed);
    auto any = [&] { return place.things[rng() % place.things.size()]; };
    for (int act = 0; act < 100; ++act) {
        session.Execute("down " + any());  // a name that is hidden now is simply refused
        session.Execute("step " + std::to_string((rng() % 4) * 0.05));
        session.Execute("move " + any());
        session.Execute("step " + std::to_string((rng() % 4) * 0.05));
        session.Execute("up");
        if (rng() % 3 == 0) session.Execute("step " + std::to_string((rng() % 30) * 0.1));
        const nlohmann::json s = State();
        ASSERT_LE(s["cup"]["list"].size(), s["cup"]["capacity"].get<std::size_t>()) << act;
        ASSERT_TRUE(NamedStandsAtSpout(s)) << s["dispenser"]["layedObj"] << ", act " << act;
    }
    Run("step 15");
    const nlohmann::json rest = State();
    EXPECT_TRUE(NamedStandsAtSpout(rest)) << rest["dispenser"]["layedObj"];
    EXPECT_FALSE(rest["dispenser"]["pouring"]);
    EXPECT_FALSE(rest["coffeeMachine"]["pouring"]);
    EXPECT_FALSE(rest["coffeeMachine"]["steamPouring"]);
    EXPECT_FALSE(rest["coffeeMachine"]["steaming"]);
    EXPECT_EQ(rest["coffeeMachine"]["extracting"], nlohmann::json({false, false}));
    EXPECT_EQ(Get("Sprinkles")["children"].size(), 0u);
    Run("tap Btn_Prev");
    EXPECT_EQ(State()["curIdx"], place.index - 1) << "the place can be left";
}

const Place kCoffeeAndDrink{
    3,
    {"Cup", "Steam", "Cup_0", "Cup_1", "Btn_Coffee_0", "Btn_Coffee_1", "Btn_Steam", "D_L", "D_R",
     "D_Drink", "Drop_Cup", "-6.6 -2.3", "2.86 -1", "0 3", "8 -4"}};
const Place kToppings{
    4, {"Topping_35", "Topping_36", "Topping_39", "Drop_Topping", "6.2 -1", "0 3", "-8 4", "8 -4"}};

INSTANTIATE_TEST_SUITE_P(Seeds, CarelessAtStations,
                         testing::Combine(testing::Values(kCoffeeAndDrink, kToppings),
                                          testing::Values(1u, 2u, 3u)));

}  // namespace
