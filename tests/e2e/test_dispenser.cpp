// The drink dispenser played with real taps and drags: the drinks its level offers, the pour
// into the serving cup with its stream and sounds, the cup sent home after the pour, and the
// refusals.
#include <string>
#include <vector>

#include "tests/e2e/StationsFixture.h"

namespace {

// Drives the dispenser at place 3 through a running game: each test starts with a chosen dispenser
// level, sends taps, drags and timed steps, and reads the result back from the game's state. The
// arrows D_L and D_R choose the drink, a drag to Drop_Dispenser lays the cup under the spout, and
// D_Drink pours. Sounds are checked as differences from a count taken beforehand, so what the
// setup played does not matter.
constexpr const char* kWindow = "Game/P_Making/Place_3/Dispenser/DrinkShow/Pic";
constexpr const char* kLabel = "Game/P_Making/Place_3/Dispenser/DrinkShow/Label";
constexpr const char* kNothingUnderSpout =
    "Drag the cup or the steam pitcher under the dispenser first.";

class DispenserTest : public StationsTest {
protected:
    // At place 3 with a dispenser of `level`.
    void StartAtDispenser(int level, int cupLevel = 1) {
        StartOwning(kFreeChoice, {}, {{kDispenser, level}, {kCupSize, cupLevel}});
        ToPlace(3);
    }
    // The drink the window shows, by its picture and its label.
    std::string Window() {
        // Picture and name are joined into one string, so a single comparison also catches one
        // changing without the other.
        return SpriteOf(kWindow) + "/" + Get(kLabel)["text"].get<std::string>();
    }
};

// `shown[i]` is what the window holds after `presses[i]`, so both lists need the same length.
struct ChoiceCase {
    int level;
    std::vector<std::string> presses;
    std::vector<std::string> shown;  // after each press
};

class DispenserChoice : public DispenserTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(DispenserChoice, TheArrowsGoRoundTheDrinksOnOffer) {
    const ChoiceCase& c = GetParam();
    StartAtDispenser(c.level);
    ASSERT_EQ(Window(), "drink_water/Water") << "the first drink, with its name";
    const int beeps = Played(Sound::BEEP);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        Run("tap " + c.presses[i]);
        EXPECT_EQ(Window(), c.shown[i]) << "after press " << i << " (" << c.presses[i] << ")";
    }
    EXPECT_EQ(Played(Sound::BEEP), beeps + static_cast<int>(c.presses.size()))
        << "every press beeps, even one that changes nothing";
}

const std::string kWater = "drink_water/Water", kMilk = "drink_milk/Milk",
                  kSoda = "drink_soda/Soda";

// Level 1 has only water, so both arrows leave it there. Level 2 adds milk: right gives milk,
// right again wraps to water, and left wraps back to milk. Level 3 adds soda, which one left press
// from water reaches by wrapping.
INSTANTIATE_TEST_SUITE_P(
    Levels, DispenserChoice,
    testing::Values(ChoiceCase{1, {"D_R", "D_L"}, {kWater, kWater}},
                    ChoiceCase{2, {"D_R", "D_R", "D_L"}, {kMilk, kWater, kMilk}},
                    ChoiceCase{3, {"D_L", "D_R", "D_R", "D_R"}, {kSoda, kWater, kMilk, kSoda}}));

TEST_F(DispenserTest, APourFillsTheCupAndSendsItHome) {
    StartAtDispenser(2);
    // Taken before the drag, as the place the cup must return to.
    const nlohmann::json home = Get("Cup")["position"];
    Drag("Cup", "Drop_Dispenser");
    ASSERT_EQ(Spout()["layedObj"], "Cup");
    Run("tap D_R");
    const int pours = Played(Sound::POUR), sodas = Played(Sound::SODA);

    Run("tap D_Drink");
    // No time is stepped between the press and this check: the unit and its cost are booked when
    // the pour starts, not when the stream ends.
    EXPECT_EQ(Cup(), Codes({32})) << "one unit of milk";
    EXPECT_EQ(CostList(), Codes({32}));
    EXPECT_EQ(Played(Sound::POUR), pours + 1);
    EXPECT_EQ(Played(Sound::SODA), sodas) << "only soda fizzes";
    EXPECT_TRUE(Spout()["pouring"]);
    Run("step 0.5");
    const nlohmann::json stream = Get("Ani_Flow");
    ASSERT_TRUE(stream["ok"]) << "the stream runs from the spout";
    EXPECT_EQ(Get("Game/P_Making/Place_3/Ani_Flow/Stream")["color"],
              nlohmann::json({250, 247, 238, 255}))
        << "in the milk's colour";

    // During the pour a press only beeps, and the cup under the spout stays.
    const int beeps = Played(Sound::BEEP);
    Run("tap D_Drink");
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1);
    EXPECT_TRUE(Popups().empty()) << "something is under the spout: no alert";
    // Still one unit: the second press added nothing.
    EXPECT_EQ(Cup(), Codes({32}));
    Drag("Cup", "0 3");
    EXPECT_EQ(Spout()["layedObj"], "Cup") << "the cup cannot be taken while it fills";

    // The pour ends; the cup goes home by itself a moment later.
    Run("step 4.4");
    // The steps since the press add up to 4.9 seconds: the pour is over but the cup still lies
    // there. Another 0.5 finds it home.
    EXPECT_FALSE(Spout()["pouring"]);
    EXPECT_EQ(Spout()["layedObj"], "Cup");
    Run("step 0.5");
    EXPECT_FALSE(Get("Ani_Flow")["ok"]) << "the stream is gone";
    EXPECT_TRUE(Spout()["layedObj"].is_null());
    EXPECT_EQ(State()["cup"]["isOn"], true);
    EXPECT_TRUE(StandsAt("Cup", home));
    EXPECT_TRUE(Shown("Drop_Dispenser")) << "the spout takes the next one";
    EXPECT_EQ(Cup(), Codes({32}));
}

TEST_F(DispenserTest, SodaFizzesAsItPours) {
    StartAtDispenser(3);
    Drag("Cup", "Drop_Dispenser");
    Run("tap D_L");
    const int pours = Played(Sound::POUR), sodas = Played(Sound::SODA);
    Run("tap D_Drink");
    EXPECT_EQ(Cup(), Codes({33}));
    EXPECT_EQ(CostList(), Codes({33}));
    // Soda plays its own sound on top of the pour's, not instead of it.
    EXPECT_EQ(Played(Sound::POUR), pours + 1);
    EXPECT_EQ(Played(Sound::SODA), sodas + 1);
}

TEST_F(DispenserTest, APourWithNothingUnderTheSpoutIsRefused) {
    StartAtDispenser(1);
    const int beeps = Played(Sound::BEEP), pours = Played(Sound::POUR);
    Run("tap D_Drink");
    EXPECT_TRUE(PopupShown(kNothingUnderSpout));
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1) << "the refused press beeps too";
    EXPECT_EQ(Played(Sound::POUR), pours);
    EXPECT_FALSE(Spout()["pouring"]);
    // A refused pour leaves the cost list empty too, so the player is charged nothing.
    EXPECT_TRUE(Cup().empty());
    EXPECT_TRUE(CostList().empty());
}

TEST_F(DispenserTest, AFullCupTakesNoMoreFromTheDispenser) {
    StartAtDispenser(1);
    // The cup goes home after each pour, so every unit needs a new drag. Without the 5.3 seconds,
    // which cover the pour and the return, the next press would meet a running pour and add no
    // unit.
    for (int unit = 0; unit < 5; ++unit) {
        Drag("Cup", "Drop_Dispenser");
        Run("tap D_Drink");
        Run("step 5.3");  // poured and home
    }
    ASSERT_EQ(Cup(), Codes({31, 31, 31, 31, 31})) << "a cup of five";
    EXPECT_FALSE(CupFullShown());

    Drag("Cup", "Drop_Dispenser");
    // The sixth press is refused before anything is booked: cup and costs both stay at five.
    const int pours = Played(Sound::POUR);
    Run("tap D_Drink");
    EXPECT_TRUE(CupFullShown());
    EXPECT_FALSE(Spout()["pouring"]) << "no pour starts";
    EXPECT_EQ(Played(Sound::POUR), pours);
    EXPECT_EQ(Cup().size(), 5u);
    EXPECT_EQ(CostList().size(), 5u);
    EXPECT_EQ(Spout()["layedObj"], "Cup") << "the cup stays where the player put it";
}

TEST_F(DispenserTest, ThePlaceCannotBeLeftWhileThePourRuns) {
    StartAtDispenser(1);
    Drag("Cup", "Drop_Dispenser");
    Run("tap D_Drink");
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 3);
    Run("step 5.3");
    // The same tap now works, which shows that the pour alone held the player at place 3.
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 4);
}

TEST_F(DispenserTest, ThePopupBackdropSilencesTheButtons) {
    // Level 2 matters here: with water alone the arrow would change nothing anyway, and the last
    // check would prove nothing.
    StartAtDispenser(2);
    Run("tap Btn_Setting");
    ASSERT_TRUE(Shown("Pn_Setting"));
    const int beeps = Played(Sound::BEEP);
    Run("tap D_R");
    EXPECT_EQ(Played(Sound::BEEP), beeps);
    Run("tap Btn_SettingClose");
    Run("step 0.5");
    // Read after the panel has closed, so a press that was merely delayed would show as milk.
    EXPECT_EQ(Window(), kWater);
}

}  // namespace
