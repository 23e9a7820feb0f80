// "Ice & Fruits" played with real gestures: fruit and ice into the serving cup and the blender,
// a blend poured into the cup, and the refusals of full containers, busy stations and popups.
#include "tests/e2e/IceAndFruitsFixture.h"

namespace {

constexpr int kFreeChoice = 1010;

TEST_F(IceAndFruitsTest, AFruitFromTheFridgeFallsWholeIntoTheCup) {
    StartWith(kFreeChoice);
    EXPECT_FALSE(Shown(Fruit(kStrawberry))) << "the door starts closed";
    Run("tap Frige");
    ASSERT_TRUE(Shown(Fruit(kStrawberry)));
    const int added = Played(Sound::ADD);

    Drag(Fruit(kStrawberry), "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kStrawberry}));
    EXPECT_EQ(CostList(), Codes({kStrawberry}));
    EXPECT_EQ(Played(Sound::ADD), added + 1);
    EXPECT_TRUE(State()["isDoing"]) << "the fruit is still falling";
    const nlohmann::json mask = Get("Fruit_Mask");
    ASSERT_EQ(mask["children"].size(), 1u) << "the fruit falls inside the cup's mask";
    EXPECT_TRUE(Shown(Fruit(kStrawberry))) << "a copy stands on the shelf";
    EXPECT_EQ(Get("Game/P_Making/Place_0/Frige/Fruits")["children"].size(), 6u);

    // The pieces fall as bodies of their own, down past the rim.
    const float startY =
        Get("Game/P_Making/Cup/Fruit_Mask/3/Piece_0")["position"]["y"].get<float>();
    Run("step 0.75");
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_LT(Get("Game/P_Making/Cup/Fruit_Mask/3/Piece_0")["position"]["y"].get<float>(),
              startY - 0.5f);
    Run("step 1.5");
    EXPECT_TRUE(Get("Fruit_Mask")["children"].empty()) << "gone two seconds after landing";
    EXPECT_EQ(Cup(), Codes({kStrawberry}));
}

TEST_F(IceAndFruitsTest, TheScoopPoursIceIntoTheCupAndTheBlender) {
    StartWith(kFreeChoice);
    const nlohmann::json home = Get("Scoop")["position"];
    const int falls = Played(Sound::ICE_FALL);

    Drag("Scoop", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({1}));
    EXPECT_EQ(CostList(), Codes({1}));
    EXPECT_EQ(Played(Sound::ICE_FALL), falls + 1);
    Run("step 1.0");
    EXPECT_TRUE(State()["isDoing"]) << "still pouring";
    Run("step 1.5");
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_NEAR(Get("Scoop")["position"]["x"].get<float>(), home["x"].get<float>(), 1e-3);
    EXPECT_EQ(Get("Scoop")["children"], nlohmann::json({"Ices"})) << "a fresh load";

    Drag("Scoop", "Drop_Mixer");
    EXPECT_EQ(Mixer()["list"], Codes({1}));
    EXPECT_EQ(Mixer()["status"], 3) << "the ice is falling in";
    EXPECT_EQ(CostList(), Codes({1, 1}));
    EXPECT_EQ(Played(Sound::ICE_FALL), falls + 2);
    Run("step 1.7");
    EXPECT_EQ(Mixer()["status"], 0);
    EXPECT_EQ(Get(kContents)["children"].size(), 1u) << "the load stays in the blender";
    Run("step 0.4");
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_EQ(Cup(), Codes({1})) << "nothing went into the cup";
}

TEST_F(IceAndFruitsTest, ABlendedSmoothieIsPouredIntoTheCupInItsGroundForms) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    FruitInto(kKiwi, "Drop_Mixer");
    FruitInto(kKiwi, "Drop_Mixer");
    ScoopInto("Drop_Mixer");
    ASSERT_EQ(Mixer()["list"], Codes({kKiwi, kKiwi, 1}));
    ASSERT_EQ(CostList(), Codes({kKiwi, kKiwi, 1}));

    const int beeps = Played(Sound::BEEP), mixes = Played(Sound::MIXER);
    Run("tap MixerBtn");
    EXPECT_EQ(Mixer()["status"], 1);
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1);
    EXPECT_EQ(Played(Sound::MIXER), mixes + 1);
    EXPECT_EQ(CostList(), Codes({10, 10, 2})) << "counted ground from the press on";
    EXPECT_EQ(Get("Shake")["color"], nlohmann::json({138, 201, 88, 255})) << "the kiwi's colour";
    Run("tap MixerBtn");
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1) << "a second press is ignored";
    Run("step 2.0");
    EXPECT_EQ(Get(kContents)["children"].size(), 2u) << "the pieces go one by one";
    Run("step 2.6");
    EXPECT_EQ(Mixer()["status"], 2);
    EXPECT_TRUE(Get(kContents)["children"].empty());
    EXPECT_FALSE(Shown("Drop_Mixer")) << "nothing goes into a finished blend";

    const int drinks = Played(Sound::DRINK);
    Drag(kJug, "Drop_Cup");
    EXPECT_EQ(Mixer()["status"], 3);
    EXPECT_EQ(Cup(), Codes({10, 10, 2}));
    Run("step 3.5");
    EXPECT_EQ(Played(Sound::DRINK), drinks + 3);
    EXPECT_TRUE(Get("Ani_Pour")["ok"]) << "the stream runs into the cup";
    EXPECT_EQ(Get("Ani_Pour")["color"], nlohmann::json({138, 201, 88, 255}));
    Run("step 2.2");
    EXPECT_EQ(Mixer()["status"], 0);
    EXPECT_TRUE(Mixer()["list"].empty());
    EXPECT_TRUE(Shown("Drop_Mixer"));
    EXPECT_FALSE(Get("Ani_Pour")["ok"]);
    EXPECT_EQ(CostList(), Codes({10, 10, 2}));
}

}  // namespace
