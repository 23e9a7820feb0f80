// The day loop end to end, with real taps from the title: orders, serving, grading, the
// settlement, the shop hand-over and the next day with its countdown.
#include <cmath>
#include <string>

#include "tests/e2e/DriverFixture.h"
#include "tests/e2e/IceAndFruitsFixture.h"
#include "ui/UIMngr.h"

namespace {

class DayLoopTest : public DriverTest {
protected:
    // From the title to the first customer's request.
    void StartGame() {
        ASSERT_TRUE(WaitForStart()) << "the title never offered the start";
        Run("tap Btn_Start");
        ASSERT_TRUE(StepUntilShown("Btn_OK", 20)) << "no customer came";
    }
    // Accept, walk the five places and serve from the last one.
    void ServeOrder() {
        ASSERT_TRUE(StepUntilShown("Btn_OK", 20)) << "no customer came";
        Run("tap Btn_OK");
        for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
        ASSERT_TRUE(Shown("Btn_Serve"));
        EXPECT_FALSE(Shown("Btn_Next")) << "next is hidden at the last place";
        Run("tap Btn_Serve");
    }
};

TEST_F(DayLoopTest, ServingFromTheLastPlaceGradesAndReturnsToTheLobby) {
    StartGame();
    Run("tap Btn_OK");
    Run("step 0.6");
    EXPECT_NEAR(State()["dayGauge"].get<float>(), 0.25f, 1e-4) << "the first order fills a quarter";
    for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 4);
    Run("tap Btn_Serve");

    const nlohmann::json s = State();
    EXPECT_EQ(s["orderCnt"], 1);
    EXPECT_EQ(s["grade"], "D") << "an empty cup";
    EXPECT_EQ(s["curIdx"], 0);
    EXPECT_FLOAT_EQ(s["marker"].get<float>(), -104.f);
    EXPECT_EQ(s["placeTitle"], "Ice & Fruits");
    EXPECT_EQ(Get("Canvas/P_Cooking/Btn_Prev")["interactable"], false);
    EXPECT_TRUE(Shown("Btn_OK") || !Shown("Btn_Serve")) << "back in the lobby";
    EXPECT_FALSE(Shown("Btn_Serve"));
}

TEST_F(DayLoopTest, AWholeDaySettlesSavesAndBeginsTheNextInTheDark) {
    StartGame();
    for (int order = 0; order < 4; ++order) ServeOrder();
    const nlohmann::json served = State();
    EXPECT_EQ(served["orderCnt"], 4);
    const float totalRevenue = served["totalRevenue"].get<float>();
    const int totalCost = served["totalIngrPrice"].get<int>();
    const int moneyBefore = served["save"]["money"].get<int>();

    ASSERT_TRUE(StepUntilShown("Btn_NextDay", 20)) << "the settlement never finished";
    const int revenue = static_cast<int>(totalRevenue);  // truncated toward zero
    const int profit = revenue - totalCost;
    const int amount = std::min(moneyBefore + profit, 9999999);
    const nlohmann::json charge = Run("get Charge");
    std::string texts;
    for (const auto& t : charge["texts"]) texts += t.get<std::string>() + "|";
    for (long long value : {static_cast<long long>(revenue), static_cast<long long>(totalCost),
                            static_cast<long long>(profit), static_cast<long long>(amount)})
        EXPECT_NE(texts.find(UIMngr::FormatMoney(value)), std::string::npos)
            << UIMngr::FormatMoney(value) << " not among " << texts;
    EXPECT_NE(texts.find("DAY 1"), std::string::npos);

    const nlohmann::json settled = State();
    EXPECT_EQ(settled["save"]["day"], 2);
    EXPECT_EQ(settled["save"]["money"], amount);
    EXPECT_EQ(settled["hudMoney"], UIMngr::FormatMoney(amount));
    EXPECT_FALSE(Run("settings")["settings"]["data"].get<std::string>().empty()) << "saved";

    // First press: the shop replaces the settlement.
    Run("tap Btn_NextDay");
    EXPECT_FALSE(Get("Charge")["ok"]) << "the settlement panel is gone";
    // Second press: the fade goes black and the new day is set up behind it.
    Run("tap Btn_NextDay");
    Run("step 1.6");
    const nlohmann::json dark = State();
    EXPECT_GT(dark["fadeAlpha"].get<float>(), 0.95f);
    EXPECT_EQ(dark["hudDay"], "DAY 2") << "the new day is on the HUD while the screen is black";

    // Day 2: entering the work area starts the countdown, which runs out.
    ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
    Run("tap Btn_OK");
    EXPECT_TRUE(State()["timer"]) << "from day 2 every order is timed";
    Run("step 81");
    EXPECT_TRUE(State()["isTimeOut"]);
    for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
    Run("tap Btn_Serve");
    EXPECT_FALSE(State()["timer"]) << "the countdown goes with the serve";
}

using LateServeTest = IceAndFruitsTest;

TEST_F(LateServeTest, APerfectCupServedAfterTheCountdownGradesFromNinety) {
    // Day 2, and the one order is the barista's pick: any drink is the right one.
    StartWith(1010, 2);
    EXPECT_TRUE(State()["timer"]);
    Run("step 81");
    ASSERT_TRUE(State()["isTimeOut"]);
    ScoopInto("Drop_Cup");
    ASSERT_EQ(Cup(), Codes({1}));
    for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
    Run("tap Btn_Serve");
    EXPECT_EQ(State()["grade"], "A") << "a perfect cup served late";
}

TEST_F(DayLoopTest, TheSettledDayAndMoneySurviveARestart) {
    StartGame();
    for (int order = 0; order < 4; ++order) ServeOrder();
    ASSERT_TRUE(StepUntilShown("Btn_NextDay", 20));
    const nlohmann::json settled = State()["save"];

    Restart();
    ASSERT_TRUE(WaitForStart());
    EXPECT_NE(Run("get Btn_Start")["texts"].dump().find("DAY 2"), std::string::npos);
    Run("tap Btn_Start");
    ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
    const nlohmann::json reloaded = State()["save"];
    EXPECT_EQ(reloaded["day"], settled["day"]);
    EXPECT_EQ(reloaded["money"], settled["money"]);
    EXPECT_EQ(reloaded["cntDic"], settled["cntDic"]);
}

}  // namespace
