// Grading and pay of a served drink: the rule as one table, then what serving does with it.
#include <gtest/gtest.h>

#include <limits>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "platform/Resources.h"
#include "service/Grading.h"
#include "tests/service/GameFixture.h"

namespace {

using I = Ingredients;
using Units = std::vector<I>;

// The bundled catalog's ingredients: the prices the game is paid in.
const CatalogMap<std::int32_t, Ingredient2>& Prices() {
    // A static local is built on the first call and then shared by the tests, so the catalog is
    // parsed once. If the lambda throws, the static stays unbuilt and the next call tries again,
    // so each test that needs prices fails with the same message.
    static const CatalogMap<std::int32_t, Ingredient2> prices = [] {
        CatalogMap<std::int32_t, Ingredient2> map;
        const auto text = Resources::ReadText("data.json");
        if (!text) throw std::runtime_error("no bundled catalog");
        CatalogResult parsed = Catalog::Parse(*text);
        if (!parsed) throw std::runtime_error(parsed.error);
        for (const Ingredient2& ingr : parsed.catalog->ingredients.ingrList) map.Add(ingr.id, ingr);
        return map;
    }();
    return prices;
}

// Goes through the bundled catalog, so the expected sums below follow a change of price in
// data.json without being edited.
int Price(I code) {
    return Prices().At(ToInt(code)).price;
}

// Takes both lists by value and moves them in. The hot list comes first, and an empty list stands
// for a form the item does not have.
Coffee Item(std::int32_t no, Units hot, Units ice) {
    Coffee c;
    c.no = no;
    c.listHot = std::move(hot);
    c.listIce = std::move(ice);
    return c;
}

TEST(Grading, TheRuleAsOneTable) {
    // An iced recipe of ice, coffee and water; the hot form has no ice.
    const Coffee americano = Item(1002, {I::COFFEE, I::WATER}, {I::ICE, I::COFFEE, I::WATER});
    const Coffee freeChoice = Item(Catalog::kFreeChoiceNo, {}, {});
    // The units are added as integers and converted once, which keeps the expected base exact
    // before the grade's factor is applied.
    const auto recipe = static_cast<float>(Price(I::ICE) + Price(I::COFFEE) + Price(I::WATER));
    const float withVanilla = recipe + static_cast<float>(Price(I::SYRUP_VANILA));
    const auto roseSoda = static_cast<float>(Price(I::SYRUP_ROSE) + Price(I::SODA));

    // One row is one serve. The item is held by pointer, so the drinks above must outlive the
    // table, and revenue is the full expected pay after the grade's factor.
    struct Case {
        const char* what;
        const Coffee* item;
        bool isIce;
        Units cup, extras;
        bool timeOut;
        int count;
        Grade grade;
        float revenue;
        bool counts;
    };
    // The factors are 2.1 for S, 1.4 for A, 0.5 for B and -0.5 for D, applied to the price of what
    // was ordered and not of what is in the cup. The free choice has no recipe, so there the cup
    // itself sets the price. Being late weighs as one more error: one missing and late makes two,
    // still an A, while two missing and late makes three, a B. A lone milk also makes four errors,
    // three missing and one surplus, yet gets a D because no ordered unit is in the cup.
    const Case cases[] = {
        {"perfect",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER},
         {},
         false,
         0,
         Grade::S,
         2.1f * recipe,
         true},
        {"order of units does not matter",
         &americano,
         true,
         {I::COFFEE, I::ICE, I::WATER},
         {},
         false,
         0,
         Grade::S,
         2.1f * recipe,
         true},
        {"one missing",
         &americano,
         true,
         {I::ICE, I::COFFEE},
         {},
         false,
         0,
         Grade::A,
         1.4f * recipe,
         false},
        {"one surplus",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER, I::SYRUP_VANILA},
         {},
         false,
         0,
         Grade::A,
         1.4f * recipe,
         false},
        {"a repeated unit is surplus",
         &americano,
         true,
         {I::ICE, I::ICE, I::COFFEE, I::WATER},
         {},
         false,
         0,
         Grade::A,
         1.4f * recipe,
         false},
        {"an iced cup for a hot order",
         &americano,
         false,
         {I::ICE, I::COFFEE, I::WATER},
         {},
         false,
         0,
         Grade::A,
         1.4f * static_cast<float>(Price(I::COFFEE) + Price(I::WATER)),
         false},
        {"surplus only",
         &americano,
         true,
         {I::MILK},
         {},
         false,
         0,
         Grade::D,
         -0.5f * recipe,
         false},
        {"surplus only, completed item: no fifth on a loss",
         &americano,
         true,
         {I::MILK, I::MILK},
         {},
         false,
         100,
         Grade::D,
         -0.5f * recipe,
         false},
        {"empty cup", &americano, true, {}, {}, false, 0, Grade::D, -0.5f * recipe, false},
        {"perfect but late",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER},
         {},
         true,
         0,
         Grade::A,
         1.4f * recipe,
         false},
        {"late and one missing",
         &americano,
         true,
         {I::ICE, I::COFFEE},
         {},
         true,
         0,
         Grade::A,
         1.4f * recipe,
         false},
        {"late and two missing",
         &americano,
         true,
         {I::ICE},
         {},
         true,
         0,
         Grade::B,
         0.5f * recipe,
         false},
        {"four errors",
         &americano,
         true,
         {I::ICE, I::MILK, I::SODA},
         {},
         false,
         0,
         Grade::B,
         0.5f * recipe,
         false},
        {"extra asked and missing",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER},
         {I::SYRUP_VANILA},
         false,
         0,
         Grade::A,
         1.4f * withVanilla,
         false},
        {"extra asked and given",
         &americano,
         true,
         {I::SYRUP_VANILA, I::ICE, I::COFFEE, I::WATER},
         {I::SYRUP_VANILA},
         false,
         0,
         Grade::S,
         2.1f * withVanilla,
         true},
        {"free choice: any cup is perfect",
         &freeChoice,
         false,
         {I::SYRUP_ROSE, I::SODA},
         {},
         false,
         0,
         Grade::S,
         2.1f * roseSoda,
         true},
        {"free choice, late",
         &freeChoice,
         false,
         {I::SYRUP_ROSE, I::SODA},
         {},
         true,
         0,
         Grade::A,
         1.4f * roseSoda,
         false},
        {"free choice, empty cup", &freeChoice, false, {}, {}, false, 0, Grade::D, 0.f, false},
        {"count 49 still counts",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER},
         {},
         false,
         49,
         Grade::S,
         2.1f * recipe,
         true},
        {"count 50 is the gold medal",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER},
         {},
         false,
         50,
         Grade::S,
         2.1f * recipe,
         false},
        {"completed item pays a fifth more",
         &americano,
         true,
         {I::ICE, I::COFFEE, I::WATER},
         {},
         false,
         100,
         Grade::S,
         2.52f * recipe,
         false},
        {"completed item, A",
         &americano,
         true,
         {I::ICE, I::COFFEE},
         {},
         false,
         100,
         Grade::A,
         1.4f * 1.2f * recipe,
         false},
    };
    for (const Case& k : cases) {
        Grading::Input in;
        in.coffee = k.item;
        in.isIce = k.isIce;
        in.cup = k.cup;
        in.added = k.extras;
        in.isTimeOut = k.timeOut;
        in.count = k.count;
        // The row's extras go in as added, which joins them to the recipe for both the comparison
        // and the price: a vanilla asked for and left out is one error, and the A is paid on the
        // price with vanilla.
        const Grading::Result r = Grading::Evaluate(in, Prices());
        EXPECT_EQ(r.grade, k.grade) << k.what;
        // The expected pay multiplies its factors in another order than the grading may, for
        // example 2.52 at once instead of 2.1 and then a fifth, so a small float difference is
        // allowed.
        EXPECT_NEAR(r.revenue, k.revenue, 1e-3) << k.what;
        // A serve counts towards the medal when it is an S and the count is still below 50, so the
        // rows at 49 and 50 stand on either side of that limit.
        EXPECT_EQ(r.counts, k.counts) << k.what;
    }
}

TEST(Grading, ScoreByErrorsWithAndWithoutTimeOut) {
    // m + s errors in a cup that holds at least one ordered unit.
    const Grade onTime[] = {Grade::S, Grade::A, Grade::A, Grade::B, Grade::B,
                            Grade::B, Grade::C, Grade::C, Grade::C, Grade::D};
    // The late row is the row above moved by one error: two errors are an A on time but a B late,
    // and eight errors are a C on time but a D late.
    const Grade late[] = {Grade::A, Grade::A, Grade::B, Grade::B, Grade::B,
                          Grade::C, Grade::C, Grade::C, Grade::D, Grade::D};
    for (int errors = 0; errors < 10; ++errors) {
        // Split between missing and surplus: only the sum matters.
        const int m = errors / 2, s = errors - m;
        // The fourth argument is the cup's size. With s surplus units, a size of s + 1 leaves
        // exactly one ordered unit in the cup, which keeps the rule for a cup without ordered
        // units out of the way. Five errors, for example, split into m = 2 and s = 3 in a cup of
        // 4, giving a B on time and a C late.
        EXPECT_EQ(Grading::GradeOf(1002, m, s, s + 1, false), onTime[errors]) << errors;
        EXPECT_EQ(Grading::GradeOf(1002, m, s, s + 1, true), late[errors]) << errors;
    }
    // Twelve errors lie beyond the end of the table, and the grade must stay at D there.
    EXPECT_EQ(Grading::GradeOf(1002, 12, 0, 1, false), Grade::D);
}

TEST(Grading, MissingAndSurplusCountEveryOccurrence) {
    const Units expected = {I::ICE, I::COFFEE, I::COFFEE, I::WATER};
    const Units cup = {I::COFFEE, I::MILK, I::MILK, I::ICE};
    // Each cup unit cancels one equal unit and no more: the single coffee takes away one of the
    // two expected, so one coffee and the water remain. Swapping the arguments gives the surplus,
    // where both milks remain because none was expected.
    EXPECT_EQ(Grading::Without(expected, cup), (Units{I::COFFEE, I::WATER}));
    EXPECT_EQ(Grading::Without(cup, expected), (Units{I::MILK, I::MILK}));
}

TEST(Grading, CostIsWhatWasTakenAndTheFifthIsRoundedOnce) {
    Grading::Input in;
    const Coffee item = Item(1000, {I::COFFEE, I::COFFEE}, {});
    in.coffee = &item;
    in.cup = {I::COFFEE, I::COFFEE};
    // What was taken differs from what is in the cup: a third coffee and two milks were used but
    // not served. The cost must come from this list, while the pay comes from the recipe of two
    // coffees.
    in.used = {I::COFFEE, I::COFFEE, I::COFFEE, I::MILK, I::MILK_STEAMED};
    in.count = 100;
    const Grading::Result r = Grading::Evaluate(in, Prices());
    EXPECT_EQ(r.ingrPrice, 3 * Price(I::COFFEE) + Price(I::MILK) + Price(I::MILK_STEAMED));
    EXPECT_EQ(r.baseRevenue, 2 * Price(I::COFFEE));
    const float paid = static_cast<float>(r.baseRevenue) * 2.1f;
    // This comparison is exact, so the order of rounding matters: the S pay is first rounded to
    // float, a fifth of that is taken in double, and the fifth is rounded to float before the
    // addition. Multiplying by 2.52 in one step could differ in the last bit.
    EXPECT_EQ(r.revenue, paid + static_cast<float>(static_cast<double>(paid) * 0.2));
}

TEST(Grading, SumsHoldAtTheEndsOfTheRangeInsteadOfOverflowing) {
    CatalogMap<std::int32_t, Ingredient2> dear;
    for (const auto& [id, ingr] : Prices()) {
        Ingredient2 copy = ingr;
        // At the highest 32-bit price, a second unit already takes a plain int sum past its range,
        // which is undefined behaviour in C++. Both the cost of three units and the price of a
        // two-unit recipe must stop at the maximum instead.
        copy.price = std::numeric_limits<std::int32_t>::max();
        dear.Add(id, copy);
    }
    Grading::Input in;
    const Coffee item = Item(1000, {I::COFFEE, I::COFFEE}, {});
    in.coffee = &item;
    in.cup = {I::COFFEE, I::COFFEE};
    in.used = {I::COFFEE, I::COFFEE, I::MILK};
    const Grading::Result r = Grading::Evaluate(in, dear);
    EXPECT_EQ(r.ingrPrice, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.baseRevenue, std::numeric_limits<std::int32_t>::max());
}

// --- serving through the game manager ---

class ServeTest : public GameTest {
protected:
    void SetUp() override {
        // The fixture's own set-up has to come first, because the day is started on the game
        // manager it provides.
        GameTest::SetUp();
        gm->StartDay();
        StepSeconds(4.f);  // the first customer has ordered
    }

    // Orders item `no` hot and puts exactly its recipe in the cup.
    void ServePerfect(std::int32_t no) {
        // Replaces the order that the customer drew at random, so the grade depends on the item
        // asked for by the test. The whole item is copied in, extras are cleared, and the hot form
        // is used, so the item needs a hot recipe.
        gm->g_Order.coffee = GameMngr::g_Menu.At(no);
        gm->g_Order.isIce = false;
        gm->g_Order.added.clear();
        for (I unit : GameMngr::g_Menu.At(no).listHot) {
            // The unit goes into two places on purpose. The cup is what gets compared with the
            // order, while ingrList records what was taken and so decides the cost. Filling the
            // cup alone would give an S with no ingredient cost.
            GameMngr::g_Cup->Add(unit);
            gm->ingrList.push_back(unit);
        }
        gm->Finish();
    }
};

TEST_F(ServeTest, APerfectServeCountsAndSavesUpToFifty) {
    struct Case {
        int before, after;
    };
    // From 0 and 49 the count goes up by one; at 50 and at 100 it stays as it is, though the grade
    // is an S in all four cases.
    for (const Case& k : {Case{0, 1}, Case{49, 50}, Case{50, 50}, Case{100, 100}}) {
        gm->data->cntDic.At(1000) = k.before;
        // Writes the starting count to the save before serving. Otherwise the case from 100 could
        // read back the 50 left by the case before it, if a serve that does not count leaves the
        // save alone.
        DataReader::Save();
        ServePerfect(1000);
        EXPECT_EQ(gm->data->cntDic.At(1000), k.after) << k.before;
        EXPECT_EQ(Stored().cntDic.At(1000), k.after) << "saved, from " << k.before;
        EXPECT_EQ(gm->lastGrade, Grade::S);
    }
}

TEST_F(ServeTest, ALateServeIsNotCountedAndPaysTheA) {
    // Set after the order was taken and before the cup is finished, as if the customer's time had
    // run out while the drink was being made.
    gm->isTimeOut = true;
    ServePerfect(1000);
    EXPECT_EQ(gm->lastGrade, Grade::A);
    EXPECT_EQ(gm->data->cntDic.At(1000), 0);
    // Item 1000 is two coffees when hot, so a late but correct cup pays 1.4 times two coffees.
    const float recipe = 2.f * static_cast<float>(Price(I::COFFEE));
    EXPECT_FLOAT_EQ(gm->totalRevenue, 1.4f * recipe);
}

TEST_F(ServeTest, ServingAddsToTheDayAndEmptiesTheCupForTheNext) {
    ServePerfect(1000);
    // Both totals are kept, as the second serve is judged by how far it moves them.
    const float first = gm->totalRevenue;
    const int cost = gm->totalIngrPrice;
    EXPECT_EQ(cost, 2 * Price(I::COFFEE));
    EXPECT_FLOAT_EQ(first, 2.1f * static_cast<float>(2 * Price(I::COFFEE)));
    EXPECT_EQ(gm->orderCnt, 1);
    // The cup and the list of taken units must both be cleared. A leftover coffee would otherwise
    // count as surplus in the next drink, or be charged to the day a second time.
    EXPECT_TRUE(GameMngr::g_Cup->list.empty());
    EXPECT_TRUE(gm->ingrList.empty());
    EXPECT_EQ(gm->turnRevenue, 0.f);

    // An empty cup for the second order costs half its recipe.
    gm->g_Order.coffee = GameMngr::g_Menu.At(1001);
    gm->g_Order.isIce = false;
    // Nothing was added to the cup or to ingrList since the last serve, so this one is a D with no
    // cost. The day's revenue goes down by half the price of item 1001, two coffees and whipped
    // topping, while the day's cost stays the same.
    gm->Finish();
    EXPECT_EQ(gm->lastGrade, Grade::D);
    const auto recipe = static_cast<float>(2 * Price(I::COFFEE) + Price(I::TOPPING_WHIPPING));
    EXPECT_FLOAT_EQ(gm->totalRevenue, first - 0.5f * recipe);
    EXPECT_EQ(gm->totalIngrPrice, cost);
    EXPECT_EQ(gm->orderCnt, 2);
}

TEST_F(ServeTest, TheDaysCostHoldsAtTheTopOfTheRange) {
    // One below the maximum leaves no room for the two coffees, so a plain addition would
    // overflow. This covers the day's running total, separate from the sum of a single drink
    // checked above.
    gm->totalIngrPrice = std::numeric_limits<std::int32_t>::max() - 1;
    ServePerfect(1000);
    EXPECT_EQ(gm->totalIngrPrice, std::numeric_limits<std::int32_t>::max());
}

TEST_F(ServeTest, TheCustomerReactsStampsTheGradeAndLeaves) {
    ServePerfect(1000);
    // Finishing clears the order's text at once, so the silence before the remark starts with an
    // empty bubble.
    EXPECT_EQ(speech->text(), "");
    // The steps add up: 3.2 s is past the end of the typing at 3 s, 3.7 s is past the stamp at 3.5
    // s, and 7.8 s is past its removal at 7.5 s.
    StepSeconds(3.2f);  // 2 s of silence, then the reaction types in over 1 s
    const std::string reaction = speech->text();
    // The remark for a good grade is one of three texts, so the test accepts each of them and does
    // not depend on the random choice.
    EXPECT_TRUE(reaction == "R405" || reaction == "R406" || reaction == "R407") << reaction;
    StepSeconds(0.5f);  // the stamp at 3.5 s
    GameObject* stamp = bubble->Find("Stamp");
    // An assertion rather than an expectation, because the next line goes through the pointer and
    // would crash on a null one.
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->child(0)->GetComponent<TextLabel>()->text(), "S");
    StepSeconds(4.1f);
    EXPECT_EQ(bubble->Find("Stamp"), nullptr) << "the stamp goes after 4 s";
}

TEST(GameMngrReaction, FollowsTheGrade) {
    using R = GameMngr::Reaction;
    // Five grades share three reactions: S and A are happy, B and C plain, and D alone is unhappy.
    const std::pair<Grade, R> cases[] = {{Grade::S, R::Happy},
                                         {Grade::A, R::Happy},
                                         {Grade::B, R::Plain},
                                         {Grade::C, R::Plain},
                                         {Grade::D, R::Unhappy}};
    for (const auto& [grade, reaction] : cases)
        EXPECT_EQ(GameMngr::ReactionTo(grade), reaction) << GradeLetter(grade);
}

TEST_F(ServeTest, TheCustomerMakesTheFaceOfTheGradeWithTheRemark) {
    // Makes a tiny picture that draws nothing. What matters is its name, by which the test tells
    // one face from another.
    auto picture = [](const std::string& name) {
        return Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='5'/>",
                               {4, 5}, {0.5f, 0.5f}, name);
    };
    gm->customers = {picture("usual")};
    // The order in this list is happy, plain, unhappy, and the expected names below depend on it:
    // an S has to show the first and a D the last.
    gm->reactions = {{picture("happy"), picture("plain"), picture("unhappy")}};
    auto* face = gm->o_Customer->GetComponent<Image>();
    if (!face) face = gm->o_Customer->AddComponent<Image>();
    // Reads the face at the time of the call, not when the lambda is made, and copes with a
    // customer that has no picture.
    auto shown = [face] { return face->sprite ? face->sprite->name() : std::string("none"); };

    struct Case {
        const char* what;
        bool perfect;
        const char* face;
    };
    for (const Case& c :
         {Case{"a perfect cup", true, "happy"}, Case{"an empty cup", false, "unhappy"}}) {
        SCOPED_TRACE(c.what);
        StepSeconds(12.f);  // the previous result is over
        // Puts the usual face back so that a reaction left from the case before cannot pass for a
        // new one, or spoil the check that the face has not changed yet.
        face->sprite = gm->customers.front();
        if (c.perfect) {
            ServePerfect(1000);
        } else {
            gm->g_Order.coffee = GameMngr::g_Menu.At(1001);
            // The cup is still empty after the serve before, so finishing straight away gives a D
            // and the unhappy face.
            gm->Finish();
        }
        // The two steps stop at 1.9 s and 2.1 s, on either side of the 2 s at which the remark
        // begins.
        StepSeconds(1.9f);
        EXPECT_EQ(shown(), "usual") << "the face changes with the remark, not before";
        StepSeconds(0.2f);
        EXPECT_EQ(shown(), c.face);
    }
}

TEST_F(ServeTest, TheFourthOrderEndsTheDaySixAndAHalfSecondsLater) {
    GameObject* open = popups->child(0);
    // Three orders are served in full, each with time for the next customer to arrive, and the
    // popup must stay open throughout. The fourth is served after the loop so its end can be timed
    // closely.
    for (int order = 1; order <= 3; ++order) {
        ServePerfect(1000);
        StepSeconds(12.f);  // result, departure, the next arrival
        EXPECT_TRUE(open->activeSelf()) << "order " << order;
    }
    ServePerfect(1001);
    // Stops at 6.4 s and then at 6.6 s, so a day that ends a little too early or too late around
    // 6.5 s is caught.
    StepSeconds(6.4f);
    EXPECT_TRUE(open->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(open->activeSelf()) << "the day's end closes the popups";
    EXPECT_EQ(gm->orderCnt, GameMngr::MAX_ORDER);
}

}  // namespace
