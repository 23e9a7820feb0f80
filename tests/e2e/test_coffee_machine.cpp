// The coffee machine and the steam pitcher played with real taps and drags: the ports and the
// wand the machine's level gives, a shot pulled and tipped into the cup, the pitcher filled at
// the dispenser, steamed and poured, and every refusal with its alert.
#include <string>
#include <vector>

#include "tests/e2e/StationsFixture.h"

namespace {

constexpr const char* kShotCupFull = "The shot cup is already full!";
constexpr const char* kPitcherAway = "Put the steam pitcher under the steam nozzle.";
constexpr const char* kPitcherEmpty = "Fill the steam pitcher with a drink first.";
// Where the dispenser's and the wand's drop targets stand (they show only while something is
// carried that may go there).
constexpr const char* kSpoutSpot = "-6.6 -2.3";
constexpr const char* kWandSpot = "2.86 -1";
constexpr int kCoffee = 30, kWater = 31, kMilk = 32, kSteamedMilk = 34;

class CoffeeMachineTest : public StationsTest {
protected:
    void StartAtMachine(int level) {
        StartOwning(kFreeChoice, {}, {{kMachine, level}, {kDispenser, 3}});
        ToPlace(3);
    }
    // Pulls a shot at `port` and waits for it.
    void PullShot(int port) {
        Run("tap Btn_Coffee_" + std::to_string(port));
        Run("step 5.1");
    }
    // The pitcher under the dispenser, filled with drink `presses` steps right of water, and
    // back at the wand.
    void FillPitcher(int presses) {
        Drag("Steam", "Drop_Dispenser");
        for (int i = 0; i < presses; ++i) Run("tap D_R");
        Run("tap D_Drink");
        Run("step 4.9");
        Drag("Steam", "Drop_Stream");
    }
};

struct LevelCase {
    int level;
    bool steam, secondPort;
};

class MachineLevels : public CoffeeMachineTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(MachineLevels, TheLevelGivesTheWandAndTheSecondPort) {
    const LevelCase& c = GetParam();
    StartAtMachine(c.level);
    EXPECT_EQ(Shown("SteamGroup"), c.steam);
    EXPECT_EQ(Shown("Port_1"), c.secondPort);
    EXPECT_EQ(Shown("PortBlank"), !c.secondPort) << "a plate closes the half not bought";
    EXPECT_TRUE(Shown("Port_0"));
}

INSTANTIATE_TEST_SUITE_P(Levels, MachineLevels,
                         testing::Values(LevelCase{1, false, false}, LevelCase{2, true, false},
                                         LevelCase{3, true, true}));

TEST_F(CoffeeMachineTest, AShotIsPulledThenTippedIntoTheCup) {
    StartAtMachine(1);
    const nlohmann::json home = Get("Cup_0")["position"];
    const int shots = Played(Sound::COFFEE_MACHINE), beeps = Played(Sound::BEEP);
    Run("tap Btn_Coffee_0");
    EXPECT_EQ(Machine()["extracting"], nlohmann::json({true, false}));
    EXPECT_EQ(Machine()["cupFull"], nlohmann::json({true, false}));
    EXPECT_EQ(CostList(), Codes({kCoffee})) << "counted as it is pulled";
    EXPECT_EQ(Played(Sound::COFFEE_MACHINE), shots + 1);
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1);
    Run("step 0.5");
    EXPECT_TRUE(Get("Game/P_Making/Place_3/Port_0/Ani_Flow")["ok"]) << "the shot runs";
    EXPECT_EQ(Get("Btn_Coffee_0")["color"], nlohmann::json({0xE5, 0x75, 0x66, 0xFF}))
        << "the button glows";

    // A second press during the shot does nothing; the place cannot be left.
    Run("tap Btn_Coffee_0");
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1);
    EXPECT_TRUE(Popups().empty());
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 3);
    Drag("Cup_0", "Drop_Cup");
    Run("step 0.35");  // the ignored press shakes it softly; it settles where it stood
    EXPECT_TRUE(StandsAt("Cup_0", home)) << "not taken while the shot runs";

    Run("step 4.7");
    EXPECT_EQ(Machine()["extracting"], nlohmann::json({false, false}));
    EXPECT_EQ(Machine()["cupFull"], nlohmann::json({true, false})) << "the shot waits";
    Run("tap Btn_Coffee_0");
    EXPECT_TRUE(PopupShown(kShotCupFull));
    EXPECT_EQ(CostList(), Codes({kCoffee}));
    LetPopupsGo();

    const int pours = Played(Sound::POUR);
    Drag("Cup_0", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kCoffee}));
    EXPECT_EQ(CostList(), Codes({kCoffee})) << "the pour adds no second cost";
    EXPECT_TRUE(Machine()["pouring"]);
    EXPECT_EQ(Played(Sound::POUR), pours + 1);
    Drag("Cup", kSpoutSpot);
    EXPECT_TRUE(Spout()["layedObj"].is_null()) << "the serving cup stays while a shot pours";
    Run("step 5.6");
    EXPECT_FALSE(Machine()["pouring"]);
    EXPECT_EQ(Machine()["cupFull"], nlohmann::json({false, false}));
    EXPECT_TRUE(StandsAt("Cup_0", home));
    PullShot(0);
    EXPECT_EQ(CostList(), Codes({kCoffee, kCoffee})) << "the port takes the next shot";
}

// The shot and the steaming each take 5 s of game time: still running just before, over just
// after.
struct RunCase {
    const char* name;
    bool steam;        // the wand rather than port 0
    const char* flag;  // the machine's state that shows it running
    const char* running;
    const char* over;
};

class MachineRunTimes : public CoffeeMachineTest, public testing::WithParamInterface<RunCase> {};

TEST_P(MachineRunTimes, ItRunsForFiveSeconds) {
    const RunCase& c = GetParam();
    StartAtMachine(2);
    if (c.steam) FillPitcher(1);
    Run(c.steam ? "tap Btn_Steam" : "tap Btn_Coffee_0");
    Run("step 4.7");
    EXPECT_EQ(Machine()[c.flag], nlohmann::json::parse(c.running)) << "still running at 4.7 s";
    Run("step 0.7");
    EXPECT_EQ(Machine()[c.flag], nlohmann::json::parse(c.over)) << "over by 5.4 s";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MachineRunTimes,
    testing::Values(RunCase{"Shot", false, "extracting", "[true,false]", "[false,false]"},
                    RunCase{"Steam", true, "steaming", "true", "false"}),
    [](const testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

TEST_F(CoffeeMachineTest, ThePortIsBusyWhileItsEmptyShotCupFliesHome) {
    StartAtMachine(1);
    const nlohmann::json home = Get("Cup_0")["position"];
    PullShot(0);
    Drag("Cup_0", "Drop_Cup");
    Run("step 4.6");
    ASSERT_FALSE(Machine()["pouring"]) << "poured; the empty shot cup flies home for a second";
    ASSERT_EQ(Machine()["cupFull"], nlohmann::json({false, false}));
    ASSERT_FALSE(StandsAt("Cup_0", home));

    const int beeps = Played(Sound::BEEP);
    for (int press = 0; press < 2; ++press) {
        Run("tap Btn_Coffee_0");
        EXPECT_TRUE(Popups().empty()) << "not a full shot cup: an empty one on its way";
        EXPECT_EQ(Played(Sound::BEEP), beeps) << "a busy press is silent";
        EXPECT_EQ(Machine()["extracting"], nlohmann::json({false, false}));
        EXPECT_EQ(CostList(), Codes({kCoffee}));
        Run("step 0.4");
    }
    Run("step 0.2");
    EXPECT_TRUE(StandsAt("Cup_0", home));
    PullShot(0);
    EXPECT_EQ(CostList(), Codes({kCoffee, kCoffee})) << "home, it takes the next shot";
}

TEST_F(CoffeeMachineTest, AShotCupGoesHomeWhenItCannotPour) {
    StartAtMachine(3);
    const nlohmann::json home0 = Get("Cup_0")["position"], home1 = Get("Cup_1")["position"];

    // Empty, it can be carried but pours nothing.
    Drag("Cup_0", "Drop_Cup");
    EXPECT_TRUE(StandsAt("Cup_0", home0));
    EXPECT_TRUE(Cup().empty());

    // Not into the serving cup while it stands under the dispenser.
    PullShot(0);
    PullShot(1);
    Drag("Cup", "Drop_Dispenser");
    Drag("Cup_0", "Drop_Cup");
    EXPECT_TRUE(StandsAt("Cup_0", home0));
    EXPECT_EQ(Machine()["cupFull"], nlohmann::json({true, true})) << "the shot is kept";
    Drag("Cup", "0 3");

    // One shot pours at a time: the second goes home at once and keeps its shot.
    Drag("Cup_0", "Drop_Cup");
    Drag("Cup_1", "Drop_Cup");
    Run("step 0.35");  // the ignored press shakes it softly; it settles where it stood
    EXPECT_TRUE(StandsAt("Cup_1", home1));
    EXPECT_EQ(Cup(), Codes({kCoffee}));
    EXPECT_EQ(Machine()["cupFull"], nlohmann::json({true, true}));
    Run("step 5.6");
    Drag("Cup_1", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kCoffee, kCoffee}));
}

TEST_F(CoffeeMachineTest, MilkIsDrawnSteamedAndPouredFromThePitcher) {
    StartAtMachine(2);
    const nlohmann::json home = Get("Steam")["position"];

    Drag("Steam", "Drop_Dispenser");
    EXPECT_EQ(Spout()["layedObj"], "Steam");
    EXPECT_FALSE(Shown("Drop_Dispenser"));
    Run("tap Btn_Steam");
    EXPECT_TRUE(PopupShown(kPitcherAway)) << "even an empty pitcher is away first";
    LetPopupsGo();
    Run("tap D_R");
    Run("tap D_Drink");
    EXPECT_EQ(Machine()["steamFull"], true);
    EXPECT_EQ(Machine()["curDrink"], 1);
    EXPECT_TRUE(Cup().empty()) << "the drink went into the pitcher";
    EXPECT_EQ(CostList(), Codes({kMilk}));
    Drag("Steam", kWandSpot);
    EXPECT_EQ(Spout()["layedObj"], "Steam") << "not taken while the dispenser pours into it";
    Run("step 4.9");
    Run("tap Btn_Steam");
    EXPECT_TRUE(PopupShown(kPitcherAway)) << "a full pitcher too";
    LetPopupsGo();

    Drag("Steam", "Drop_Stream");
    EXPECT_TRUE(Spout()["layedObj"].is_null());
    EXPECT_TRUE(StandsAt("Steam", home));
    const int steams = Played(Sound::STEAM);
    Run("tap Btn_Steam");
    EXPECT_TRUE(Machine()["steaming"]);
    EXPECT_EQ(Played(Sound::STEAM), steams + 1);
    EXPECT_EQ(CostList(), Codes({kSteamedMilk})) << "charged as steamed milk";
    Drag("Steam", "Drop_Cup");
    Run("step 0.35");  // the ignored press shakes it softly; it settles where it stood
    EXPECT_TRUE(StandsAt("Steam", home)) << "not taken while it steams";
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 3);
    Run("step 5.1");
    EXPECT_FALSE(Machine()["steaming"]);

    Drag("Steam", "Drop_Cup");
    EXPECT_TRUE(Machine()["steamPouring"]);
    Run("step 0.4");
    EXPECT_EQ(Cup(), Codes({kSteamedMilk}));
    EXPECT_EQ(CostList(), Codes({kSteamedMilk})) << "the pitcher's pour costs nothing more";
    Run("step 5.8");
    EXPECT_FALSE(Machine()["steamPouring"]);
    EXPECT_FALSE(Machine()["steamFull"]);
    EXPECT_EQ(Machine()["curDrink"], -1);
    EXPECT_TRUE(StandsAt("Steam", home));
}

// Taken up while it glides home from a pour, the pitcher is in the hand: put under the spout, it
// stays there, and the dispenser fills it rather than a pitcher that is not there.
TEST_F(CoffeeMachineTest, APitcherTakenUpOnItsWayHomeStandsWhereItIsPut) {
    StartAtMachine(2);
    const nlohmann::json home = Get("Steam")["position"];
    FillPitcher(0);
    Drag("Steam", "Drop_Cup");
    Run("step 5.2");
    ASSERT_FALSE(Machine()["steamPouring"]) << "poured; the pitcher glides home for a second";
    ASSERT_FALSE(StandsAt("Steam", home));

    Drag("Steam", "Drop_Dispenser");
    EXPECT_EQ(Spout()["layedObj"], "Steam");
    Run("step 1.2");
    EXPECT_TRUE(StandsAtSpout("Steam")) << "at " << Get("Steam")["position"].dump();
    Run("tap D_R");
    Run("tap D_Drink");
    EXPECT_TRUE(Machine()["steamFull"]);
    EXPECT_EQ(Cup(), Codes({kWater})) << "the milk went into the pitcher";
    Run("step 4.9");
    Drag("Cup", "Drop_Dispenser");
    EXPECT_TRUE(Spout()["layedObj"] == "Steam") << "the spout stays the pitcher's";
}

// Steaming charges steamed milk only for milk not steamed yet: water stays water, and a second
// steaming of the same milk charges nothing more.
struct SteamCase {
    int presses;  // right of water at the dispenser
    int steamings;
    std::vector<int> costs, cup;
};

class Steaming : public CoffeeMachineTest, public testing::WithParamInterface<SteamCase> {};

TEST_P(Steaming, ChangesTheCostOnlyForFreshMilk) {
    const SteamCase& c = GetParam();
    StartAtMachine(2);
    FillPitcher(c.presses);
    for (int i = 0; i < c.steamings; ++i) {
        Run("tap Btn_Steam");
        Run("step 5.1");
    }
    EXPECT_EQ(CostList(), Codes(c.costs));
    Drag("Steam", "Drop_Cup");
    Run("step 6.2");
    EXPECT_EQ(Cup(), Codes(c.cup));
}

INSTANTIATE_TEST_SUITE_P(Drinks, Steaming,
                         testing::Values(SteamCase{0, 1, {kWater}, {kWater}},
                                         SteamCase{1, 2, {kSteamedMilk}, {kSteamedMilk}},
                                         SteamCase{1, 0, {kMilk}, {kMilk}}));

TEST_F(CoffeeMachineTest, APitcherFilledTwiceHoldsTheSecondDrinkAndCostsBoth) {
    StartAtMachine(2);
    Drag("Steam", "Drop_Dispenser");
    Run("tap D_Drink");
    Run("step 5.3");
    EXPECT_EQ(Spout()["layedObj"], "Steam") << "a filled pitcher stays under the spout";
    Run("tap D_R");
    Run("tap D_Drink");
    Run("step 5.3");
    EXPECT_EQ(Machine()["curDrink"], 1);
    EXPECT_EQ(CostList(), Codes({kWater, kMilk}));
    Drag("Steam", "Drop_Cup");
    Run("step 6.2");
    EXPECT_EQ(Cup(), Codes({kMilk})) << "one unit, of the second drink";
}

TEST_F(CoffeeMachineTest, ThePitcherRefusesWhatItCannotDo) {
    StartAtMachine(2);
    const nlohmann::json home = Get("Steam")["position"];
    Run("tap Btn_Steam");
    EXPECT_TRUE(PopupShown(kPitcherEmpty));
    EXPECT_FALSE(Machine()["steaming"]);
    LetPopupsGo();

    // An empty pitcher on the cup goes home; so does one sent to a spout the cup holds.
    Drag("Steam", "Drop_Cup");
    EXPECT_TRUE(StandsAt("Steam", home));
    Drag("Cup", "Drop_Dispenser");
    Drag("Steam", kSpoutSpot);
    EXPECT_TRUE(StandsAt("Steam", home));
    EXPECT_EQ(Spout()["layedObj"], "Cup");
    Drag("Cup", "0 3");

    // A full pitcher on the serving cup under the dispenser goes home and frees nothing else.
    FillPitcher(1);
    Drag("Cup", "Drop_Dispenser");
    Drag("Steam", "Drop_Cup");
    EXPECT_TRUE(StandsAt("Steam", home));
    EXPECT_TRUE(Machine()["steamFull"]);
    EXPECT_TRUE(Cup().empty());
}

}  // namespace
