// "Syrups" and "Powders" played with real taps and drags: the rows built from what the save
// owns, a pump's stroke, a spoonful carried from its jar to the cup, the locks that keep one
// pump or one spoon at work at a time, and the refusals.
#include <string>

#include "tests/e2e/StationsFixture.h"

namespace {

// Each id serves twice: as the suffix of the pump's or jar's object name, and as the code expected
// in the cup and the cost list.
constexpr int kSugar = 15, kCaramel = 18, kLemon = 22, kGreenTea = 26;
constexpr const char* kSyrups = "Game/P_Making/Place_1/";
constexpr const char* kJars = "Game/P_Making/Place_2/Row/";

// Builds the object paths from ids, so Pump(18) is "Game/P_Making/Place_1/Syrup_18" and Spoon(22)
// is the "Spoon" child under "Powder_22".
class SyrupsAndPowdersTest : public StationsTest {
protected:
    // The owned syrups 15 and 18 leave 16 and 17 unowned between them, and the powders 22 and 26
    // leave 23 to 25, so the rows have gaps to show.
    void StartOwningSome() { StartOwning(kFreeChoice, {kSugar, kCaramel, kLemon, kGreenTea}, {}); }
    static std::string Pump(int id) { return std::string(kSyrups) + "Syrup_" + std::to_string(id); }
    static std::string Jar(int id) { return std::string(kJars) + "Powder_" + std::to_string(id); }
    static std::string Spoon(int id) { return Jar(id) + "/Spoon"; }
    float X(const std::string& name) { return Get(name)["position"]["x"].get<float>(); }
    // A pump head's stroke is read relative to its parent, while X reads world positions so that
    // objects under different parents can be compared.
    float LocalY(const std::string& name) { return Get(name)["localPosition"]["y"].get<float>(); }
};

TEST_F(SyrupsAndPowdersTest, TheRowsHoldWhatTheSaveOwnsInFixedSlots) {
    StartOwningSome();
    EXPECT_EQ(Get("Game/P_Making/Place_1")["children"], nlohmann::json({"Syrup_15", "Syrup_18"}));
    EXPECT_FLOAT_EQ(Get(Pump(kSugar))["localPosition"]["x"].get<float>(), -7.0f);
    // From -7.0 to -1.6 is 5.4 over three ids, or 1.8 a slot; a row that closed its gaps would put
    // the caramel at -5.2.
    EXPECT_FLOAT_EQ(Get(Pump(kCaramel))["localPosition"]["x"].get<float>(), -1.6f)
        << "the slots between stay empty";
    EXPECT_EQ(SpriteOf(Pump(kCaramel) + "/Bottle"), "3_caramel");
    ToPlace(1);  // a pump dresses itself as its place first shows
    const nlohmann::json drop = Get(Pump(kCaramel) + "/Drop")["color"];
    EXPECT_EQ(nlohmann::json({drop[0], drop[1], drop[2]}), nlohmann::json({0xA6, 0x82, 0x4A}))
        << "the drop in the caramel's colour";

    EXPECT_EQ(Get("Game/P_Making/Place_2/Row")["children"],
              nlohmann::json({"Powder_22", "Powder_26"}));
    // Counted from 22, the green tea is at index 4, so it starts the second row only if the
    // unowned 23 to 25 still take up the first.
    const nlohmann::json greenTea = Get(Jar(kGreenTea))["localPosition"];
    EXPECT_NEAR(greenTea["x"].get<float>(), -7.5f, 1e-4) << "the first place of the second row";
    EXPECT_NEAR(greenTea["y"].get<float>(), -2.6f, 1e-4);
    EXPECT_NEAR(greenTea["z"].get<float>(), 10.f, 1e-4);
    Run("tap Btn_Next");
    const nlohmann::json heap = Get(Spoon(kGreenTea) + "/Inner")["color"];
    EXPECT_EQ(nlohmann::json({heap[0], heap[1], heap[2]}), nlohmann::json({0x58, 0x89, 0x33}));
}

TEST_F(SyrupsAndPowdersTest, APumpStrokePutsOneUnitInWhileTheCupStandsUnderIt) {
    StartOwningSome();
    ToPlace(1);
    // Sounds are compared with a count taken beforehand, so whatever played on the way here does
    // not matter.
    const int syrups = Played(Sound::SYRUP);
    const float head = LocalY(Pump(kCaramel) + "/Pump");

    Run("tap " + Pump(kCaramel));
    // No step is run before these checks: the unit, its cost and the sound come with the tap, not
    // at the end of the stroke.
    EXPECT_EQ(Cup(), Codes({kCaramel}));
    EXPECT_EQ(CostList(), Codes({kCaramel}));
    EXPECT_EQ(Played(Sound::SYRUP), syrups + 1);
    EXPECT_TRUE(State()["isDoing"]);
    Run("step 0.1");
    EXPECT_NEAR(X("Cup"), X(Pump(kCaramel)), 1e-3) << "the cup slides under the pump";

    // The other pump waits for this one.
    Run("tap " + Pump(kSugar));
    EXPECT_EQ(Cup(), Codes({kCaramel}));
    EXPECT_EQ(Played(Sound::SYRUP), syrups + 1);
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 1) << "not while the pump works";

    // By the steps run since the tap, the head is checked down at 0.4 s and back up at 1.1 s, and
    // the lock is checked as released at 1.4 s.
    Run("step 0.3");
    EXPECT_LT(LocalY(Pump(kCaramel) + "/Pump"), head - 0.9f) << "pressed down";
    Run("step 0.7");
    EXPECT_NEAR(LocalY(Pump(kCaramel) + "/Pump"), head, 1e-3) << "back up";
    EXPECT_NEAR(X("Cup"), 6.2, 1e-3) << "back at its place after a second";
    Run("step 0.3");
    EXPECT_FALSE(State()["isDoing"]);

    Run("tap " + Pump(kCaramel));
    // This also shows that the sugar tap made during the first stroke was dropped and not queued,
    // or a sugar would stand between the two caramels.
    EXPECT_EQ(Cup(), Codes({kCaramel, kCaramel})) << "the same pump again";
    Run("step 1.4");
    Run("tap " + Pump(kSugar));
    EXPECT_EQ(Cup(), Codes({kCaramel, kCaramel, kSugar}));
}

TEST_F(SyrupsAndPowdersTest, AFullCupRefusesTheStrokeAndTheSpoonful) {
    StartOwningSome();
    ToPlace(1);
    for (int unit = 0; unit < 5; ++unit) {
        Run("tap " + Pump(kSugar));
        // Each stroke has to end before the next tap; a tap made while the pump works is refused,
        // and the cup would come up short of five.
        Run("step 1.4");
    }
    ASSERT_EQ(Cup().size(), 5u);
    // Filling the cup to five raises no notice; it takes a sixth unit to do that.
    EXPECT_FALSE(CupFullShown());
    const int syrups = Played(Sound::SYRUP);
    Run("tap " + Pump(kSugar));
    EXPECT_TRUE(CupFullShown());
    EXPECT_EQ(Played(Sound::SYRUP), syrups);
    EXPECT_FALSE(State()["isDoing"]);
    // The first notice has to be gone, or the check after the drag could pass on the pump's
    // refusal instead of the spoon's.
    LetPopupsGo();

    Move("Btn_Next");
    const nlohmann::json rest = Get(Spoon(kLemon))["position"];
    const int powders = Played(Sound::POWDER);
    Drag(Jar(kLemon), "Drop_Cup");
    EXPECT_TRUE(CupFullShown());
    EXPECT_EQ(Played(Sound::POWDER), powders);
    EXPECT_TRUE(StandsAt(Spoon(kLemon), rest)) << "the spoon is back at once";
    EXPECT_EQ(Cup().size(), 5u);
    EXPECT_EQ(CostList().size(), 5u);
}

TEST_F(SyrupsAndPowdersTest, ASpoonfulIsCarriedFromTheJarAndTippedIntoTheCup) {
    StartOwningSome();
    ToPlace(2);
    const nlohmann::json jar = Get(Jar(kLemon))["position"];
    const nlohmann::json rest = Get(Spoon(kLemon))["position"];
    const int clicks = Played(Sound::CLICK1), powders = Played(Sound::POWDER);

    // The drag is played out by hand so that the spoon can be looked at halfway, with the finger
    // still down.
    Run("down " + Jar(kLemon));
    Run("step 0.1");
    Run("move 0 -1");
    Run("step 0.1");
    EXPECT_NEAR(X(Spoon(kLemon)), 0, 1e-3) << "the spoon follows the finger";
    EXPECT_TRUE(StandsAt(Jar(kLemon), jar)) << "the jar stays";
    EXPECT_EQ(Played(Sound::CLICK1), clicks + 1);
    Run("move Drop_Cup");
    Run("step 0.1");
    Run("up");
    // The unit counts on release, before the pouring is over.
    EXPECT_EQ(Cup(), Codes({kLemon}));
    EXPECT_EQ(CostList(), Codes({kLemon}));
    EXPECT_EQ(Played(Sound::POWDER), powders + 1);
    const nlohmann::json anchor = Get("Game/P_Making/Drop_Cup/Anchor")["position"];
    EXPECT_NEAR(X(Spoon(kLemon)), anchor["x"].get<float>(), 1e-3) << "tipped over the cup";

    // While it pours, no other spoon is taken up and the place cannot be left.
    Run("step 0.2");
    Drag(Jar(kGreenTea), "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kLemon}));
    EXPECT_EQ(Played(Sound::CLICK1), clicks + 1) << "the refused press is silent";
    Run("step 0.6");
    EXPECT_FALSE(Get(Spoon(kLemon) + "/Inner")["active"]) << "the spoon is empty";
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 2);

    // With the 0.2 and 0.6 before it, this makes 2.2 s of steps since the release, enough for the
    // pouring and the way home.
    Run("step 1.4");
    EXPECT_TRUE(StandsAt(Spoon(kLemon), rest)) << "home in the jar";
    EXPECT_TRUE(Get(Spoon(kLemon) + "/Inner")["active"]) << "with a fresh spoonful";
    Drag(Jar(kGreenTea), "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kLemon, kGreenTea})) << "free once the first spoon is home";
}

TEST_F(SyrupsAndPowdersTest, ASpoonTakenUpOnItsWayBackFollowsTheFinger) {
    StartOwningSome();
    ToPlace(2);
    Drag(Jar(kLemon), "Drop_Cup");
    // Short of the 2.2 s after which the test above finds the spoon home, so it should still be on
    // its way.
    Run("step 1.9");
    // The jar takes a press again a little before its spoon is quite home.
    const int clicks = Played(Sound::CLICK1);
    // Each round lifts the finger and presses anew, for up to 30 rounds of 0.02 s, until the click
    // tells that the spoon was taken. The loop then ends with the finger still down, which the
    // moves below rely on.
    for (int frame = 0; frame < 30 && Played(Sound::CLICK1) == clicks; ++frame) {
        Run("up");
        Run("down " + Jar(kLemon));
        Run("step 0.02");
    }
    ASSERT_EQ(Played(Sound::CLICK1), clicks + 1) << "the spoon was never free again";
    Run("move 0 -1");
    Run("step 0.02");
    EXPECT_NEAR(X(Spoon(kLemon)), 0, 1e-3) << "in the hand, not drawn on to the jar";

    Run("move Drop_Cup");
    Run("step 0.02");
    Run("up");
    Run("step 0.2");
    // Two units, one for each spoonful: the early press neither lost the first nor counted it
    // again.
    EXPECT_EQ(CostList(), Codes({kLemon, kLemon}));
    const nlohmann::json anchor = Get("Game/P_Making/Drop_Cup/Anchor")["position"];
    EXPECT_NEAR(X(Spoon(kLemon)), anchor["x"].get<float>(), 1e-3)
        << "the second spoonful is tipped over the cup";
}

TEST_F(SyrupsAndPowdersTest, ASpoonLetGoOverNothingIsBackAtOnce) {
    StartOwningSome();
    ToPlace(2);
    const nlohmann::json rest = Get(Spoon(kGreenTea))["position"];
    const int powders = Played(Sound::POWDER);
    // The spoon is checked with no step after the release, so a slow slide home would fail here.
    Drag(Jar(kGreenTea), "0 2");
    EXPECT_TRUE(StandsAt(Spoon(kGreenTea), rest));
    EXPECT_EQ(Played(Sound::POWDER), powders);
    EXPECT_TRUE(Cup().empty());
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 3) << "nothing holds the place";
}

TEST_F(SyrupsAndPowdersTest, APopupKeepsPumpsAndSpoonsStill) {
    StartOwningSome();
    ToPlace(1);
    Run("tap Btn_Setting");
    ASSERT_TRUE(Shown("Pn_Setting"));
    Run("tap " + Pump(kSugar));
    EXPECT_TRUE(Cup().empty());
    EXPECT_FALSE(State()["isDoing"]);

    Run("tap Btn_SettingClose");
    // The panel gets half a second to go before the move to the next place.
    Run("step 0.5");
    Move("Btn_Next");
    Run("tap Btn_Setting");
    // Counted after the tap on the settings button, so that a click from the button itself could
    // not be taken for the spoon's.
    const int clicks = Played(Sound::CLICK1);
    const nlohmann::json rest = Get(Spoon(kLemon))["position"];
    Drag(Jar(kLemon), "Drop_Cup");
    EXPECT_EQ(Played(Sound::CLICK1), clicks) << "the spoon is not taken up";
    EXPECT_TRUE(StandsAt(Spoon(kLemon), rest));
    EXPECT_TRUE(Cup().empty());
}

}  // namespace
