// The catalog shipped with the game: beyond the checks every catalog must pass, the content
// must make a playable game for a new player and a fair climb to the last drink.
#include "data/Catalog.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

class BundledCatalog : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::optional<std::string> text = Resources::ReadText("data.json");
        ASSERT_TRUE(text);
        CatalogResult result = Catalog::Parse(*text);
        ASSERT_TRUE(result) << result.error;
        s_catalog = std::move(*result.catalog);
        for (const Ingredient2& ingr : s_catalog.ingredients.ingrList)
            s_price[ingr.id] = ingr.price;
    }

    static const std::vector<Coffee>& Menu() { return s_catalog.menu.coffeeList; }
    static const Coffee& Find(int no) {
        return *std::find_if(Menu().begin(), Menu().end(),
                             [no](const Coffee& c) { return c.no == no; });
    }
    static bool Has(int no) {
        return std::any_of(Menu().begin(), Menu().end(),
                           [no](const Coffee& c) { return c.no == no; });
    }
    static std::vector<std::vector<Ingredients>> Recipes(const Coffee& c) {
        std::vector<std::vector<Ingredients>> out;
        if (c.HasHot()) out.push_back(c.listHot);
        if (c.HasIce()) out.push_back(c.listIce);
        return out;
    }
    static int Value(const std::vector<Ingredients>& recipe) {
        int sum = 0;
        for (Ingredients code : recipe) sum += s_price.at(ToInt(code));
        return sum;
    }
    // A day of four orders served perfectly, on average over `recipes`: an S pays 2.1 times the
    // recipe's value, and its ingredients cost the value once.
    static double DayProfit(const std::vector<std::vector<Ingredients>>& recipes) {
        double sum = 0;
        for (const auto& r : recipes) sum += 1.1 * Value(r);
        return 4 * sum / static_cast<double>(recipes.size());
    }

    static Catalog s_catalog;
    static std::map<int, int> s_price;
};

Catalog BundledCatalog::s_catalog;
std::map<int, int> BundledCatalog::s_price;

bool IsBlended(Ingredients code) {
    const int c = ToInt(code);
    return c == ToInt(Ingredients::ICE_GROUND) || (c >= 4 && c <= 14 && c % 2 == 0);
}

TEST_F(BundledCatalog, FourCategoriesInBookOrder) {
    std::map<CType, int> count;
    for (const Coffee& c : Menu()) ++count[c.type];
    for (CType type : {CType::COFFEE, CType::BEVERAGE, CType::ADE_TEA, CType::SMOOTHIE}) {
        EXPECT_GE(count[type], 8) << static_cast<int>(type);
        EXPECT_LE(count[type], 12) << static_cast<int>(type);
    }
    // The book places entries by their index over the whole catalog, so each page's items
    // follow each other; within a page they run by number.
    for (std::size_t i = 1; i < Menu().size(); ++i) EXPECT_LT(Menu()[i - 1].no, Menu()[i].no);
}

TEST_F(BundledCatalog, NewPlayerCanMakeTheStartingDrinks) {
    // One coffee port, water only, a 5-unit cup, no fridge, no blender; whipped cream owned.
    const std::set<Ingredients> allowed = {Ingredients::ICE, Ingredients::COFFEE,
                                           Ingredients::WATER, Ingredients::TOPPING_WHIPPING};
    for (int no : Catalog::kStarterNos) {
        ASSERT_TRUE(Has(no));
        const Coffee& c = Find(no);
        EXPECT_EQ(c.price, 0) << no;
        for (const auto& recipe : Recipes(c)) {
            EXPECT_LE(recipe.size(), 5u) << no;
            for (Ingredients code : recipe)
                EXPECT_TRUE(allowed.count(code)) << no << " needs " << ToInt(code);
        }
    }
    // Only 1002's iced form is in a new player's weights, so only 1002 is worth an iced recipe.
    EXPECT_TRUE(Find(1002).HasHot() && Find(1002).HasIce());
    EXPECT_FALSE(Find(1000).HasIce());
    EXPECT_FALSE(Find(1001).HasIce());
}

TEST_F(BundledCatalog, FreeChoiceAndLargeCupDrinks) {
    ASSERT_TRUE(Has(Catalog::kFreeChoiceNo));
    EXPECT_TRUE(Recipes(Find(Catalog::kFreeChoiceNo)).empty());
    ASSERT_TRUE(Has(Catalog::kLargeCupNo));
    std::size_t longest = 0;
    for (const auto& recipe : Recipes(Find(Catalog::kLargeCupNo)))
        longest = std::max(longest, recipe.size());
    // Needs the 7-unit cup, and fits it.
    EXPECT_GT(longest, 5u);
    EXPECT_LE(longest, 7u);
}

TEST_F(BundledCatalog, EveryRecipeCanBeMadeWithWhatTheShopSells) {
    for (const Coffee& c : Menu()) {
        bool milk = false, steamed = false;
        for (const auto& recipe : Recipes(c)) {
            // The shop gates only 2008 on the cup size, so everything else fits the first cup.
            if (c.no != Catalog::kLargeCupNo) {
                EXPECT_LE(recipe.size(), 5u) << c.no;
            }
            // One blend of the jug (4 records) makes all of a recipe's blended units.
            EXPECT_LE(std::count_if(recipe.begin(), recipe.end(), IsBlended), 4) << c.no;
            milk |= std::count(recipe.begin(), recipe.end(), Ingredients::MILK) > 0;
            steamed |= std::count(recipe.begin(), recipe.end(), Ingredients::MILK_STEAMED) > 0;
        }
        // The shop asks for the milk dispenser only when a recipe holds plain milk; steamed
        // milk comes from that dispenser too.
        if (steamed) {
            EXPECT_TRUE(milk) << c.no << " has steamed milk without plain milk";
        }
    }
}

TEST_F(BundledCatalog, NameKeysFollowTheNumbering) {
    std::set<int> keys;
    for (const Coffee& c : Menu()) {
        EXPECT_EQ(c.key, c.no);
        keys.insert(c.key);
    }
    for (const Ingredient2& ingr : s_catalog.ingredients.ingrList) {
        EXPECT_EQ(ingr.key, 500 + ingr.id);
        keys.insert(ingr.key);
    }
    EXPECT_EQ(keys.size(), Menu().size() + 40);
    // Clear of the keys the game's own texts use (tools, decorations, messages).
    for (int key : keys) EXPECT_FALSE(key >= 300 && key < 500) << key;
}

TEST_F(BundledCatalog, PricesMakeAFairClimb) {
    for (const auto& [id, price] : s_price) EXPECT_GT(price, 0) << id;
    const std::set<int> sold = {3,  5,  7,  9,  11, 13, 15, 16, 17, 18, 19, 20, 21,
                                22, 23, 24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40};
    for (const Ingredient2& ingr : s_catalog.ingredients.ingrList)
        if (sold.count(ingr.id)) {
            EXPECT_GT(ingr.unlock, 0) << ingr.id;
        }

    // A new player's day: the four starting weight keys are equally likely.
    const double startDay =
        DayProfit({Find(1000).listHot, Find(1001).listHot, Find(1002).listHot, Find(1002).listIce});
    constexpr int kFirstTool = 500;
    EXPECT_GE(kFirstTool / startDay, 1.5);
    EXPECT_LE(kFirstTool / startDay, 4.0);

    // The shop opens drinks in catalog order, so prices climb in that order.
    const Coffee& first = Menu()[3];
    EXPECT_LE(first.price, startDay) << "the first drink should take about a day";
    int total = 0;
    for (std::size_t i = 4; i < Menu().size(); ++i) {
        EXPECT_GE(Menu()[i].price, Menu()[i - 1].price) << Menu()[i].no;
        total += Menu()[i].price;
    }
    EXPECT_GE(Menu().back().price, 5 * first.price);
    std::vector<std::vector<Ingredients>> all;
    for (const Coffee& c : Menu())
        for (const auto& recipe : Recipes(c)) all.push_back(recipe);
    // Even earning as a full menu does, the whole menu takes many days.
    EXPECT_GE(total / DayProfit(all), 50.0);
}

}  // namespace
