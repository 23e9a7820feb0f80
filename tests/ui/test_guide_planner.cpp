// The guide's next gesture, read from the game's state alone: one row per situation a player
// meets while making a drink, from the counter to the serve.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/GuidePlanner.h"

namespace {

using View = GuidePlanner::View;
using Step = GuidePlanner::Step;
using Kind = GuidePlanner::Kind;

// These codes also turn up inside the expected object names: 17 in "Syrup_17", 22 in "Powder_22",
// 35 in "Topping_35", and 3 alone as the fruit in the fridge. A ground code is its whole
// ingredient's code plus one, so an order for 4 is met by dragging "3" to the blender.
constexpr int kIce = 1, kIceGround = 2, kStrawberry = 3, kStrawberryGround = 4;
constexpr int kHazelnut = 17, kLemon = 22, kCoffee = 30, kWater = 31, kMilk = 32;
constexpr int kSteamedMilk = 34, kWhip = 35;
constexpr int kBlended = 2;

Step Press(const std::string& what) {
    return {Kind::Press, what, {}};
}
Step Drag(const std::string& what, const std::string& onto) {
    return {Kind::Drag, what, onto};
}

// In the work area at `place`, making `expected`, with `cup` in the cup so far.
View At(int place, std::vector<int> expected, std::vector<int> cup = {}) {
    // Fields not set here keep View's defaults, and a row that needs another value changes it
    // through With.
    View view;
    view.inWorkArea = true;
    view.place = place;
    view.expected = std::move(expected);
    view.cup = std::move(cup);
    return view;
}

// Water stands twice because each unit is poured separately. The list must stay above kCases: both
// are initialized in order of definition, and the rows copy it while the table is being built.
const std::vector<int> kIcedAmericano{kIce, kCoffee, kWater, kWater};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct Case {
    const char* name;
    View view;
    Step expected;
};

// Works on its own copy of the view and returns it, so a change can be written inside a table row
// without reaching another row.
View With(View view, const std::function<void(View&)>& change) {
    change(view);
    return view;
}

// Rows next to each other often differ in one fact, which shows what decides the gesture. At place
// 3 with only coffee in the cup, water could be poured there, but the missing ice belongs to place
// 0, so the guide steps back. The cup's order is irrelevant: water, ice, water, coffee completes
// the iced americano. A cup at its capacity of 2 is served even though the whip is missing.
const Case kCases[] = {
    // At the counter.
    {"OrderWaitingIsTaken", With({}, [](View& v) { v.orderWaiting = true; }), Press("Btn_OK")},
    {"NoOrderYetNothingToDo", View{}, Step{}},
    // Stepping between places, and serving.
    {"FirstUnitIsIceAtPlaceZero", At(0, kIcedAmericano), Drag("Scoop", "Drop_Cup")},
    {"PlaceDoneStepsOn", At(0, kIcedAmericano, {kIce}), Press("Btn_Next")},
    {"UnitOfAnEarlierPlaceStepsBack", At(3, kIcedAmericano, {kCoffee}), Press("Btn_Prev")},
    {"AllInStepsOn", At(3, kIcedAmericano, {kWater, kIce, kWater, kCoffee}), Press("Btn_Next")},
    {"AllInAtTheLastPlaceServes", At(4, kIcedAmericano, {kIce, kCoffee, kWater, kWater}),
     Press("Btn_Serve")},
    {"SurplusDoesNotHoldTheServe", At(4, {kCoffee}, {kCoffee, kHazelnut}), Press("Btn_Serve")},
    {"FullCupIsServedAsItIs",
     With(At(4, {kCoffee, kWhip}, {kCoffee, kCoffee}), [](View& v) { v.cupCapacity = 2; }),
     Press("Btn_Serve")},
    {"StationAtWorkIsWaitedFor",
     With(At(3, kIcedAmericano, {kIce}), [](View& v) { v.placeFree = false; }), Step{}},
    // Ice & Fruits.
    {"ClosedFridgeOpensFirst", At(0, {kStrawberry}), Press("Frige")},
    {"WholeFruitIntoTheCup", With(At(0, {kStrawberry}), [](View& v) { v.fridgeOpen = true; }),
     Drag("3", "Drop_Cup")},
    {"GroundFruitIntoTheBlender",
     With(At(0, {kStrawberryGround, kIceGround}), [](View& v) { v.fridgeOpen = true; }),
     Drag("3", "Drop_Mixer")},
    {"GroundIceIntoTheBlender",
     With(At(0, {kStrawberryGround, kIceGround}), [](View& v) { v.mixer = {kStrawberry}; }),
     Drag("Scoop", "Drop_Mixer")},
    {"FilledBlenderRuns",
     With(At(0, {kStrawberryGround, kIceGround}),
          [](View& v) {
              // The blender holds whole codes while the order names ground ones, and in the
              // opposite order; the two must still match for the button to be next.
              v.mixer = {kIce, kStrawberry};
          }),
     Press("MixerBtn")},
    {"BlendIsPoured", With(At(0, {kStrawberryGround}), [](View& v) { v.mixerStatus = kBlended; }),
     Drag("Container", "Drop_Cup")},
    {"BlendLeftBehindCallsBack",
     With(At(2, {kStrawberryGround}), [](View& v) { v.mixerStatus = kBlended; }),
     Press("Btn_Prev")},
    // Syrups, powders, toppings.
    {"SyrupIsPressed", At(1, {kCoffee, kHazelnut}, {kCoffee}), Press("Syrup_17")},
    {"PowderSpoonToTheCup", At(2, {kLemon}), Drag("Powder_22", "Drop_Cup")},
    {"ToppingOverTheCup", At(4, {kCoffee, kWhip}, {kCoffee}), Drag("Topping_35", "Drop_Topping")},
    // Coffee & Drink.
    {"ShotIsPulled", At(3, {kCoffee}), Press("Btn_Coffee_0")},
    {"PulledShotIsPoured", With(At(3, {kCoffee}), [](View& v) { v.shotReady = true; }),
     Drag("Cup_0", "Drop_Cup")},
    {"ShotCupOnItsWayBackIsWaitedFor",
     With(At(3, {kCoffee, kCoffee}, {kCoffee}), [](View& v) { v.shotCupBack = false; }), Step{}},
    {"CupGoesUnderTheSpout", At(3, kIcedAmericano, {kIce, kCoffee}), Drag("Cup", "Drop_Dispenser")},
    {"ChosenDrinkIsPoured",
     With(At(3, kIcedAmericano, {kIce, kCoffee}), [](View& v) { v.underSpout = "Cup"; }),
     Press("D_Drink")},
    {"OtherDrinkIsChosenFirst", With(At(3, {kMilk}), [](View& v) { v.underSpout = "Cup"; }),
     Press("D_R")},
    {"PouredCupGoingHomeIsWaitedFor",
     With(At(3, kIcedAmericano, {kIce, kCoffee, kWater}),
          [](View& v) {
              // One water is still missing, and without spoutPoured this would be the situation of
              // ChosenDrinkIsPoured, which presses the spout again. The flag turns that into
              // waiting.
              v.underSpout = "Cup";
              v.spoutPoured = true;
          }),
     Step{}},
    {"CupWithItsDrinksComesHomeForTheShot",
     With(At(3, {kCoffee, kWater}, {kWater}), [](View& v) { v.underSpout = "Cup"; }),
     Drag("Cup", "Drop_Cup")},
    {"EmptyPitcherGoesUnderTheSpout", At(3, {kSteamedMilk}), Drag("Steam", "Drop_Dispenser")},
    {"PitcherIsFilledWithMilk",
     With(At(3, {kSteamedMilk}), [](View& v) { v.underSpout = "Steam"; }), Press("D_R")},
    {"MilkGoesToTheWand",
     With(At(3, {kSteamedMilk}),
          [](View& v) {
              // The pitcher is still under the spout as in the row before, but pitcherDrink now
              // says it holds milk, so filling gives way to moving it to the wand.
              v.underSpout = "Steam";
              v.pitcherDrink = 1;
          }),
     Drag("Steam", "Drop_Stream")},
    {"MilkIsSteamed", With(At(3, {kSteamedMilk}), [](View& v) { v.pitcherDrink = 1; }),
     Press("Btn_Steam")},
    {"SteamedMilkIsPoured",
     With(At(3, {kSteamedMilk}),
          [](View& v) {
              // The same filled pitcher as in MilkIsSteamed; pitcherSteamed alone changes the
              // gesture from pressing the steam button to pouring.
              v.pitcherDrink = 1;
              v.pitcherSteamed = true;
          }),
     Drag("Steam", "Drop_Cup")},
};

// Needs no setup or world, since the planner is handed everything it looks at in the View.
class GuidePlannerCase : public ::testing::TestWithParam<Case> {};

// Turning both steps into text lets a failed row print the two gestures in readable form, such as
// "drag 3 Drop_Cup". Any kind other than press or drag, as in the rows that expect waiting, reads
// "-".
std::string Describe(const Step& step) {
    const char* kind = step.kind == Kind::Press ? "press" : step.kind == Kind::Drag ? "drag" : "-";
    return std::string(kind) + " " + step.from + " " + step.to;
}

}  // namespace

TEST_P(GuidePlannerCase, NextGesture) {
    const Case& c = GetParam();
    EXPECT_EQ(Describe(GuidePlanner::Next(c.view)), Describe(c.expected));
}

// The last argument names each test after its row instead of its index, so one situation can be
// picked with a filter, as in Situations/GuidePlannerCase.NextGesture/ShotIsPulled.
INSTANTIATE_TEST_SUITE_P(Situations, GuidePlannerCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One water in the cup cancels one of the two expected, leaving coffee and water in the order of
// the recipe; the hazelnut nobody asked for cancels nothing.
TEST(GuidePlanner, MissingCountsEachUnitOncePerOccurrence) {
    EXPECT_EQ(GuidePlanner::Missing({kCoffee, kWater, kWater}, {kWater, kHazelnut}),
              (std::vector<int>{kCoffee, kWater}));
    // A second coffee beyond the recipe is ignored, so a surplus leaves nothing missing.
    EXPECT_TRUE(GuidePlanner::Missing({kCoffee}, {kCoffee, kCoffee}).empty());
}
