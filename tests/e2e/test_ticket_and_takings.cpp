// The order ticket's recipe ticking as the drink is made, the line under the grade's stamp, the
// settlement's orders and chart of the last days, and the book's share of S grades, all played
// by gestures through the driver.
#include <string>
#include <vector>

#include "service/GameMngr.h"
#include "tests/e2e/BookMedal.h"
#include "tests/e2e/DrinkFixture.h"
#include "tests/e2e/Shots.h"
#include "ui/DayRecords.h"
#include "ui/LangMngr.h"
#include "ui/PlayerChoices.h"

namespace {

constexpr int kAmericano = 1002;  // hot: a shot and two waters; iced: ice before them
constexpr int kLatte = 1004;      // hot: a shot and two steamed milks
constexpr const char* kTicket = "Canvas/P_Cooking/Ticket";
constexpr const char* kCharge = "Canvas/DayEnd/Charge";

std::string In(const char* root, const std::string& path) {
    return std::string(root) + "/" + path;
}

// The text of language key `key` in the language played, its "{0}" filled with `fill`.
std::string Said(int key, const std::string& fill = "") {
    std::string text = LangMngr::Get(key);
    const std::size_t at = text.find("{0}");
    return at == std::string::npos ? text : text.replace(at, 3, fill);
}
std::string NameOf(int code) {
    return GameMngr::g_Ingredient.At(code).GetName();
}

class TicketTest : public DrinkTest {
protected:
    void SetUp() override {
        DrinkTest::SetUp();
        Shots::UseLanguage(session);
    }

    // A save owning what the americano and the latte need, whose only order is `no`.
    void Order(int no, bool iced = false, int serves = 0, int day = 1) {
        StartOwning(no, {}, {{kMachine, 2}, {kDispenser, 3}, {kCupSize, 3}}, day, iced, serves);
    }

    nlohmann::json Ticket() { return State()["ticket"]; }
    nlohmann::json Ticked() { return Ticket()["ticked"]; }

    void PullShot() {
        Run("tap Btn_Coffee_0");
        Run("step 5.1");
        Drag("Cup_0", "Drop_Cup");
        Run("step 5.6");
    }
    void PourWater() {
        Drag("Cup", "Drop_Dispenser");
        Run("tap D_Drink");
        Run("step 5.3");
    }
    // Milk into the pitcher at the spout and, when `steam`, steamed at the wand; then poured.
    // The dispenser starts every order on water and keeps the drink it was turned to.
    void PourMilk(bool steam) {
        Drag("Steam", "Drop_Dispenser");
        if (!m_onMilk) Run("tap D_R");
        m_onMilk = true;
        Run("tap D_Drink");
        Run("step 4.9");
        if (steam) {
            Drag("Steam", "Drop_Stream");
            Run("tap Btn_Steam");
            Run("step 5.1");
        }
        Drag("Steam", "Drop_Cup");
        Run("step 6.2");
    }
    void ToToppingsAndServe() {
        while (State()["curIdx"] != 4) Move("Btn_Next");
        Run("tap Btn_Serve");
    }
    // The stamp's line under the bubble, once the stamp is down.
    nlohmann::json StampLine() {
        Run("step 3.6");
        const nlohmann::json stamp = Get("Stamp");
        EXPECT_EQ(stamp["ok"], true) << "no stamp is down";
        return Get(stamp.value("path", std::string("Stamp")) + "/Line")["texts"];
    }
    static std::vector<bool> Bools(std::initializer_list<bool> b) { return b; }

private:
    bool m_onMilk = false;
};

// Every unit is ticked as it goes in, in the ticket's order; extras come after the recipe.
TEST_F(TicketTest, TicksEachUnitAsItGoesIntoTheCup) {
    struct Case {
        const char* what;
        bool iced;
        std::vector<int> units;
    };
    for (const Case& c : {Case{"hot", false, {kCoffeeCode, kWater, kWater}},
                          Case{"iced", true, {kIce, kCoffeeCode, kWater, kWater}}}) {
        SCOPED_TRACE(c.what);
        Order(kAmericano, c.iced);
        nlohmann::json ticket = Ticket();
        EXPECT_EQ(ticket["units"], nlohmann::json(c.units));
        EXPECT_EQ(ticket["recipeShown"], true) << "a new drink shows its recipe";
        std::vector<bool> ticked(c.units.size(), false);
        EXPECT_EQ(Ticked(), nlohmann::json(ticked));

        std::size_t next = 0;
        if (c.iced) {
            ScoopInto("Drop_Cup");
            ticked[next++] = true;
            EXPECT_EQ(Ticked(), nlohmann::json(ticked)) << "after the ice";
        }
        ToPlace(3);
        Shots::Shot(session, std::string("ticket_") + c.what + "_start");
        PullShot();
        ticked[next++] = true;
        EXPECT_EQ(Ticked(), nlohmann::json(ticked)) << "after the shot";
        PourWater();
        ticked[next++] = true;
        EXPECT_EQ(Ticked(), nlohmann::json(ticked)) << "after the first water";
        Shots::Shot(session, std::string("ticket_") + c.what + "_half");
        PourWater();
        ticked[next++] = true;
        EXPECT_EQ(Ticked(), nlohmann::json(ticked)) << "after the second water";
    }
}

// A unit that is made by a station counts in its final form: milk once it is steamed, a fruit and
// ice once the blender has ground them and poured them in.
TEST_F(TicketTest, ATransformedUnitTicksOnlyInItsFinalForm) {
    {
        SCOPED_TRACE("steamed milk");
        Order(kLatte);
        ASSERT_EQ(Ticket()["units"], nlohmann::json({kCoffeeCode, kSteamedMilk, kSteamedMilk}));
        ToPlace(3);
        PourMilk(false);
        EXPECT_EQ(Cup(), nlohmann::json({kMilk}));
        EXPECT_EQ(Ticked(), nlohmann::json(Bools({false, false, false})));
        PourMilk(true);
        EXPECT_EQ(Ticked(), nlohmann::json(Bools({false, true, false})));
    }
    {
        SCOPED_TRACE("ground strawberry");
        constexpr int kStrawberrySmoothie = 4000;  // ground ice, two ground strawberries, ...
        StartOwning(kStrawberrySmoothie, {kStrawberry, 29}, {}, 1, true);
        const std::vector<bool> none(5, false);
        ASSERT_EQ(Ticket()["units"], nlohmann::json({kIceGround, 4, 4, 29, kMilk}));
        Run("tap Frige");
        FruitInto(kStrawberry, "Drop_Mixer");
        ScoopInto("Drop_Mixer");
        EXPECT_EQ(Ticked(), nlohmann::json(none)) << "in the blender, not yet in the cup";
        Run("tap MixerBtn");
        Run("step 4.6");
        EXPECT_EQ(Ticked(), nlohmann::json(none)) << "blended, still in the jug";
        Drag(kJug, "Drop_Cup");
        Run("step 5.6");
        EXPECT_EQ(Ticked(), nlohmann::json(Bools({true, true, false, false, false})));
    }
}

// An order's extras are listed after the recipe, marked, and ticked like the recipe's units.
TEST_F(TicketTest, AnExtraIsListedAndTicked) {
    // Enough owned ingredients that orders come with extras; empty cups are served until one
    // does (the run is seeded, so it is always the same order).
    StartOwning(kAmericano, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
                {{kMachine, 2}, {kDispenser, 3}, {kCupSize, 3}});
    for (int order = 0; order < 3 && State()["order"]["added"].empty(); ++order) {
        ToToppingsAndServe();
        ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
        Run("tap Btn_OK");
        Run("step 0.3");
    }
    const nlohmann::json order = State()["order"];
    ASSERT_FALSE(order["added"].empty()) << "no order with an extra came";
    const std::vector<int> units = OrderedUnits();
    const nlohmann::json ticket = Ticket();
    ASSERT_EQ(ticket["units"], nlohmann::json(units));
    const int extra = order["added"][0].get<int>();
    ASSERT_GE(extra, kFirstSyrup) << "extras are syrups, powders or toppings here";
    const std::size_t at = units.size() - order["added"].size();
    // The americano's shot and its waters take the first two pictures; the extra the third.
    EXPECT_FALSE(Shown(In(kTicket, "Recipe/Unit_1/Extra")));
    EXPECT_TRUE(Shown(In(kTicket, "Recipe/Unit_2/Extra"))) << "the extra is marked";
    if (extra < kFirstPowder) {
        Move("Btn_Next");
        Run("tap Syrup_" + std::to_string(extra));
        Run("step 1.4");
    } else if (extra < kCoffeeCode) {
        ToPlace(2);
        Drag("Powder_" + std::to_string(extra), "Drop_Cup");
        Run("step 2.2");
    } else {
        ToPlace(4);
        Run("down Topping_" + std::to_string(extra));
        Run("step 0.1");
        Run("move Drop_Topping");
        Run("step 0.05");
        Run("up");
        Run("step 4.6");
    }
    Shots::Shot(session, "ticket_extra");
    const nlohmann::json ticked = Ticked();
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(ticked[i], i == at) << "unit " << i << " of " << nlohmann::json(units).dump();
}

// The recipe folds away from the drink's bronze medal on and comes back on a press; the
// player's choice holds it open or keeps it away whatever the medal.
TEST_F(TicketTest, TheHelpFadesWithMasteryUnlessTheChoiceSaysOtherwise) {
    using Help = PlayerChoices::TicketHelp;
    struct Case {
        const char* what;
        Help mode;
        int serves;
        bool shown, hint, pressOpens;
    };
    const Case cases[] = {
        {"new drink", Help::Auto, 9, true, false, false},
        {"bronze medal", Help::Auto, 10, false, true, true},
        {"always", Help::Always, 30, true, false, false},
        {"never", Help::Never, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run("setnum " + std::string(PlayerChoices::kTicketHelpKey) + " " +
            std::to_string(static_cast<int>(c.mode)));
        Order(kAmericano, false, c.serves);
        nlohmann::json ticket = Ticket();
        EXPECT_EQ(ticket["recipeShown"], c.shown);
        EXPECT_EQ(ticket["hint"], c.hint);
        EXPECT_EQ(Shown(In(kTicket, "Recipe")), c.shown);
        EXPECT_EQ(Shown(In(kTicket, "txtMenuAdded")), !c.shown) << "the extras in words stand in";
        if (c.hint) Shots::Shot(session, "ticket_folded");
        Run("tap Ticket");
        Run("step 0.1");
        EXPECT_EQ(Ticket()["recipeShown"], c.pressOpens ? true : c.shown) << "after a press";
        if (!c.pressOpens) continue;
        Run("tap Ticket");
        Run("step 0.1");
        EXPECT_EQ(Ticket()["recipeShown"], false) << "a second press folds it again";
    }
}

// The line under the stamp says what made the grade, and the order's takings.
TEST_F(TicketTest, TheGradeLineSaysWhatMadeTheGrade) {
    struct Case {
        const char* what;
        int day;
        bool addIce, secondWater, late;
        const char* grade;
        int key;    // the line's words
        int named;  // the ingredient they name, if any
    };
    const Case cases[] = {
        {"missing", 1, false, false, false, "A", 720, kWater},
        {"extra", 1, true, true, false, "A", 721, kIce},
        {"late", 2, false, true, true, "A", 722, 0},
        {"perfect", 1, false, true, false, "S", 723, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Order(kAmericano, false, 0, c.day);
        if (c.addIce) ScoopInto("Drop_Cup");
        ToPlace(3);
        PullShot();
        PourWater();
        if (c.secondWater) PourWater();
        if (c.late) {
            Run("step 80");
            Shots::Shot(session, "ticket_late");
        }
        ToToppingsAndServe();
        const nlohmann::json served = State();
        EXPECT_EQ(served["grade"], c.grade);
        EXPECT_EQ(served["isTimeOut"], false) << "the next order starts on time";
        const nlohmann::json texts = StampLine();
        ASSERT_TRUE(texts.is_array()) << Get("Stamp").dump();
        EXPECT_EQ(texts[0], Said(c.key, c.named ? NameOf(c.named) : ""));
        const std::string takings = GameMngr::TakingsText(served["totalRevenue"].get<float>());
        EXPECT_EQ(texts[1], takings) << "the order's takings";
        Shots::Shot(session, std::string("grade_line_") + c.what);
    }
}

class TakingsTest : public TicketTest {
protected:
    // Serves the order at hand and the rest of the day's orders with empty cups, and reads the
    // settlement to its end.
    void ServeRestOfDay() {
        ToToppingsAndServe();
        while (State()["orderCnt"].get<int>() < GameMngr::MAX_ORDER) {
            ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
            Run("tap Btn_OK");
            Run("step 0.3");
            ToToppingsAndServe();
        }
        ASSERT_TRUE(StepUntilShown("Btn_NextDay", 30)) << "the settlement never finished";
    }
    // From the settlement through the shop to the next day's first order.
    void NextDay() {
        Run("tap Btn_NextDay");
        Run("step 0.1");
        Run("tap Btn_NextDay");
        ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
        Run("tap Btn_OK");
        Run("step 0.3");
    }
    std::vector<std::string> ChartDays() {
        std::vector<std::string> days;
        for (std::size_t c = 0; c < DayRecords::kDays; ++c) {
            const std::string column = In(kCharge, "Chart/Day_" + std::to_string(c));
            if (Shown(column)) days.push_back(Get(column + "/Day")["text"].get<std::string>());
        }
        return days;
    }
    DayRecords::Day Stored(std::size_t i) {
        const auto days = DayRecords::Parse(
            session.Execute("settings")["settings"][DayRecords::kStoreKey].get<std::string>());
        return i < days.size() ? days[i] : DayRecords::Day{};
    }
};

// Under the totals, each order's grade and takings in serving order.
TEST_F(TakingsTest, TheSettlementListsEachOrder) {
    Order(kAmericano);
    MakeAndServe(OrderedUnits());
    const float first = State()["totalRevenue"].get<float>();
    std::vector<float> takings{first};
    while (State()["orderCnt"].get<int>() < GameMngr::MAX_ORDER) {
        ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
        Run("tap Btn_OK");
        Run("step 0.3");
        const float before = State()["totalRevenue"].get<float>();
        ToToppingsAndServe();
        takings.push_back(State()["totalRevenue"].get<float>() - before);
    }
    ASSERT_TRUE(StepUntilShown("Btn_NextDay", 30)) << "the settlement never finished";
    Shots::Shot(session, "settlement");
    for (int i = 0; i < GameMngr::MAX_ORDER; ++i) {
        SCOPED_TRACE(i + 1);
        const std::string chip = In(kCharge, "Orders/Chips/Order_" + std::to_string(i + 1));
        ASSERT_TRUE(Shown(chip));
        EXPECT_EQ(Get(chip + "/Grade")["text"], i == 0 ? "S" : "D");
        EXPECT_EQ(Get(chip + "/Takings")["text"],
                  GameMngr::TakingsText(takings[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(Get(In(kCharge, "Orders/Chips/Order_1/Takings"))["text"].get<std::string>().front(),
              '+');
}

// Each settled day joins the chart and the store's own key, and the next settlement shows both.
TEST_F(TakingsTest, TheChartShowsThePlayedDays) {
    Order(kAmericano);
    ServeRestOfDay();
    EXPECT_EQ(ChartDays(), std::vector<std::string>({"1"}));
    const nlohmann::json day1 = State();
    const DayRecords::Day first = Stored(0);
    EXPECT_EQ(first.day, 1);
    EXPECT_EQ(first.revenue, static_cast<int>(day1["totalRevenue"].get<float>()));
    EXPECT_EQ(first.cost, day1["totalIngrPrice"].get<int>());

    NextDay();
    ServeRestOfDay();
    EXPECT_EQ(ChartDays(), std::vector<std::string>({"1", "2"}));
    EXPECT_EQ(Stored(0), first) << "the first day kept as it was";
    EXPECT_EQ(Stored(1).day, 2);
    Shots::Shot(session, "settlement_chart");
}

// A chart record that cannot be read is left out; the settlement still comes and records the
// day.
TEST_F(TakingsTest, ADamagedChartRecordIsIgnored) {
    struct Case {
        const char* what;
        const char* stored;
        std::vector<std::string> days;
    };
    const Case cases[] = {
        {"not a list", "{{{not json", {"1"}},
        {"a broken entry", R"([[0,1,2],"junk",[1,5],[7,9999999999,3]])", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(std::string("setstr ") + DayRecords::kStoreKey + " " + c.stored);
        Order(kAmericano);
        ServeRestOfDay();
        EXPECT_EQ(ChartDays(), c.days);
        EXPECT_EQ(Stored(0).day, 1) << "the day is recorded over the damage";
    }
}

// The book shows each drink's share of S among its serves, after real serves.
TEST_F(TakingsTest, TheBookShowsTheShareOfS) {
    Order(kAmericano);
    MakeAndServe(OrderedUnits());
    ASSERT_EQ(State()["grade"], "S");
    ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
    const int second = State()["order"]["no"].get<int>();
    Run("tap Btn_OK");
    Run("step 0.3");
    ToToppingsAndServe();
    ASSERT_EQ(State()["grade"], "D");
    Run("step 3.6");

    Run("tap Btn_MenuBook");
    Run("step 0.1");
    ASSERT_TRUE(Shown("MenuBook"));
    Shots::Shot(session, "book_share");
    const std::string share = BookMedal::EntryPath(kAmericano) + "/Share";
    EXPECT_EQ(Get(share)["text"], Said(728, second == kAmericano ? "50" : "100"));
    const std::string never = BookMedal::EntryPath(second == kAmericano ? 1000 : kAmericano);
    if (second != kAmericano) {
        EXPECT_EQ(Get(BookMedal::EntryPath(second) + "/Share")["text"], Said(728, "0"));
    } else {
        EXPECT_FALSE(Shown(never + "/Share")) << "no share before a drink's first serve";
    }
}

}  // namespace
