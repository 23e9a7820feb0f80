// Orders: the weighted choice of the item, hot or iced, the extras, the customer's arrival and
// departure, and turning an order away.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/SaveData.h"
#include "platform/Resources.h"
#include "tests/service/GameFixture.h"

namespace {

using I = Ingredients;

// Tests how an order is drawn from the weight table and how the customer comes and goes around it.
// The helpers set the weights and the owned ingredients, then Draw clears the last order and calls
// ChooseOrder, so most drawing tests run without any game time. A draw changes the weight table,
// which is why tests that repeat draws set it again before each one. The arrival and departure
// tests start the routines WaitOrder and InitOrderCo, or call RejectOrder, and step the clock to
// just before or after the moments that matter. Fixed random seeds keep the measured shares
// repeatable.
class OrderTest : public GameTest {
protected:
    // The weight table as given, nothing else.
    void Weights(std::initializer_list<std::pair<const int, double>> weights) {
        // Clears the table first, so keys from an earlier draw cannot win.
        gm->data->weightDic.Clear();
        for (const auto& [key, w] : weights) gm->data->weightDic.Add(key, w);
    }
    void NewPlayerWeights() {
        // Takes the starting weights from SaveData itself, so the tests follow the real new-player
        // table instead of a copy of it.
        SaveData fresh;
        fresh.Init();
        gm->data->weightDic = fresh.weightDic;
    }
    // Owns the first `n` codes of `codes`.
    void Own(const std::vector<int>& codes, std::size_t n) {
        // The first n codes replace what was owned before. n must not be larger than the list,
        // since the end iterator is computed without a check.
        gm->data->ingrList.assign(codes.begin(), codes.begin() + static_cast<long>(n));
        // The odds of asking for extras depend on what is owned, so they have to be worked out
        // again after the list changes.
        gm->SetAddedWeights();
    }
    GameMngr::OrderText Draw() {
        // Starts from an empty order, so extras or the iced form of the last draw cannot be
        // mistaken for part of this one.
        gm->g_Order = Order();
        return gm->ChooseOrder();
    }

    // Every code the shop sells, in code order.
    static std::vector<int> ShopCodes() {
        // Gives 27 codes: these six, then 15 to 29 and 35 to 40. Tests that own 26 therefore leave
        // out the last one, code 40.
        std::vector<int> codes = {3, 5, 7, 9, 11, 13};
        for (int c = 15; c <= 29; ++c) codes.push_back(c);
        for (int c = 35; c <= 40; ++c) codes.push_back(c);
        return codes;
    }
};

TEST_F(OrderTest, ANewPlayersFirstOrderIsEachKeyAQuarterOfTheTime) {
    CmmUtil::SetSeed(7);
    std::map<int, int> drawn;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // Resets the weights for each draw, because this test is about a first order. Without it,
        // the key drawn last would rest and the shares would no longer be independent.
        NewPlayerWeights();
        const GameMngr::OrderText text = Draw();
        int key = 0;
        // The order does not say which key won, but the draw sets the winner's weight to 0, so the
        // key at 0 is the one drawn.
        for (const auto& [k, w] : gm->data->weightDic)
            if (w == 0) key = k;
        ++drawn[key];
        // The iced form of 1002 is said with the iced word; the others are hot.
        EXPECT_EQ(gm->g_Order.isIce, key == 1102) << key;
        EXPECT_EQ(text.title, key == 1102 ? "Iced M1002" : "M" + std::to_string(key)) << key;
        EXPECT_TRUE(gm->g_Order.added.empty()) << "a new player owns too little for extras";
    }
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& [key, n] : drawn) {
        // A quarter of 4000 draws is 1000, and the limits allow 880 to 1120. One standard
        // deviation is about 27 draws, so an even choice stays well inside them.
        EXPECT_GT(n, kDraws * 0.22) << key;
        EXPECT_LT(n, kDraws * 0.28) << key;
    }
}

TEST_F(OrderTest, TheDrawnKeyRestsAndTheOthersGrowByTheirItemsWeight) {
    NewPlayerWeights();
    Weights({{1000, 10}, {1001, 10}, {1002, 10}, {1102, 0}});
    Draw();
    // 1102 cannot win at 0; whichever won is at 0 now, and 1102 grew by item 1002's weight.
    int zero = 0;
    for (const auto& [k, w] : gm->data->weightDic) {
        // An iced key is its item's number plus 100, so key 1102 grows by the weight of item 1002,
        // the same amount as the hot key 1002.
        const int item = k == 1102 ? 1002 : k;
        const double grown =
            (k == 1102 ? 0.0 : 10.0) + SaveData::RoundWeight(GameMngr::g_Menu.At(item).weight);
        if (w == 0)
            ++zero;
        else
            EXPECT_DOUBLE_EQ(w, grown) << k;
    }
    // Exactly one key rests: the winner. Key 1102 started at 0 too, but it has to have grown by
    // now, so a second zero would mean a losing key was passed over.
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(gm->data->weightDic.At(1102),
              SaveData::RoundWeight(GameMngr::g_Menu.At(1002).weight));
}

TEST_F(OrderTest, HotOrIcedAndTheIcedWord) {
    struct Case {
        int key;
        int item;
        bool isIce;
        const char* title;
    };
    // Key 1102 is not an item number of its own but the iced form of 1002. Item 2004 is iced under
    // its plain key, and its title carries no iced word.
    const Case cases[] = {
        {1002, 1002, false, "M1002"},
        {1102, 1002, true, "Iced M1002"},
        // No hot recipe: iced, and nothing to tell it apart from.
        {2004, 2004, true, "M2004"},
    };
    for (const Case& k : cases) {
        // With a single key in the table the draw has one possible outcome, so no seed is needed.
        Weights({{k.key, 10}});
        const GameMngr::OrderText text = Draw();
        EXPECT_EQ(gm->g_Order.coffee.no, k.item) << k.key;
        EXPECT_EQ(gm->g_Order.isIce, k.isIce) << k.key;
        EXPECT_EQ(text.title, k.title) << k.key;
        EXPECT_EQ(text.request, std::string(k.title) + " please\n") << k.key;
    }
}

TEST_F(OrderTest, ExtrasByTheNumberOfOwnedIngredients) {
    struct Case {
        std::size_t owned;
        int maxExtras;
        double withExtras;  // expected share of orders with at least one extra
    };
    // Odds 4.5 : 3 : 2 : 1.5 : 1 as the owned ingredients pass 10, 15, 20 and 25.
    const Case cases[] = {
        {10, 0, 0.0},
        {11, 1, 3.0 / 7.5},
        {16, 2, 5.0 / 9.5},
        {26, 4, 7.5 / 12.0},
    };
    const std::vector<int> codes = ShopCodes();
    // A cup that holds the recipe with any number of extras: the odds alone decide here.
    GameMngr::g_Cup = std::make_unique<Cup>(10);
    for (const Case& k : cases) {
        CmmUtil::SetSeed(11 + k.owned);
        Own(codes, k.owned);
        std::map<std::size_t, int> byCount;
        constexpr int kDraws = 3000;
        for (int i = 0; i < kDraws; ++i) {
            // The draw before left item 1000 at weight 0, so it is given its weight back to be
            // drawn again.
            Weights({{1000, 10}});
            const GameMngr::OrderText text = Draw();
            const auto& added = gm->g_Order.added;
            ++byCount[added.size()];
            // A set drops repeats, so it is smaller than the list whenever the same extra was
            // asked twice.
            std::set<I> distinct(added.begin(), added.end());
            ASSERT_EQ(distinct.size(), added.size()) << "no extra asked twice";
            std::string list;
            for (I code : added) {
                ASSERT_NE(
                    std::find(gm->data->ingrList.begin(), gm->data->ingrList.end(), ToInt(code)),
                    gm->data->ingrList.end());
                if (!list.empty()) list += "\n";
                // An ingredient's name has the text number 500 plus its code, so code 3 is listed
                // as I503. The extras stand one to a line, in the order they were drawn, with no
                // line break after the last.
                list += "+ I" + std::to_string(500 + ToInt(code));
            }
            EXPECT_EQ(text.addedList, list);
            if (!added.empty()) {
                const std::string& request = text.request;
                // The ending compared here is seven characters long, counting its leading space.
                // It is looked for only when there are extras.
                EXPECT_EQ(request.substr(request.size() - 7), " on top");
            }
        }
        // The map is sorted by number of extras, so its last key is the largest number seen. This
        // checks both that the limit is not passed and that it is reached.
        EXPECT_EQ(static_cast<int>(byCount.rbegin()->first), k.maxExtras) << k.owned;
        const double share = 1.0 - static_cast<double>(byCount[0]) / kDraws;
        // Over 3000 draws the share has a standard deviation below 0.01, so 0.03 leaves room for
        // chance but would still show wrong odds.
        EXPECT_NEAR(share, k.withExtras, 0.03) << k.owned;
    }
}

// Extras are asked only as far as the day's cup holds them beside the recipe; the counts that
// fit keep their odds among themselves (4.5 : 3 : 2 : 1.5 : 1 for 0 to 4 extras).
TEST_F(OrderTest, RecipeAndExtrasFitTheDaysCup) {
    struct Case {
        int cup;
        int key;
        std::size_t recipe;  // units of the ordered form
        std::size_t maxExtras;
        double withExtras;  // expected share of orders with at least one extra
    };
    // The room left is the cup less the recipe. Item 1000 takes 2 of 5, leaving 3, so four extras
    // drop out and the odds 4.5, 3, 2 and 1.5 add up to 11, of which 6.5 mean at least one extra.
    // Key 1102 takes 4 of 5, leaving room for one.
    const Case cases[] = {
        {5, 1000, 2, 3, 6.5 / 11.0},  {5, 1102, 4, 1, 3.0 / 7.5}, {7, 1102, 4, 3, 6.5 / 11.0},
        {10, 1102, 4, 4, 7.5 / 12.0}, {5, 1103, 5, 0, 0.0},  // the recipe fills the cup
        {5, 2008, 7, 0, 0.0},  // the recipe alone is more than the cup holds
        {7, 2008, 7, 0, 0.0},
    };
    // Owning 26 opens the whole range of 0 to 4 extras, so a lower maximum in the results comes
    // from the cup and not from what is owned.
    Own(ShopCodes(), 26);
    for (const Case& k : cases) {
        // Cup and key together give each case its own seed, such as 51102 for key 1102 in a cup of
        // 5, so a case's draws do not depend on the cases before it.
        CmmUtil::SetSeed(static_cast<std::uint64_t>(k.cup) * 10000 +
                         static_cast<std::uint64_t>(k.key));
        GameMngr::g_Cup = std::make_unique<Cup>(k.cup);
        std::size_t most = 0;
        int withExtras = 0;
        constexpr int kDraws = 3000;
        for (int i = 0; i < kDraws; ++i) {
            Weights({{k.key, 10}});
            Draw();
            const Coffee& item = gm->g_Order.coffee;
            // The hot and iced forms can differ in length, so the units are counted from the form
            // that was ordered.
            const std::size_t units = (gm->g_Order.isIce ? item.listIce : item.listHot).size();
            ASSERT_EQ(units, k.recipe) << k.key;
            const std::size_t extras = gm->g_Order.added.size();
            // A recipe of 7 in a cup of 5 breaks the size limit by itself, so for such an item the
            // rule is that no extras are added. Subtracting the recipe from the cup as unsigned
            // numbers would wrap round to a huge amount of room, hence the separate branch.
            if (k.recipe <= static_cast<std::size_t>(k.cup))
                ASSERT_LE(units + extras, static_cast<std::size_t>(k.cup))
                    << "cup " << k.cup << ", key " << k.key;
            else
                ASSERT_EQ(extras, 0u) << "cup " << k.cup << ", key " << k.key;
            most = std::max(most, extras);
            withExtras += extras > 0 ? 1 : 0;
        }
        EXPECT_EQ(most, k.maxExtras) << "cup " << k.cup << ", key " << k.key;
        EXPECT_NEAR(static_cast<double>(withExtras) / kDraws, k.withExtras, 0.03)
            << "cup " << k.cup << ", key " << k.key;
    }
}

// Where the whole table's count already fits, a seeded order is the one it always was, and the
// random source stands where it stood after it; only counts that do not fit are drawn again.
TEST_F(OrderTest, ExtrasThatFitAreDrawnAsBefore) {
    Own(ShopCodes(), 26);
    auto order = [&](int cup, std::uint64_t seed) {
        GameMngr::g_Cup = std::make_unique<Cup>(cup);
        CmmUtil::SetSeed(seed);
        Weights({{1000, 10}});
        Draw();
        // The random number taken after the draw shows where the generator stands: if two runs
        // used a different number of random values, this one would almost surely differ.
        return std::pair{gm->g_Order.added, CmmUtil::GetRandUnit()};
    };
    int same = 0, redrawn = 0;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        const auto roomy = order(10, seed);  // item 1000 is 2 units: any count fits in 10
        const auto small = order(5, seed);
        // Item 1000 leaves room for three units in a cup of 5. Up to three extras from the roomy
        // cup must therefore come out identical in the small one, down to the next random number;
        // four do not fit and have to be drawn again.
        if (roomy.first.size() <= 3) {
            EXPECT_EQ(small, roomy) << "seed " << seed;
            ++same;
        } else {
            EXPECT_LE(small.first.size(), 3u) << "seed " << seed;
            ++redrawn;
        }
    }
    // Both branches must have been taken at least once, or the loop could pass without testing one
    // of them.
    EXPECT_GT(same, 0);
    EXPECT_GT(redrawn, 0) << "no seed drew four extras";
}

TEST_F(OrderTest, ExtrasNeverIncludeGroundFormsOrDispenserDrinks) {
    // These six codes are owned along with the 27 shop codes, so they could be drawn if the
    // exclusion failed.
    std::vector<int> codes = {2, 4, 31, 32, 33, 34};
    for (int c : ShopCodes()) codes.push_back(c);
    Own(codes, codes.size());
    for (int i = 0; i < 500; ++i) {
        Weights({{1000, 10}});
        Draw();
        for (I code : gm->g_Order.added) {
            const int c = ToInt(code);
            // Compares with the manager's own exclusion list, so the test follows that list if it
            // changes.
            EXPECT_EQ(std::find(gm->excludeIngrList.begin(), gm->excludeIngrList.end(), c),
                      gm->excludeIngrList.end())
                << c;
        }
    }
}

TEST_F(OrderTest, TheFreeChoiceNeverCarriesExtras) {
    // With this many ingredients other items ask for extras in over half of their orders when the
    // cup has room, so 500 orders without a single one are no accident.
    Own(ShopCodes(), 26);
    for (int i = 0; i < 500; ++i) {
        Weights({{1010, 10}});
        const GameMngr::OrderText text = Draw();
        ASSERT_TRUE(gm->g_Order.added.empty());
        EXPECT_EQ(text.request, "M1010 please\n");
    }
}

TEST_F(OrderTest, ACustomerArrivesAndOrders) {
    Weights({{1102, 10}});
    const Vec3 start = customer->localPosition();
    // Shown beforehand so that the check below proves the routine hides them. That happens as soon
    // as it starts, before any time is stepped.
    buttons->SetActive(true);
    gm->StartRoutine("WaitOrder", gm->WaitOrder());
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_EQ(speech->text(), "");

    StepSeconds(2.6f);  // walked up, bubble in, the order chosen
    EXPECT_NEAR(customer->localPosition().y, start.y + 950.f, 1e-3);
    EXPECT_NEAR(bubble->position().x, 3.f, 1e-3);
    EXPECT_EQ(menu->text(), "Iced M1002");
    // The order is already chosen and in the menu, but the buttons wait until the request has been
    // typed out, about a second later.
    EXPECT_FALSE(buttons->activeSelf());

    StepSeconds(1.0f);
    EXPECT_EQ(speech->text(), "Iced M1002 please\n");
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE(gm->IsRoutineRunning("WaitOrder"));
}

TEST_F(OrderTest, FewerCustomerPicturesThanAFullSetAreReused) {
    gm->customers = {Picture("a"), Picture("b")};
    auto* look = customer->GetComponent<SpriteRenderer>();
    std::set<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        gm->StartRoutine("WaitOrder", gm->WaitOrder());
        // Checked without stepping time: the picture is chosen as soon as the routine starts.
        ASSERT_NE(look->sprite, nullptr);
        shown.insert(look->sprite->name());
        // Stops the visit before the customer walks up, so the next start is a new arrival with
        // its own choice of picture.
        gm->StopRoutine("WaitOrder");
    }
    EXPECT_EQ(shown, (std::set<std::string>{"a", "b"}));

    gm->customers.clear();  // none at all: the customer keeps its picture
    gm->StartRoutine("WaitOrder", gm->WaitOrder());
    EXPECT_NE(look->sprite, nullptr);
}

TEST_F(OrderTest, RejectingCostsAHundredOnceAndDoesNotCount) {
    gm->data->money = 30;
    gm->orderCnt = 2;
    gm->RejectOrder();
    EXPECT_EQ(gm->data->money, -70) << "money may go below zero";
    EXPECT_EQ(Stored().money, -70);
    EXPECT_TRUE(gm->isCorunning);

    // The second call has to do nothing while isCorunning is set; otherwise two quick presses
    // would cost 200.
    gm->RejectOrder();  // the customer is still leaving
    EXPECT_EQ(gm->data->money, -70);

    StepSeconds(2.1f);  // 0.5 s + 1.5 s: gone, the next one comes
    EXPECT_FALSE(gm->isCorunning);
    EXPECT_TRUE(gm->IsRoutineRunning("WaitOrder"));
    // Turning an order away leaves the count alone, so the day still has the same number of orders
    // to serve.
    EXPECT_EQ(gm->orderCnt, 2);
}

TEST_F(OrderTest, RejectingTakesTheOrderButtonsAwayAtOnce) {
    buttons->SetActive(true);
    gm->RejectOrder();
    EXPECT_FALSE(buttons->activeSelf()) << "the turned-away order cannot be taken as well";
}

TEST_F(OrderTest, TheFeeAtTheLowestMoneyHoldsThere) {
    // Only 40 above the lowest value, so taking the full 100 would overflow. The money stops at
    // the lowest value, and the save holds the same.
    gm->data->money = std::numeric_limits<std::int32_t>::min() + 40;
    gm->RejectOrder();
    EXPECT_EQ(gm->data->money, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Stored().money, std::numeric_limits<std::int32_t>::min());
}

TEST_F(OrderTest, EveryArrivalEndsAtTheSameStandingHeight) {
    // Leaving moves the customer down by 955, 5 further than the 950 it walks up. If each arrival
    // added 950 to the current height, the second visit would stand 5 lower and the fourth 15
    // lower, so the arrival has to aim at a fixed height.
    const float standing = customer->localPosition().y + 950.f;
    for (int visit = 0; visit < 4; ++visit) {
        gm->StartRoutine("WaitOrder", gm->WaitOrder());
        StepSeconds(3.6f);
        EXPECT_NEAR(customer->localPosition().y, standing, 1e-3) << "visit " << visit;
        gm->orderCnt = GameMngr::MAX_ORDER;  // no next customer from the departure
        gm->StartRoutine("InitOrderCo", gm->InitOrderCo(true));
        StepSeconds(2.1f);
        EXPECT_NEAR(customer->localPosition().y, standing - 955.f, 1e-3);
        // Put back so that the next visit starts as on a day with orders left.
        gm->orderCnt = 0;
    }
}

// A save that owns an item the catalog lacks (2005), and an iced key (1100) for an item with no
// iced recipe: neither is ever ordered, nothing throws, and the save keeps both whole.
TEST_F(OrderTest, OnlyWhatTheCatalogCanMakeIsOrdered) {
    CatalogResult bundled = Catalog::Parse(*Resources::ReadText("data.json"));
    ASSERT_TRUE(bundled) << bundled.error;
    auto& items = bundled.catalog->menu.coffeeList;
    items.erase(
        std::remove_if(items.begin(), items.end(), [](const Coffee& c) { return c.no == 2005; }),
        items.end());
    // Replaces the game's static data with the cut-down catalog, which is why the next two lines
    // confirm what the test rests on: 2005 is gone and item 1000 has no iced form.
    GameMngr::SetDatas(*bundled.catalog);
    ASSERT_EQ(GameMngr::g_Menu.Find(2005), nullptr);
    ASSERT_FALSE(GameMngr::g_Menu.At(1000).HasIce());
    gm->data->coffeeList.push_back(2005);
    gm->data->cntDic.Add(2005, 7);
    // The three keys that cannot be made weigh a billion each against 1, so if they took part in
    // the draw, one of them would win almost at once.
    Weights({{2005, 1e9}, {2105, 1e9}, {1100, 1e9}, {1000, 1}, {1001, 1}});
    std::set<std::int32_t> ordered;
    for (int i = 0; i < 50; ++i) {
        ASSERT_NO_THROW(Draw());
        ordered.insert(gm->g_Order.coffee.no);
        EXPECT_FALSE(gm->g_Order.coffee.no == 1000 && gm->g_Order.isIce);
    }
    // Both makeable items turn up because the one drawn drops to 0 while the other grows, so
    // neither can keep winning.
    EXPECT_EQ(ordered, (std::set<std::int32_t>{1000, 1001}));
    EXPECT_EQ(gm->data->weightDic.At(2005), 1e9);
    // Key 1100 belongs to an item the catalog has, so its weight may grow between draws. The keys
    // of the absent item 2005 are expected to stay exactly as they were.
    EXPECT_GE(gm->data->weightDic.At(1100), 1e9);
    EXPECT_EQ(gm->data->cntDic.At(2005), 7);
    ASSERT_TRUE(DataReader::Save());
    EXPECT_EQ(Stored().weightDic.At(2105), 1e9);
}

TEST_F(OrderTest, NoNewCustomerAfterTheFourthOrder) {
    struct Case {
        int orderCnt;
        bool next;
    };
    for (const Case& k : {Case{3, true}, Case{4, false}}) {
        gm->orderCnt = k.orderCnt;
        const Vec3 before = customer->localPosition();
        gm->StartRoutine("InitOrderCo", gm->InitOrderCo(false));
        EXPECT_TRUE(gm->isCorunning);
        // Stops at 2.9 s and then at 3.1 s, on either side of the 3 s the departure takes when it
        // is not a rejection.
        StepSeconds(2.9f);
        EXPECT_TRUE(gm->isCorunning) << "1 s + 0.5 s + 1.5 s";
        StepSeconds(0.2f);
        EXPECT_FALSE(gm->isCorunning);
        EXPECT_NEAR(customer->localPosition().y, before.y - 955.f, 1e-3);
        EXPECT_NEAR(bubble->position().x, 17.f, 1e-3);
        EXPECT_EQ(gm->IsRoutineRunning("WaitOrder"), k.next) << k.orderCnt;
        // The first case has started a new arrival. Left running, it would move the customer
        // during the second case and spoil the position check, as well as the check that no
        // arrival is under way.
        gm->StopRoutine("WaitOrder");
    }
}

TEST_F(OrderTest, APreparedOrderStartsClean) {
    gm->StartDay();
    // From here on each part of an order's state is made dirty, so that a field InitOrder forgets
    // to reset shows up below.
    GameMngr::g_Cup->Add(I::ICE);
    gm->ingrList = {I::ICE};
    gm->turnIngrPrice = 5;
    gm->turnRevenue = 3;
    gm->isTimeOut = true;
    GameObject* reject = buttons->Find("Btn_NO");

    struct Case {
        int decorations;
        bool rejectShown;
    };
    // The button for turning an order away appears from 18 decorations on. The codes put in the
    // list are made up, as the test is about how many are owned.
    for (const Case& k : {Case{17, false}, Case{18, true}}) {
        gm->data->decoList.clear();
        for (int d = 0; d < k.decorations; ++d) gm->data->decoList.push_back(200 + d);
        gm->InitOrder();
        EXPECT_TRUE(GameMngr::g_Cup->list.empty());
        EXPECT_TRUE(gm->ingrList.empty());
        EXPECT_EQ(gm->turnIngrPrice, 0);
        EXPECT_EQ(gm->turnRevenue, 0.f);
        EXPECT_FALSE(gm->isTimeOut);
        EXPECT_EQ(reject->activeSelf(), k.rejectShown) << k.decorations;
    }
}

}  // namespace
