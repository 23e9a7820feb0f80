// "Toppings" played with real drags: a bottle carried over the cup tips and sprinkles without
// being let go, one unit per sprinkle, its pieces falling into the cup; pulled away it stops;
// one bottle at a time; and the cup-full refusals.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/e2e/Shots.h"
#include "tests/e2e/StationsFixture.h"

namespace {

constexpr int kWhip = 35, kAlmond = 36, kRainbow = 39;
constexpr const char* kRow = "Game/P_Making/Place_4/Row/";

class ToppingsTest : public StationsTest {
protected:
    void StartAtToppings(int cupLevel = 1) {
        StartOwning(kFreeChoice, {kAlmond, kRainbow}, {{kCupSize, cupLevel}});
        ToPlace(4);
    }
    static std::string Bottle(int id) {
        return std::string(kRow) + "Topping_" + std::to_string(id);
    }
    // Takes up a bottle and holds it over the cup.
    void HoldOverCup(int id) {
        Run("down " + Bottle(id));
        Run("step 0.1");
        Run("move Drop_Topping");
        Run("step 0.05");
    }
    // A whole sprinkle of `id`, let go over the cup.
    void Sprinkle(int id) {
        HoldOverCup(id);
        Run("up");
        Run("step 3.2");
    }
    std::size_t Pieces() { return Get("Sprinkles")["children"].size(); }
};

TEST_F(ToppingsTest, TheRowHoldsTheOwnedBottlesBesideTheWhippedCream) {
    StartAtToppings();
    EXPECT_EQ(Get("Game/P_Making/Place_4/Row")["children"],
              nlohmann::json({"Topping_35", "Topping_36", "Topping_39"}));
    EXPECT_NEAR(Get(Bottle(kAlmond))["localPosition"]["x"].get<float>(), -5.9f, 1e-4);
    EXPECT_NEAR(Get(Bottle(kRainbow))["localPosition"]["x"].get<float>(), -1.1f, 1e-4);
    EXPECT_EQ(SpriteOf(Bottle(kRainbow)), "4_rainbow");
}

TEST_F(ToppingsTest, ABottleOverTheCupSprinklesWithoutBeingLetGo) {
    StartAtToppings();
    const nlohmann::json home = Get(Bottle(kWhip))["position"];
    const int pops = Played(Sound::POP3);
    HoldOverCup(kWhip);
    Run("step 0.2");
    EXPECT_TRUE(Cup().empty()) << "the unit goes in as the bottle has tipped";
    Run("step 0.25");
    EXPECT_EQ(Cup(), Codes({kWhip}));
    EXPECT_EQ(CostList(), Codes({kWhip}));
    EXPECT_GE(Pieces(), 1u) << "pieces fall from the spout";
    Run("tap Btn_Prev");
    EXPECT_EQ(State()["curIdx"], 4) << "not while it sprinkles";

    Run("step 2.3");
    EXPECT_EQ(Played(Sound::POP3), pops + 22) << "22 pieces, one sound each";
    Run("step 0.6");
    EXPECT_TRUE(StandsAt(Bottle(kWhip), home)) << "home by itself, though still held";
    Run("up");
    Run("step 1.4");
    EXPECT_EQ(Pieces(), 0u) << "every piece is gone";
    EXPECT_EQ(Cup(), Codes({kWhip})) << "one unit per sprinkle";
    Run("tap Btn_Prev");
    EXPECT_EQ(State()["curIdx"], 3);
}

TEST_F(ToppingsTest, ATippedBottlesTagStaysReadableAndComesBackWithIt) {
    // Degrees: the tag may trail the bottle's turn by one frame's step, a few degrees at most.
    constexpr float kTilt = 15.f;
    Shots::UseLanguage(session);
    StartAtToppings();
    auto rotation = [this](const std::string& name) { return Get(name)["rotation"].get<float>(); };
    auto offset = [this](const std::string& tag, const std::string& bottle) {
        const nlohmann::json a = Get(tag)["position"], b = Get(bottle)["position"];
        return std::hypot(a["x"].get<float>() - b["x"].get<float>(),
                          a["y"].get<float>() - b["y"].get<float>());
    };
    // The scene's whipped cream and a bottle of the row the save builds.
    for (const int id : {kWhip, kAlmond}) {
        SCOPED_TRACE(id);
        const std::string bottle = Bottle(id), tag = bottle + "/Tag";
        const float onBody = offset(tag, bottle);
        const nlohmann::json home = Get(tag)["position"];
        HoldOverCup(id);
        Run("up");  // let go over the cup: it goes on by itself
        // Through the tip, the sprinkle and the way home, frame by frame.
        float turned = 0;
        for (int frame = 0; frame < 210; ++frame) {
            Run("step 0.0166");
            turned = std::max(turned, std::fabs(rotation(bottle)));
            const float tilt = rotation(tag);
            if (frame == 4 || frame == 60)
                Shots::Shot(session,
                            "topping_tipped_" + std::to_string(id) + "_" + std::to_string(frame));
            ASSERT_LE(std::fabs(tilt), kTilt)
                << "frame " << frame << ", the bottle turned by " << rotation(bottle);
            ASSERT_NEAR(offset(tag, bottle), onBody, 1e-3f) << "it stays on the bottle's body";
        }
        EXPECT_NEAR(turned, 180.f, 0.5f) << "the bottle was turned over";
        EXPECT_NEAR(rotation(bottle), 0.f, 1e-3f) << "and is home again";
        EXPECT_NEAR(rotation(tag), 0.f, 1e-3f);
        EXPECT_TRUE(StandsAt(tag, home)) << "the tag is back where it was";
    }
}

TEST_F(ToppingsTest, PulledAwayTheSprinkleStops) {
    StartAtToppings();
    const nlohmann::json home = Get(Bottle(kAlmond))["position"];
    const int pops = Played(Sound::POP3);

    // Before it has tipped: nothing goes in.
    HoldOverCup(kAlmond);
    Run("step 0.2");
    Run("move 0 3");
    Run("step 0.6");
    Run("up");
    EXPECT_TRUE(Cup().empty());
    EXPECT_EQ(Played(Sound::POP3), pops);
    EXPECT_TRUE(StandsAt(Bottle(kAlmond), home));

    // After: the unit stays, the pieces stop.
    HoldOverCup(kAlmond);
    Run("step 0.8");
    Run("move 0 3");
    Run("step 0.1");
    const int popped = Played(Sound::POP3);
    EXPECT_GT(popped, pops);
    Run("step 1.0");
    Run("up");
    EXPECT_EQ(Played(Sound::POP3), popped) << "no pieces from a bottle on its way home";
    EXPECT_EQ(Cup(), Codes({kAlmond}));
    Run("step 0.5");
    EXPECT_TRUE(StandsAt(Bottle(kAlmond), home));
}

TEST_F(ToppingsTest, OneBottleSprinklesAtATime) {
    StartAtToppings();
    const nlohmann::json almondHome = Get(Bottle(kAlmond))["position"];
    HoldOverCup(kRainbow);
    Run("up");  // let go over the cup: it stays and goes on
    Run("step 0.5");
    EXPECT_EQ(Cup(), Codes({kRainbow}));
    const int clicks = Played(Sound::CLICK1);
    Run("down " + Bottle(kAlmond));
    Run("step 0.1");
    Run("move Drop_Topping");
    Run("step 0.1");
    Run("up");
    EXPECT_EQ(Played(Sound::CLICK1), clicks) << "the other bottle is not taken up";
    Run("step 0.35");  // the ignored press shakes it softly; it settles where it stood
    EXPECT_TRUE(StandsAt(Bottle(kAlmond), almondHome));

    // The sprinkling one can be taken again.
    Run("down " + Bottle(kRainbow));
    EXPECT_EQ(Played(Sound::CLICK1), clicks + 1);
    Run("up");
    Run("step 3");
    EXPECT_EQ(Cup(), Codes({kRainbow}));
    Sprinkle(kAlmond);
    EXPECT_EQ(Cup(), Codes({kRainbow, kAlmond})) << "free again after the sprinkle";
}

TEST_F(ToppingsTest, UnderAPopupOnlyTheSprinklingBottleIsTakenUp) {
    StartAtToppings();
    const nlohmann::json home = Get(Bottle(kRainbow))["position"];
    HoldOverCup(kRainbow);
    Run("up");
    Run("step 0.5");
    ASSERT_EQ(Cup(), Codes({kRainbow}));
    Run("tap Btn_Setting");
    ASSERT_TRUE(Shown("Pn_Setting"));

    const int clicks = Played(Sound::CLICK1);
    Run("down " + Bottle(kAlmond));
    Run("step 0.05");
    Run("up");
    EXPECT_EQ(Played(Sound::CLICK1), clicks) << "another bottle stays under the popup";
    Run("down " + Bottle(kRainbow));
    Run("step 0.05");
    EXPECT_EQ(Played(Sound::CLICK1), clicks + 1) << "the sprinkling one is taken up again";
    Run("move 0 3");
    Run("step 0.05");
    Run("up");
    EXPECT_NEAR(Get(Bottle(kRainbow))["position"]["x"].get<float>(), 0, 1e-3)
        << "pulled off the cup by the finger";
    EXPECT_TRUE(Shown("Pn_Setting")) << "the press was the bottle's, not the backdrop's";

    // Pulled off, it sprinkles no more, and is one more bottle that stays under the popup.
    Run("down " + Bottle(kRainbow));
    Run("step 0.05");
    Run("up");
    EXPECT_EQ(Played(Sound::CLICK1), clicks + 1);
    Run("tap Btn_SettingClose");
    Run("step 0.6");
    EXPECT_TRUE(StandsAt(Bottle(kRainbow), home));
    EXPECT_EQ(Cup(), Codes({kRainbow}));
}

TEST_F(ToppingsTest, AFullCupTakesNoSprinkleAndTheLastOneShowsNoAlert) {
    StartAtToppings();
    for (int unit = 0; unit < 4; ++unit) Sprinkle(kWhip);
    ASSERT_EQ(Cup().size(), 4u);

    // The fifth sprinkle fills the cup; letting go over the cup then is no refusal.
    HoldOverCup(kWhip);
    Run("step 0.6");
    ASSERT_EQ(Cup().size(), 5u);
    Run("up");
    EXPECT_FALSE(CupFullShown());
    Run("step 3");

    // A sixth does not start: the cup says it is full, and the bottle goes home.
    const nlohmann::json home = Get(Bottle(kAlmond))["position"];
    const int pops = Played(Sound::POP3);
    HoldOverCup(kAlmond);
    EXPECT_TRUE(CupFullShown());
    Run("step 1");
    Run("up");
    Run("step 0.6");
    EXPECT_EQ(Played(Sound::POP3), pops);
    EXPECT_TRUE(StandsAt(Bottle(kAlmond), home));
    EXPECT_EQ(Cup().size(), 5u);
    EXPECT_EQ(CostList().size(), 5u);
}

}  // namespace
