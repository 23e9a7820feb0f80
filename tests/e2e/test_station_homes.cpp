// Where the station objects go home to, however the player reached their place: by the on-screen
// arrows, by the keys (whose moves act later in the frame than a tap's), or by both in turn. A
// home taken while the place still slid in would send its object off the screen for good.
#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/StationsFixture.h"
#include "tests/support/CaseNames.h"

namespace {

constexpr int kLemon = 22, kGreenTea = 26, kAlmond = 36, kRainbow = 39, kBlender = 101;
constexpr const char* kNowhere = "0 3";  // over no drop target on any place
constexpr float kHalfWidth = 17.78f / 2;

std::string Jar(int id) {
    return "Game/P_Making/Place_2/Row/Powder_" + std::to_string(id);
}
std::string OnShelf(int id) {
    return "Game/P_Making/Place_0/Frige/Fruits/" + std::to_string(id);
}

// An object with a home, and what the player presses to carry it away.
struct Homed {
    std::string object, pressed;
};

// Per place, in order; the syrup pumps have no home to go back to.
const std::vector<std::vector<Homed>> kHomes = {
    {{"Scoop", "Scoop"}, {OnShelf(3), OnShelf(3)}, {OnShelf(7), OnShelf(7)}},
    {},
    {{Jar(kLemon) + "/Spoon", Jar(kLemon)}, {Jar(kGreenTea) + "/Spoon", Jar(kGreenTea)}},
    {{"Cup_0", "Cup_0"}, {"Cup_1", "Cup_1"}, {"Steam", "Steam"}},
    {{"Topping_35", "Topping_35"}, {"Topping_36", "Topping_36"}, {"Topping_39", "Topping_39"}},
};

struct WayCase {
    const char* way;
    std::vector<bool> byKey;  // into the work area, then each step on, and the serve
};

class StationHomes : public StationsTest, public testing::WithParamInterface<WayCase> {
protected:
    // One step as the case says: into the work area, on one place, or the serve.
    void Go(bool byKey, const std::string& button, Key key) {
        if (byKey) {
            PressKey(key);
        } else {
            Move(button);
        }
    }
};

TEST_P(StationHomes, EveryObjectGoesBackToWhereItRestsOnItsPlace) {
    const WayCase& c = GetParam();
    StartOwning(kFreeChoice, {kStrawberry, kMango, kLemon, kGreenTea, kAlmond, kRainbow},
                {{kMachine, 3}, {kDispenser, 3}});
    BackAtTheCounter();
    // The second order shows that a home lost in the first stays lost.
    for (int order = 1; order <= 2; ++order) {
        for (int place = 0; place < 5; ++place) {
            const bool byKey = c.byKey[static_cast<std::size_t>(place)];
            if (place == 0)
                Go(byKey, "Btn_OK", Key::Enter);
            else
                Go(byKey, "Btn_Next", Key::Right);
            ASSERT_EQ(State()["curIdx"], place) << "order " << order;
            if (place == 0) Run("tap Frige");
            for (const Homed& homed : kHomes[static_cast<std::size_t>(place)]) {
                const nlohmann::json rest = Get(homed.object)["position"];
                ASSERT_LT(std::abs(rest["x"].get<float>()), kHalfWidth) << homed.object;
                Drag(homed.pressed, kNowhere);
                Run("step 0.6");
                EXPECT_TRUE(Shown(homed.object)) << homed.object << ", order " << order;
                EXPECT_TRUE(StandsAt(homed.object, rest))
                    << homed.object << " is at " << Get(homed.object)["position"].dump()
                    << " rather than " << rest.dump() << ", order " << order;
            }
        }
        Go(c.byKey[5], "Btn_Serve", Key::Enter);
        ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StationHomes,
    testing::Values(WayCase{"by the arrows", {false, false, false, false, false, false}},
                    WayCase{"by the keys", {true, true, true, true, true, true}},
                    WayCase{"keys then arrows in turn", {true, false, true, false, true, false}},
                    WayCase{"arrows then keys in turn", {false, true, false, true, false, true}}),
    CaseNames::By<&WayCase::way>());

// Taking a fruit leaves its copy on the shelf, where the fruit stood, whether the fruit goes in
// or is lost; here with no blender on the counter, as early in the game.
struct ShelfCase {
    const char* what;
    bool enteredByKey;
    const char* letGoAt;
    std::vector<int> cup;
};

class FruitShelf : public StationsTest, public testing::WithParamInterface<ShelfCase> {};

TEST_P(FruitShelf, KeepsACopyWhereTheTakenFruitStood) {
    const ShelfCase& c = GetParam();
    StartOwning(kFreeChoice, {kStrawberry}, {{kBlender, 1}});
    BackAtTheCounter();
    if (c.enteredByKey)
        PressKey(Key::Enter);
    else
        Move("Btn_OK");
    Run("tap Frige");
    const nlohmann::json spot = Get(Fruit(kStrawberry))["position"];
    std::vector<int> cup;
    for (int take = 1; take <= 2; ++take) {
        Drag(Fruit(kStrawberry), c.letGoAt);
        Run("step 0.75");
        cup.insert(cup.end(), c.cup.begin(), c.cup.end());
        EXPECT_EQ(Cup(), Codes(cup)) << "take " << take;
        EXPECT_TRUE(Shown(Fruit(kStrawberry))) << "take " << take;
        EXPECT_TRUE(StandsAt(Fruit(kStrawberry), spot))
            << "take " << take << ": the copy is at " << Get(Fruit(kStrawberry))["position"].dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Takes, FruitShelf,
    testing::Values(ShelfCase{"into the cup after entering by key", true, "Drop_Cup", {3}},
                    ShelfCase{"over nothing after entering by key", true, kNowhere, {}},
                    ShelfCase{"into the cup after entering by tap", false, "Drop_Cup", {3}},
                    ShelfCase{"over nothing after entering by tap", false, kNowhere, {}}),
    CaseNames::By<&ShelfCase::what>());

}  // namespace
