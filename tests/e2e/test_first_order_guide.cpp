// A new player's first order, guided by the pointing hand: the player here knows no recipe and
// reads only where the hand points (the driver's `state`), presses or drags there, and serves a
// perfect drink. Skipping the guide, or finishing it, puts it away for good.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "tests/e2e/DriverFixture.h"
#include "tests/e2e/Shots.h"
#include "ui/LangMngr.h"

namespace {

// Enough game time for any first drink, waits for the machines included.
constexpr float kLongestOrder = 120.f;
constexpr float kWaitStep = 0.25f;
// A hand that keeps pointing at what does not work ends the test rather than hanging it.
constexpr int kMostGestures = 60;

std::string Point(const nlohmann::json& at) {
    return std::to_string(at["x"].get<float>()) + " " + std::to_string(at["y"].get<float>());
}

}  // namespace

// A new player's game, started with the seed of the test's parameter, in English (or the
// screenshots' language).
class GuideTest : public DriverTest, public ::testing::WithParamInterface<unsigned> {
protected:
    GuideTest() : DriverTest(GetParam()) {}
    void SetUp() override {
        DriverTest::SetUp();
        Shots::UseLanguage(session);
    }
    nlohmann::json Guide() { return State()["guide"]; }

    // Does what the hand shows, at the points it shows, as a finger would.
    void Follow(const nlohmann::json& guide) {
        const nlohmann::json& at = guide["world"];
        if (guide["kind"] == "press") {
            Run("tap " + Point(at[0]));
        } else {
            Run("down " + Point(at[0]));
            Run("step 0.1");
            Run("move " + Point(at[1]));
            Run("step 0.1");
            Run("up");
        }
        Run("step 0.3");  // what the gesture starts has begun, a slide has ended
    }

    float GuideStored() {
        const nlohmann::json stored = Run("settings")["settings"];
        return stored.contains("sGuide") ? stored["sGuide"].get<float>() : 0.f;
    }
};

class GuidedFirstOrder : public GuideTest {};
class PuttingTheGuideAway : public GuideTest {};
class HelpScreens : public GuideTest {};

TEST_P(GuidedFirstOrder, FollowingOnlyTheHandServesAPerfectDrink) {
    ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
    ASSERT_TRUE(Guide().is_object()) << "a new player's first order is guided";

    int gestures = 0;
    for (float waited = 0;
         State()["orderCnt"] == 0 && waited < kLongestOrder && gestures < kMostGestures;) {
        const nlohmann::json guide = Guide();
        ASSERT_TRUE(guide.is_object()) << "the guide went before the drink was served";
        if (guide["kind"].is_null()) {
            EXPECT_FALSE(guide["shown"].get<bool>()) << "no hand while nothing is to be done";
            Run("step " + std::to_string(kWaitStep));
            waited += kWaitStep;
            continue;
        }
        ASSERT_TRUE(guide["shown"].get<bool>()) << guide.dump();
        ASSERT_EQ(guide["world"].size(), guide["kind"] == "press" ? 1u : 2u) << guide.dump();
        if (gestures == 0 || gestures == 1 || gestures == 4) {
            Run("step 0.6");  // a drag's hand half way over
            Shots::Shot(session,
                        "guide_" + std::to_string(GetParam()) + "_" + std::to_string(gestures));
        }
        Follow(guide);
        ++gestures;
    }

    const nlohmann::json state = State();
    ASSERT_EQ(state["orderCnt"], 1) << "the drink was not served after " << gestures << " gestures";
    EXPECT_EQ(state["grade"], "S");
    // Taken, stepped through and served: the shortest first drink is more than three gestures.
    EXPECT_GT(gestures, 3);
    EXPECT_TRUE(Guide().is_null()) << "the guide ends with its order";
    EXPECT_FALSE(Shown("Btn_GuideSkip"));
    EXPECT_EQ(GuideStored(), 1.f);
}

TEST_P(PuttingTheGuideAway, SkippingPutsItAwayAlsoAfterARestart) {
    ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
    const nlohmann::json guide = Guide();
    ASSERT_TRUE(guide.is_object());
    EXPECT_EQ(guide["kind"], "press");
    EXPECT_TRUE(Shown("Btn_GuideSkip"));

    Run("tap Btn_GuideSkip");
    Run("step 0.1");
    EXPECT_TRUE(Guide().is_null());
    EXPECT_FALSE(Shown("Btn_GuideSkip"));
    EXPECT_FALSE(Shown("Canvas/Guide/Hand"));
    EXPECT_EQ(GuideStored(), 1.f);
    // The order goes on unguided.
    Run("tap Btn_OK");
    Run("step 0.3");
    EXPECT_TRUE(Guide().is_null());

    // Still the first day, on the same data folder: not again.
    Restart();
    ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
    EXPECT_TRUE(Guide().is_null());
    EXPECT_FALSE(Shown("Btn_GuideSkip"));
}

TEST_P(PuttingTheGuideAway, APlayerPastTheFirstDayIsNotGuided) {
    SaveData save;
    save.Init();
    save.day = 2;
    Run("setstr data " + SaveDataCodec::ToText(save));
    Restart();
    ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
    EXPECT_TRUE(Guide().is_null());
    EXPECT_EQ(GuideStored(), 0.f);
}

TEST_P(HelpScreens, NameTheMenuBookAndTheTicketsRecipe) {
    ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
    Run("tap Btn_Tuto");
    Run("step 0.1");
    ASSERT_TRUE(Shown("Tuto"));
    const nlohmann::json help = Get("Tuto");
    std::string texts;
    for (const auto& text : help["texts"]) texts += text.get<std::string>() + "|";
    for (int key : {742, 743})
        EXPECT_NE(texts.find(LangMngr::Get(key)), std::string::npos) << key << ": " << texts;
    EXPECT_FALSE(State()["guide"]["shown"].get<bool>()) << "the hand waits under the help";
    Shots::Shot(session, "help");
}

// Seeds whose first customers ask for each drink a new player can make: an espresso, one with
// whipped cream, a hot and an iced americano.
INSTANTIATE_TEST_SUITE_P(Seeds, GuidedFirstOrder, ::testing::Values(7u, 1u, 2u, 12u));
INSTANTIATE_TEST_SUITE_P(Seed, PuttingTheGuideAway, ::testing::Values(7u));
INSTANTIATE_TEST_SUITE_P(Seed, HelpScreens, ::testing::Values(7u));
