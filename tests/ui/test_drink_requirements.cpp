// What the shop asks for before it sells a drink: one line per missing ingredient or tool level,
// the blender for anything ground and the dispenser's milk under steamed milk included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Coffee.h"
#include "data/SaveData.h"
#include "platform/Resources.h"
#include "service/GameMngr.h"
#include "ui/DrinkRequirements.h"
#include "ui/LangMngr.h"

namespace {

// Checks the text DrinkRequirements builds for a drink and a save by comparing it whole, so the
// order of the lines counts as much as their content. The fixture fills the shared catalog and
// language table first, and both the expected and the actual lines are then made from them. Most
// checks are rows of one table, each with a save of its own.
class DrinkRequirementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
        LangMngr::LangContainer doc;
        LangMngr::Parse(Resources::ReadText("Lang/en.json").value_or("{}"), doc);
        for (const auto& entry : doc.langList) LangMngr::langDic[entry.key] = entry.str;
    }
    // langDic is static and outlives the fixture, so its entries would otherwise still be there
    // for later tests in the same process.
    void TearDown() override { LangMngr::langDic.clear(); }

    static std::string Name(int code) {
        return "- " + GameMngr::g_Ingredient.At(code).GetName() + "\n";
    }
    static std::string Tool(int key, const std::string& level = "") {
        return "- " + LangMngr::Get(key) + level + "\n";
    }
};

TEST_F(DrinkRequirementsTest, EachMissingIngredientAndToolLevelHasOneLine) {
    struct Case {
        const char* what;
        int no;
        std::vector<int> owned;                  // ingredients beyond the new player's
        std::vector<std::pair<int, int>> tools;  // tool levels beyond level 1
        std::string expected;
    };
    // Milk and soda share key 309 and differ only in the level suffix, while the blender's line
    // carries no level at all.
    const std::string blender = Tool(307), steam = Tool(308, " Lv.2"), milk = Tool(309, " Lv.2"),
                      soda = Tool(309, " Lv.3"), cup = Tool(310, " Lv.2");
    const Case cases[] = {
        {"coffee and water are never sold", 1002, {}, {}, ""},
        {"a syrup not owned", 1003, {}, {}, Name(17)},
        {"latte: milk, then steamed milk", 1004, {}, {}, milk + steam},
        {"latte with the steamer: still the dispenser's milk", 1004, {}, {{102, 2}}, milk},
        {"latte with both machines", 1004, {}, {{102, 2}, {103, 2}}, ""},
        {"soda needs the dispenser's third level", 3003, {15, 22}, {{103, 2}}, soda},
        {"royal milk tea needs the larger cup first",
         2008,
         {},
         {},
         cup + Name(15) + Name(27) + milk + steam + Name(37)},
        {"a smoothie: the blender, the fruit of its purée, and the rest",
         4000,
         {},
         {},
         blender + Name(3) + Name(29) + milk},
        {"a smoothie with everything", 4000, {3, 29}, {{101, 3}, {103, 2}}, ""},
        {"two purées, one fruit line each", 4006, {29}, {{101, 3}, {103, 2}}, Name(3) + Name(13)},
    };
    // Init runs before the row's extras, which are added to a new player's save. Row 4006 owns 29
    // and has both machines, so only the lines for 3 and 13 remain.
    for (const Case& c : cases) {
        SaveData save;
        save.Init();
        for (int code : c.owned) save.ingrList.push_back(code);
        for (const auto& [tool, level] : c.tools) save.toolDic.Set(tool, level);
        EXPECT_EQ(DrinkRequirements::Lines(GameMngr::g_Menu.At(c.no), save), c.expected) << c.what;
    }
}

// The drink is built by hand because it lists steamed milk without plain milk. With tool 102 at
// level 2 the steamer's line is gone, and the one line left comes from the milk that steaming
// needs.
TEST_F(DrinkRequirementsTest, SteamedMilkAloneStillAsksForTheDispensersMilk) {
    Coffee drink;
    drink.no = 1099;
    drink.listHot = {Ingredients::COFFEE, Ingredients::MILK_STEAMED};
    SaveData save;
    save.Init();
    save.toolDic.Set(102, 2);
    EXPECT_EQ(DrinkRequirements::Lines(drink, save), Tool(309, " Lv.2"));
    EXPECT_EQ(DrinkRequirements::Message(Tool(309, " Lv.2")),
              LangMngr::Get(401) + "\n\n" + Tool(309, " Lv.2"));
}

}  // namespace
