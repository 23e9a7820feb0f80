// What a player sees while a station works: a press it has to ignore shakes what was pressed and
// knocks softly, and the moves show a padlock until the place can be left.
#include <string>

#include "tests/e2e/Shots.h"
#include "tests/e2e/StationsFixture.h"

namespace {

constexpr const char* kCoffeeButton = "Game/P_Making/Place_3/Port_0/Btn_Coffee_0";
constexpr const char* kBlenderButton = "Game/P_Making/Place_0/Mixer/MixerBtn";
constexpr const char* kNextLock = "Canvas/P_Cooking/Btn_Next/Held";
constexpr int kEspresso = 1000;
constexpr int kBlending = 1;

}  // namespace

class BusySignsTest : public StationsTest {
protected:
    void SetUp() override {
        StationsTest::SetUp();
        Shots::UseLanguage(session);
    }
    float X(const std::string& name) { return Get(name)["localPosition"]["x"].get<float>(); }

    // A press on `pressed` while its station works: it moves, comes back to where it stood,
    // and the muted knock plays once.
    void ExpectBusyCue(const std::string& pressed) {
        const float rest = X(pressed);
        const int knocks = Played(Sound::BUSY);
        Run("tap " + pressed);
        Run("step 0.05");
        EXPECT_GT(std::abs(X(pressed) - rest), 0.01f) << pressed << " did not shake";
        Run("step 0.4");
        EXPECT_EQ(X(pressed), rest) << pressed << " did not come back";
        EXPECT_EQ(Played(Sound::BUSY), knocks + 1);
    }

    bool Locked(const std::string& lock) { return Shown(lock) && Shown(lock + "/Lock"); }
};

TEST_F(BusySignsTest, APressDuringAShotShakesTheButtonAndTheMovesAreLocked) {
    StartOwning(kEspresso, {}, {});
    ToPlace(3);
    EXPECT_FALSE(Locked(kNextLock));

    // The first press starts the shot and is no busy press.
    Run("tap " + std::string(kCoffeeButton));
    Run("step 0.5");
    ASSERT_EQ(Machine()["extracting"][0], true);
    EXPECT_EQ(Played(Sound::BUSY), 0);
    EXPECT_TRUE(Locked(kNextLock));
    EXPECT_TRUE(Locked("Canvas/P_Cooking/Btn_Prev/Held"));
    Shots::Shot(session, "locked_moves");

    ExpectBusyCue(kCoffeeButton);
    EXPECT_EQ(CostList(), Codes({30})) << "the ignored press pulled no second shot";

    // Once the shot is in the shot cup the place may be left again.
    Run("step 5");
    EXPECT_EQ(Machine()["extracting"][0], false);
    EXPECT_FALSE(Shown(kNextLock));
}

TEST_F(BusySignsTest, APressDuringABlendShakesTheBlenderButtonAndTheMovesAreLocked) {
    StartWith(kEspresso);
    Run("tap Frige");
    FruitInto(kStrawberry, "Drop_Mixer");
    Run("tap " + std::string(kBlenderButton));
    Run("step 0.3");
    ASSERT_EQ(Mixer()["status"], kBlending);
    EXPECT_TRUE(Locked(kNextLock));

    ExpectBusyCue(kBlenderButton);
    EXPECT_EQ(Mixer()["status"], kBlending) << "the blend runs on";

    Run("step 4.5");
    EXPECT_FALSE(Shown(kNextLock));
}
