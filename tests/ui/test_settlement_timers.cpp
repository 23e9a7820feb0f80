// The day's settlement, the order countdown and the reward cool-down, on a headless world with a
// real settings store in a fresh folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include "tests/support/CaseNames.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "tests/support/Frames.h"
#include "tests/support/TempStore.h"
#include "ui/ChargeController.h"
#include "ui/Timer.h"
#include "ui/TimerRemind.h"
#include "ui/UIMngr.h"

namespace fs = std::filesystem;

namespace {

// Checks the money arithmetic, the text formats and the frame-driven countdowns on two levels. The
// static rules run from tables without a world; the rest put real components on a World and step
// it frame by frame, so no test waits for real time. UiWorld holds the world and the store, and
// its derived fixtures build the few objects that a component needs. Shared state such as the
// day's totals, the save data, the "ad" key and the overridden device time is set before the
// component under test is created. The results are then read from labels, flags and the store.
constexpr float kFrame = Frames::kFrame;

// --- pure rules -------------------------------------------------------------------------------

struct SettleCase {
    // Serves twice: as the generated case name and as the message on a failed check.
    const char* what;
    std::int32_t money;
    float revenue;
    std::int32_t cost;
    // Profit is the truncated revenue less the cost, and the amount is money plus profit, held at
    // 9999999. With money 5000, revenue 1200.9 and cost 300 that is 1200, 900 and 5900.
    std::int32_t wantRevenue, wantProfit, wantAmount;
};

class Settlement : public testing::TestWithParam<SettleCase> {};

TEST_P(Settlement, PaysTheWholeRevenueLessTheCost) {
    const SettleCase& c = GetParam();
    // Settle gets everything as arguments, so these cases need neither a world nor a store.
    const ChargeController::Settlement s = ChargeController::Settle(c.money, c.revenue, c.cost);
    EXPECT_EQ(s.revenue, c.wantRevenue) << c.what;
    EXPECT_EQ(s.ingredientCost, c.cost) << c.what;
    EXPECT_EQ(s.profit, c.wantProfit) << c.what;
    EXPECT_EQ(s.newAmount, c.wantAmount) << c.what;
}

// The cap row would reach 9999000 + 5000 = 10004000 and is held at 9999999, while 9990000 + 9999
// lands on the cap exactly. In the last row the sum falls below the 32-bit range and must stay at
// the minimum instead of wrapping round to a positive amount. That minimum is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Days, Settlement,
    testing::Values(
        SettleCase{"a fraction of revenue is dropped", 0, 1200.9f, 300, 1200, 900, 900},
        SettleCase{"on top of the money", 5000, 1200.9f, 300, 1200, 900, 5900},
        SettleCase{"a loss lowers the money", 100, 200.f, 500, 200, -300, -200},
        // A D earns negative revenue; it is truncated toward zero, not down.
        SettleCase{"negative revenue truncates toward zero", 0, -10.7f, 0, -10, -10, -10},
        SettleCase{"the cap", 9999000, 5000.f, 0, 5000, 5000, 9999999},
        SettleCase{"a larger sum is capped too", 9999999, 80000.f, 100, 80000, 79900, 9999999},
        SettleCase{"exactly the cap", 9990000, 9999.f, 0, 9999, 9999, 9999999},
        SettleCase{"an empty day", 0, 0.f, 0, 0, 0, 0},
        SettleCase{"the lowest money and a loss", -2147483647 - 1, 0.f, 2147483647, 0, -2147483647,
                   -2147483647 - 1}),
    CaseNames::By<&SettleCase::what>());

// A plain TEST may share the name, since gtest registers the table cases under Days/Settlement.
// One more than 2147483647 would overflow the signed day, so that day repeats itself.
TEST(Settlement, TheLastDayStaysTheLast) {
    EXPECT_EQ(ChargeController::NextDay(1), 2);
    EXPECT_EQ(ChargeController::NextDay(2147483647), 2147483647);
}

struct MoneyCase {
    // A 64-bit value can hold the lowest 32-bit amount and also its magnitude, 2147483648.
    long long amount;
    const char* text;
};

class MoneyFormat : public testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormat, GroupsDigitsByThree) {
    EXPECT_EQ(UIMngr::FormatMoney(GetParam().amount), GetParam().text);
}

// The rows lie on both sides of a group boundary: 999 has no comma and 1000 has one. The -999 row
// makes sure that the minus is not counted as a digit, which would give "-,999".
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyFormat,
                         testing::Values(MoneyCase{0, "0"}, MoneyCase{7, "7"},
                                         MoneyCase{999, "999"}, MoneyCase{1000, "1,000"},
                                         MoneyCase{-1500, "-1,500"}, MoneyCase{-999, "-999"},
                                         MoneyCase{1234567, "1,234,567"},
                                         MoneyCase{9999999, "9,999,999"},
                                         MoneyCase{-2147483648LL, "-2,147,483,648"}),
                         CaseNames::By<&MoneyCase::text>());

TEST(CountdownAllowance, FourSecondsMorePerDecoration) {
    // The base is 80 seconds, so 3 decorations give 80 + 3 * 4 = 92 and 18 give 152.
    EXPECT_FLOAT_EQ(Timer::Allowance(0), 80.f);
    EXPECT_FLOAT_EQ(Timer::Allowance(3), 92.f);
    EXPECT_FLOAT_EQ(Timer::Allowance(18), 152.f);
}

struct RemainCase {
    int seconds;
    const char* text;
};

class CoolDownFormat : public testing::TestWithParam<RemainCase> {};

TEST_P(CoolDownFormat, MinutesWithoutLeadingZeroSecondsWithTwo) {
    EXPECT_EQ(TimerRemind::Format(GetParam().seconds), GetParam().text);
}

// 545 seconds are 9 * 60 + 5, hence "9:05". Below a minute the minutes vanish but the colon stays,
// so 59 gives ":59".
INSTANTIATE_TEST_SUITE_P(Left, CoolDownFormat,
                         testing::Values(RemainCase{1789, "29:49"}, RemainCase{1800, "30:00"},
                                         RemainCase{600, "10:00"}, RemainCase{545, "9:05"},
                                         RemainCase{60, "1:00"}, RemainCase{59, ":59"},
                                         RemainCase{5, ":05"}, RemainCase{0, ":00"}),
                         CaseNames::By<&RemainCase::text>());

// --- on a world -------------------------------------------------------------------------------

// A fresh world, clock and store per test; the store is the one the game reads.
class UiWorld : public testing::Test {
protected:
    void SetUp() override {
        // The clock is global, so time and scale left by an earlier test have to go first.
        GameClock::Reset();
        m_store = std::make_unique<TempStore>("daybrew-ui");
        // A fatal failure in SetUp makes gtest skip the test body, which is why store() can
        // dereference without a check.
        ASSERT_NE(m_store->store(), nullptr) << m_store->error();
        world = std::make_unique<World>();
    }
    void TearDown() override {
        // The world goes first, so its objects end while the store still exists.
        world.reset();
        m_store.reset();
        // Cleared here and not in the tests, so that a test which stops early does not leave its
        // time to the next one.
        Device::SetNowOverride(std::nullopt);
        GameClock::Reset();
    }

    void Step(int frames = 1) { Frames::Step(*world, frames); }
    void StepSeconds(float seconds) { Step(Frames::In(seconds)); }

    // Not part of SetUp, because the cool-down tests do without a game manager.
    GameMngr* MakeGameMngr() { return GameObject::Create("GameMngr")->AddComponent<GameMngr>(); }

    SettingsStore& store() { return *m_store->store(); }

    // Members are destroyed in reverse order, which would end the store before the world; TearDown
    // therefore resets both by hand.
    std::unique_ptr<World> world;

private:
    std::unique_ptr<TempStore> m_store;
};

// --- the countdown ----------------------------------------------------------------------------

class OrderCountdown : public UiWorld {};

TEST_F(OrderCountdown, MarksTheOrderLateInTheFirstFrameAfterTheAllowanceOnce) {
    // Three decorations make the allowance 92 seconds. They must be in the save before the timer
    // works out its limit.
    DataReader::GetData().decoList = {200, 201, 202};
    GameMngr* gm = MakeGameMngr();
    GameObject* go = GameObject::Create("Timer");
    auto* gauge = go->AddComponent<Image>();
    gauge->fillMethod = FillMethod::Horizontal;
    auto* timer = go->AddComponent<Timer>();
    timer->amt = gauge;
    Step();
    ASSERT_FLOAT_EQ(timer->max, 92.f);
    EXPECT_FALSE(gm->isTimeOut);

    // Halfway the gauge is half full.
    while (timer->time < 46.f) Step();
    // The gauge shows the share of time left. The tolerance covers the part of a frame by which
    // the loop runs past 46.
    EXPECT_NEAR(gauge->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(gm->isTimeOut);

    float before = timer->time;
    while (!gm->isTimeOut) {
        // Also ends the loop: if the mark never came, the time would pass 92 and this check would
        // stop the test.
        ASSERT_LE(timer->time, 92.f) << "late only once the allowance has passed";
        // Keeps the time of the frame before the mark. With before at most 92 and the time now
        // above it, the mark can only have come in the first frame past the limit.
        before = timer->time;
        Step();
    }
    EXPECT_LE(before, 92.f);
    EXPECT_GT(timer->time, 92.f);
    // The countdown keeps running after the mark, so the next five seconds really test that it is
    // not set twice.
    EXPECT_TRUE(timer->isPlay);
    EXPECT_LE(gauge->fillAmount, 0.f);

    // Once: a cleared mark is not set again by the same countdown.
    gm->isTimeOut = false;
    StepSeconds(5.f);
    EXPECT_FALSE(gm->isTimeOut);
}

TEST_F(OrderCountdown, StandsStillWhileTheGameIsPaused) {
    MakeGameMngr();
    auto* timer = GameObject::Create("Timer")->AddComponent<Timer>();
    StepSeconds(1.f);
    const float at = timer->time;
    GameClock::SetTimeScale(0);
    // The frames still run, only game time stands still. A hundred seconds exceed the 80 of the
    // base allowance, so a running countdown would have marked the order late.
    StepSeconds(100.f);
    EXPECT_FLOAT_EQ(timer->time, at);
    EXPECT_FALSE(GameMngr::Instance()->isTimeOut);
}

// --- the reward cool-down ---------------------------------------------------------------------

class RewardCoolDown : public UiWorld {
protected:
    // A fixed present makes the ages exact, whatever the machine's clock says.
    static constexpr std::int64_t kNow = 1'714'567'890;

    // A countdown whose reward was taken `ago` seconds before now; its label is a child.
    TimerRemind* Countdown(const std::string& stored) {
        // The present and the stored time must both be in place before the component exists, since
        // it works out the remaining time from them.
        Device::SetNowOverride(kNow);
        store().SetString("ad", stored);
        GameObject* go = GameObject::Create("TimeR");
        auto* label = GameObject::Create("Text", go)->AddComponent<TextLabel>();
        auto* remind = go->AddComponent<TimerRemind>();
        remind->text = label;
        m_label = label;
        m_object = go;
        return remind;
    }
    TimerRemind* CountdownAgo(std::int64_t ago) {
        return Countdown(Device::FormatTime(kNow - ago));
    }

    // The fallback text differs from each expected label, so a countdown that has removed itself
    // shows up in the failure message.
    std::string Shown() const { return m_label ? m_label->text() : "<gone>"; }
    bool Gone() const { return !m_object; }

    // Refs turn empty when their object is destroyed, so the tests can still ask after the
    // countdown has removed itself.
    Ref<TextLabel> m_label;
    Ref<GameObject> m_object;
};

struct FirstFrameCase {
    std::int64_t ago;
    const char* text;
};

// RewardCoolDown already derives from testing::Test; TestWithParam would add that base a second
// time, so only the parameter interface is mixed in.
class RewardCoolDownFirstFrame : public RewardCoolDown,
                                 public testing::WithParamInterface<FirstFrameCase> {};

TEST_P(RewardCoolDownFirstFrame, TakesTheFrameOffBeforeShowing) {
    CountdownAgo(GetParam().ago);
    Step();
    EXPECT_EQ(Shown(), GetParam().text);
    // With time left the key has to survive, or the wait would be forgotten.
    EXPECT_FALSE(store().GetString("ad").empty());
}

// Taken 10 seconds ago, 1790 remain; one frame later slightly less, and the label drops the
// fraction to 1789, "29:49". At 1254 seconds 546 remain, which shows as "9:05".
INSTANTIATE_TEST_SUITE_P(Ages, RewardCoolDownFirstFrame,
                         testing::Values(FirstFrameCase{10, "29:49"}, FirstFrameCase{0, "29:59"},
                                         FirstFrameCase{1740, ":59"}, FirstFrameCase{1254, "9:05"}),
                         CaseNames::By<&FirstFrameCase::text>());

TEST_F(RewardCoolDown, StartsFromWhatIsLeftOfHalfAnHour) {
    TimerRemind* remind = CountdownAgo(10);
    Step();
    EXPECT_NEAR(remind->timeKeeper, 1790.f - kFrame, 1e-3f);
}

TEST_F(RewardCoolDown, AnExpiredRewardClearsTheKeyAndRemovesItselfOnItsFirstFrame) {
    // Exactly 1800 seconds already counts as expired: nothing left means the wait is over.
    for (std::int64_t ago : {1800, 1801, 86400}) {
        CountdownAgo(ago);
        Step();
        EXPECT_TRUE(Gone()) << ago;
        EXPECT_EQ(store().GetString("ad"), "") << ago;
        EXPECT_TRUE(store().HasKey("ad")) << "an empty value is stored, not the key removed";
    }
}

TEST_F(RewardCoolDown, RunsDownToTheEndAndThenClears) {
    CountdownAgo(1798);  // two seconds left
    Step();
    EXPECT_EQ(Shown(), ":01");
    // About half a second is left now. The label already reads zero, but the countdown goes only
    // when the time itself has run out.
    StepSeconds(1.5f);
    EXPECT_EQ(Shown(), ":00");
    EXPECT_FALSE(Gone());
    StepSeconds(1.f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(store().GetString("ad"), "");
}

TEST_F(RewardCoolDown, AnUnreadableStoredTimeEndsTheWaitInsteadOfBreaking) {
    // Text that cannot be read as a time is handled like an expired reward: the key is emptied and
    // the object goes.
    Countdown("not a time");
    Step();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(store().GetString("ad"), "");
}

// --- the settlement panel ---------------------------------------------------------------------

class SettlementPanel : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The panel takes the day's totals from the game manager and works on the money label and
        // next button of the UIMngr, so both exist before any panel is made.
        gm = MakeGameMngr();
        GameObject* canvas = GameObject::Create("Canvas");
        ui = canvas->AddComponent<UIMngr>();
        ui->txt_Money = GameObject::Create("Money", canvas)->AddComponent<TextLabel>();
        GameObject* next = GameObject::Create("Btn_NextDay", canvas);
        next->SetActive(false);
        ui->o_BtnNext = next;
    }

    // The template's shape: a title and four hidden lines, each with its value label at child 1.
    ChargeController* MakePanel() {
        GameObject* panel = GameObject::Create("Charge");
        auto* charge = panel->AddComponent<ChargeController>();
        charge->txt_Day = GameObject::Create("Day", panel)->AddComponent<TextLabel>();
        // Pointers to the panel's own fields, so that the loop below fills them.
        Ref<GameObject>* lines[] = {&charge->o_Revenue, &charge->o_Ingr, &charge->o_Profit,
                                    &charge->o_Amount};
        for (Ref<GameObject>* line : lines) {
            GameObject* go = GameObject::Create("Line", panel);
            // Created before the value, which makes the value label child 1, where Value() looks
            // for it.
            GameObject::Create("Caption", go)->AddComponent<TextLabel>();
            GameObject::Create("Value", go)->AddComponent<TextLabel>();
            go->SetActive(false);
            *line = go;
        }
        m_panel = panel;
        return charge;
    }
    static std::string Value(const Ref<GameObject>& line) {
        return line->child(1)->GetComponent<TextLabel>()->text();
    }

    GameMngr* gm = nullptr;
    UIMngr* ui = nullptr;
    Ref<GameObject> m_panel;
};

TEST_F(SettlementPanel, SavesFirstThenRevealsItsLinesOneByOne) {
    SaveData& save = DataReader::GetData();
    save.day = 2;
    save.money = 5000;
    DataReader::Save();
    gm->totalRevenue = 1200.9f;
    gm->totalIngrPrice = 300;
    // Puts the old 5,000 on the label, so the later checks can tell when it changes.
    ui->SetMoney();
    ChargeController* charge = MakePanel();
    Step();

    // Settled and saved before anything shows; the title names the day that ended.
    EXPECT_EQ(charge->txt_Day->text(), "DAY 2");
    EXPECT_EQ(Value(charge->o_Revenue), "1,200");
    EXPECT_EQ(Value(charge->o_Ingr), "300");
    EXPECT_EQ(Value(charge->o_Profit), "900");
    EXPECT_EQ(Value(charge->o_Amount), "5,900");
    // Decodes the stored text instead of asking the live data, which proves that the new day and
    // money were really written.
    const SaveData stored = SaveDataCodec::FromText(store().GetString("data"));
    EXPECT_EQ(stored.day, 3);
    EXPECT_EQ(stored.money, 5900);
    EXPECT_FALSE(charge->o_Revenue->activeSelf());
    EXPECT_EQ(ui->txt_Money->text(), "5,000");

    // The reveal: 0.7 s, then a line every 0.8 s, the amount 1.5 s before the next button.
    struct Beat {
        float at;
        int linesShown;
        bool money, next;
    };
    // The changes are due at 0.7, 1.5, 2.3, 3.1 and 4.6 seconds. Each beat lies 0.05 seconds
    // before or after one of them, so a frame of rounding does not matter.
    const Beat beats[] = {{0.65f, 0, false, false}, {0.75f, 1, false, false},
                          {1.55f, 2, false, false}, {2.35f, 3, false, false},
                          {3.05f, 3, false, false}, {3.15f, 4, true, false},
                          {4.55f, 4, true, false},  {4.65f, 4, true, true}};
    // Starts at one frame because the panel has already been stepped once. The time runs on from
    // beat to beat, so the beats must be in ascending order.
    float now = kFrame;
    for (const Beat& b : beats) {
        while (now < b.at) {
            Step();
            now += kFrame;
        }
        const int shown = charge->o_Revenue->activeSelf() + charge->o_Ingr->activeSelf() +
                          charge->o_Profit->activeSelf() + charge->o_Amount->activeSelf();
        EXPECT_EQ(shown, b.linesShown) << "at " << b.at;
        EXPECT_EQ(ui->txt_Money->text() == "5,900", b.money) << "at " << b.at;
        EXPECT_EQ(ui->o_BtnNext->activeSelf(), b.next) << "at " << b.at;
    }
}

TEST_F(SettlementPanel, AnEmptyDayShowsZeroOnEveryLine) {
    gm->totalRevenue = 0;
    gm->totalIngrPrice = 0;
    ChargeController* charge = MakePanel();
    Step();
    for (const Ref<GameObject>* line :
         {&charge->o_Revenue, &charge->o_Ingr, &charge->o_Profit, &charge->o_Amount})
        EXPECT_EQ(Value(*line), "0");
}

TEST_F(SettlementPanel, ALossShowsItsMinusAndCanTakeTheMoneyBelowZero) {
    SaveData& save = DataReader::GetData();
    save.money = 100;
    // -50.5 truncates to -50, less 1200 is -1250, and 100 - 1250 leaves -1150. The amount has an
    // upper cap but does not stop at zero.
    gm->totalRevenue = -50.5f;
    gm->totalIngrPrice = 1200;
    ChargeController* charge = MakePanel();
    Step();
    EXPECT_EQ(Value(charge->o_Revenue), "-50");
    EXPECT_EQ(Value(charge->o_Profit), "-1,250");
    EXPECT_EQ(Value(charge->o_Amount), "-1,150");
    EXPECT_EQ(DataReader::GetData().money, -1150);
}

TEST_F(SettlementPanel, CloseHidesTheLinesAndThePanel) {
    ChargeController* charge = MakePanel();
    // Longer than the 4.6 seconds of the whole reveal, so there are open lines for Close to hide.
    StepSeconds(5.f);
    ASSERT_TRUE(charge->o_Amount->activeSelf());
    charge->Close();
    EXPECT_FALSE(charge->o_Revenue->activeSelf());
    EXPECT_FALSE(charge->o_Amount->activeSelf());
    EXPECT_FALSE(m_panel->activeSelf());
}

}  // namespace
