// The upgrade shop end to end: reached through a played day's settlement, every purchase made
// with real taps on the entries' buttons, its refusals, and what the next day and a restart make
// of what was bought.
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "service/GameMngr.h"
#include "tests/e2e/ProgressFixture.h"
#include "ui/LangMngr.h"
#include "ui/UIMngr.h"
#include "ui/UpgradeController.h"

namespace {

// Drives the shop as a player does and compares what its rows show with what the save holds. Each
// test loads a prepared save, plays the day to its settlement and only then opens the shop, in
// that order. A test that compares money takes its starting sum after the settlement, because the
// day's takings have changed it by then. A purchase goes through the list of its own tab, so the
// test switches the tab first; the row's marks, the money, the messages and the saved lists are
// then read back.
constexpr const char* kIngrList = "Canvas/Upgrade/List_0";
constexpr const char* kMenuList = "Canvas/Upgrade/List_1";
constexpr const char* kToolList = "Canvas/Upgrade/List_2";
constexpr const char* kDecoList = "Canvas/Upgrade/List_3";

// Reads a row by its named children: Com marks one with nothing left to buy, Lock one not yet
// open, SubTxt its line and Stars a tool's level. The helpers take an entry's short name and look
// its path up anew on each call.
class ShopTest : public ProgressTest {
protected:
    // Buys `entry` of `list` with a real tap on its buy button.
    void Buy(const char* list, const std::string& entry) {
        TapInList(list, PathOf(entry) + "/Btn_Buy");
    }
    bool Owned(const std::string& entry) { return Shown(PathOf(entry) + "/Com"); }
    bool Locked(const std::string& entry) { return Shown(PathOf(entry) + "/Lock"); }
    std::string Price(const std::string& entry) {
        return Get(PathOf(entry) + "/Price/Value")["text"].get<std::string>();
    }
    std::string Line(const std::string& entry) {
        // A row whose line object is not found gives an empty string, the same as an empty text,
        // so comparing with "" accepts either.
        const nlohmann::json line = Get(PathOf(entry) + "/SubTxt");
        return line["ok"] == true ? line["text"].get<std::string>() : "";
    }
    // How many stars of a tool's row are filled (the shop's star picture).
    int Stars(const std::string& entry) {
        GameObject* stars = World::Current()->Find(PathOf(entry) + "/Stars");
        GameObject* shop = World::Current()->Find("Upgrade");
        // With the row or the shop not found the count is -1, which no expected level equals, so
        // the test fails instead of reading as zero stars.
        if (!stars || !shop) return -1;
        const auto* controller = shop->GetComponent<UpgradeController>();
        int filled = 0;
        // A star counts as filled when its picture is the very sprite the controller holds as
        // `star`; children without an Image are passed over.
        for (const auto& star : stars->children())
            if (const auto* image = star->GetComponent<Image>())
                filled += image->sprite == controller->star ? 1 : 0;
        return filled;
    }
};

TEST_F(ShopTest, ANewSaveOpensFourDrinksAndBuyingTheFourthOpensTheFifth) {
    StartWith(NewSave(5000));
    PlayToSettlement();
    OpenShop();
    Buy(kIngrList, "Ingr_17");  // the hazelnut syrup the fourth drink needs
    Run("tap Toggle_Menu");
    Run("step 0.1");
    // Taken after the syrup is paid for, so the 200 checked below is the drink's price alone.
    const int money = Money();

    for (const char* owned : {"item_0", "item_1", "item_2"}) {
        EXPECT_TRUE(Owned(owned)) << owned << " is owned from the start";
        EXPECT_FALSE(Shown(PathOf(owned) + "/Btn_Buy")) << owned;
    }
    EXPECT_FALSE(Locked("item_3")) << "the first drink not owned is open";
    EXPECT_TRUE(Locked("item_4"));
    // Rows count from 0 in menu order, so item_3 is drink 1003 and item_43 is the last of 44.
    EXPECT_TRUE(Locked("item_43")) << "the last one too";

    // A locked drink's button does nothing: nothing charged, nothing said.
    TapInList(kMenuList, PathOf("item_5") + "/Lock");
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(State()["popups"].size(), 0u);

    Buy(kMenuList, "item_3");
    const nlohmann::json s = State()["save"];
    EXPECT_EQ(s["money"], money - 200);
    EXPECT_TRUE(Owned("item_3"));
    EXPECT_FALSE(Locked("item_4")) << "buying the fourth opens the fifth at once";
    EXPECT_TRUE(Locked("item_5"));
    EXPECT_NE(s["coffeeList"].dump().find("1003"), std::string::npos);
    EXPECT_EQ(s["cntDic"]["1003"], 0);
    EXPECT_EQ(s["weightDic"]["1003"], 100.0);
    EXPECT_EQ(s["weightDic"]["1103"], 100.0) << "made hot and iced, so both keys";
}

TEST_F(ShopTest, AFruitNeedsTheFridgeFirstAndNothingIsChargedUntilThen) {
    StartWith(NewSave(3000));
    PlayToSettlement();
    const int money = Money();
    OpenShop();

    Buy(kIngrList, "Ingr_3");
    EXPECT_EQ(Money(), money) << "refused: nothing charged";
    EXPECT_TRUE(PopupHas(LangMngr::Get(404))) << Popups();
    EXPECT_FALSE(Owned("Ingr_3"));

    Run("tap Toggle_Tool");
    Buy(kToolList, "Tool_100");
    EXPECT_EQ(Money(), money - 500);
    EXPECT_TRUE(Owned("Tool_100")) << "the fridge is bought in one step";
    // One payment of 500 takes the fridge straight to level 3, where the coffee machine needs two
    // purchases to get there.
    EXPECT_EQ(State()["save"]["toolDic"]["100"], 3);

    Run("tap Toggle");
    Buy(kIngrList, "Ingr_3");
    EXPECT_TRUE(Owned("Ingr_3"));
    const int fruitPrice = GameMngr::g_Ingredient.At(3).unlock;
    EXPECT_EQ(Money(), money - 500 - fruitPrice);
    // Arrays compare in order, so this also checks that a purchase is added at the end of the
    // list.
    EXPECT_EQ(State()["save"]["ingrList"], nlohmann::json({35, 3}))
        << "the new player's cream, then the fruit";
}

// Every fruit the shop sells is refused alike before the fridge, not the first alone.
TEST_F(ShopTest, EveryFruitIsRefusedBeforeTheFridge) {
    StartWith(NewSave(3000));
    PlayToSettlement();
    const int money = Money();
    OpenShop();

    for (int fruit : {3, 5, 7, 9, 11, 13}) {
        const std::string entry = "Ingr_" + std::to_string(fruit);
        // All six refusals share message 404, so one left over from the fruit before would make
        // the check below pass on its own.
        Run("step 4.1");  // the last refusal's message gone, so this one is its own
        ASSERT_FALSE(PopupHas(LangMngr::Get(404))) << Popups();
        Buy(kIngrList, entry);
        EXPECT_EQ(Money(), money) << entry << " refused: nothing charged";
        EXPECT_TRUE(PopupHas(LangMngr::Get(404))) << entry << ": " << Popups();
        EXPECT_FALSE(Owned(entry));
    }
    EXPECT_EQ(State()["save"]["ingrList"], nlohmann::json({35})) << "no fruit came into the save";
}

TEST_F(ShopTest, TheCoffeeMachineRisesThroughItsTwoLevelsWithStarsLinesAndPrices) {
    StartWith(NewSave(5000));
    PlayToSettlement();
    const int money = Money();
    OpenShop("Toggle_Tool");

    EXPECT_EQ(Stars("Tool_102"), 1);
    EXPECT_EQ(Line("Tool_102"), LangMngr::Get(311));
    EXPECT_EQ(Price("Tool_102"), "500");

    Buy(kToolList, "Tool_102");
    EXPECT_EQ(Money(), money - 500);
    EXPECT_EQ(Stars("Tool_102"), 2);
    EXPECT_EQ(Line("Tool_102"), LangMngr::Get(312));
    EXPECT_EQ(Price("Tool_102"), "1,000");
    // Com appears only at the top level; at two stars there is still a step to sell.
    EXPECT_FALSE(Owned("Tool_102"));

    Buy(kToolList, "Tool_102");
    // Both steps together: 500 for the first and 1,000 for the second.
    EXPECT_EQ(Money(), money - 1500) << "the second step charges the 1,000 shown";
    EXPECT_EQ(Stars("Tool_102"), 3);
    EXPECT_EQ(Line("Tool_102"), "") << "no line at the top level";
    EXPECT_TRUE(Owned("Tool_102"));
    EXPECT_EQ(State()["save"]["toolDic"]["102"], 3);
}

TEST_F(ShopTest, ADrinkWithMissingRequirementsListsThemAndChargesNothing) {
    StartWith(NewSave(5000));
    PlayToSettlement();
    const int money = Money();
    OpenShop("Toggle_Menu");

    Buy(kMenuList, "item_3");  // hazelnut americano: the hazelnut syrup is not owned
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(Owned("item_3"));
    EXPECT_TRUE(Locked("item_4")) << "nothing opens";
    // The message is the heading, a blank line, then one "- name" line for the missing ingredient,
    // its closing line break included.
    const std::string expected =
        LangMngr::Get(401) + "\n\n- " + GameMngr::g_Ingredient.At(17).GetName() + "\n";
    EXPECT_TRUE(PopupHas(expected)) << Popups();
}

TEST_F(ShopTest, MoneyOfExactlyThePriceLeavesZeroAndNegativeMoneyRefusesEverything) {
    // Prepared so that the day ends with exactly the blender's price.
    const int takings = DayTakings(NewSave(0));
    // If the day brings 320, the save starts with 180 and the settlement ends on 500. The start
    // may be negative when the takings are above the price.
    StartWith(NewSave(500 - takings));
    PlayToSettlement();
    ASSERT_EQ(Money(), 500);
    OpenShop("Toggle_Tool");
    Buy(kToolList, "Tool_101");
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Owned("Tool_101"));
    EXPECT_EQ(State()["hudMoney"], "0");

    StartWith(NewSave(-5000));
    PlayToSettlement();
    const int negative = Money();
    // The day's takings must not have lifted the debt above zero, or the refusals below would
    // prove nothing.
    ASSERT_LT(negative, 0);
    OpenShop();
    struct Case {
        const char* tab;
        const char* list;
        const char* entry;
    };
    // One entry from each tab. The drink item_3 also lacks its hazelnut syrup here, yet the
    // message expected is 403, about money, and not the list of missing things under 401.
    for (const Case& c :
         {Case{"Toggle", kIngrList, "Ingr_15"}, Case{"Toggle_Tool", kToolList, "Tool_104"},
          Case{"Toggle_Deco", kDecoList, "Deco_200"}, Case{"Toggle_Menu", kMenuList, "item_3"}}) {
        Run(std::string("tap ") + c.tab);
        Run("step 0.1");
        Buy(c.list, c.entry);
        EXPECT_EQ(Money(), negative) << c.entry;
        EXPECT_FALSE(Owned(c.entry)) << c.entry;
        EXPECT_TRUE(PopupHas(LangMngr::Get(403))) << c.entry;
    }
}

TEST_F(ShopTest, EveryKindOfPurchaseSurvivesARestart) {
    StartWith(NewSave(9000));
    PlayToSettlement();
    OpenShop();
    Buy(kIngrList, "Ingr_16");
    Buy(kIngrList, "Ingr_17");  // the hazelnut syrup the fourth drink needs
    Run("tap Toggle_Tool");
    Buy(kToolList, "Tool_103");
    Run("tap Toggle_Deco");
    Buy(kDecoList, "Deco_210");
    Run("tap Toggle_Menu");
    Buy(kMenuList, "item_3");
    const nlohmann::json bought = State()["save"];

    Restart();
    ASSERT_TRUE(WaitForStart());
    const nlohmann::json kept = State()["save"];
    EXPECT_EQ(kept, bought);
    // Two equal saves would also match if nothing had been bought, so four of the purchases are
    // looked up by their own numbers.
    EXPECT_NE(kept["ingrList"].dump().find("16"), std::string::npos);
    // One purchase only, so the tool stands at level 2 and not at the top.
    EXPECT_EQ(kept["toolDic"]["103"], 2);
    EXPECT_NE(kept["decoList"].dump().find("210"), std::string::npos);
    EXPECT_NE(kept["coffeeList"].dump().find("1003"), std::string::npos);
}

TEST_F(ShopTest, DecorationTwoHundredFiveCostsEightHundredShowsAtOnceAndAddsFourSeconds) {
    SaveData save = NewSave(2000);
    save.day = 2;  // the next day's orders are timed
    StartWith(save);
    PlayToSettlement();
    const int money = Money();
    OpenShop("Toggle_Deco");
    EXPECT_EQ(Price("Deco_205"), "800");
    EXPECT_EQ(Line("Deco_205"), LangMngr::Get(424));

    Buy(kDecoList, "Deco_205");
    EXPECT_EQ(Money(), money - 800);
    EXPECT_TRUE(Owned("Deco_205"));
    EXPECT_EQ(Line("Deco_205"), "");
    EXPECT_EQ(State()["save"]["decoList"], nlohmann::json::array({205}));
    EXPECT_TRUE(Get("Canvas/P_Order/Deco/205")["active"]) << "the café shows it at once";

    // The next order's countdown runs 84 s instead of 80.
    Run("tap Btn_NextDay");
    ASSERT_TRUE(StepUntilShown("Btn_OK", 30));
    Run("tap Btn_OK");
    // 82 s lies between the plain 80 and the decorated 84; the 2.1 s after it make 84.1, just past
    // the longer limit. Either check alone would miss a countdown that is too short or too long.
    Run("step 82");
    EXPECT_FALSE(State()["isTimeOut"]) << "80 s have passed, not 84";
    Run("step 2.1");
    EXPECT_TRUE(State()["isTimeOut"]);
}

TEST_F(ShopTest, TheFreeChoiceDrinkOpensTheNextOneAndTheLastDrinkOpensNothing) {
    // Every coffee but the free choice owned, with what their recipes need.
    SaveData save = NewSave(5000);
    // With 1003 to 1009 added to the starting three, item_0 to item_9 are owned, which leaves
    // item_10 as the open one and item_11 locked.
    for (int no = 1003; no <= 1009; ++no) {
        save.coffeeList.push_back(no);
        save.AddCnt(no);
    }
    StartWith(save);
    PlayToSettlement();
    const int money = Money();
    OpenShop("Toggle_Menu");
    ASSERT_FALSE(Locked("item_10"));
    ASSERT_TRUE(Locked("item_11"));
    Buy(kMenuList, "item_10");
    EXPECT_TRUE(Owned("item_10")) << "sold without a requirement check";
    EXPECT_EQ(Money(), money - GameMngr::g_Menu.At(1010).price);
    EXPECT_FALSE(Locked("item_11")) << "and the chain goes on";

    // Every drink owned but the last, and every tool: a late game, loaded as a saved one. The
    // ingredients the last drink needs are bought in the shop, and buying it is the end.
    SaveData late = NewSave(9000000);
    // The starting drinks are cleared first because the loop adds them again from the menu;
    // otherwise they would stand in the list twice.
    late.coffeeList.clear();
    late.cntDic = {};
    for (const auto& [no, coffee] : GameMngr::g_Menu)
        if (no != 4010) {
            late.coffeeList.push_back(no);
            late.AddCnt(no);
        }
    // Level 3 is the top, so the fridge is there and the fruits bought below are not refused with
    // message 404.
    for (std::int32_t tool = 100; tool <= 104; ++tool) late.toolDic.Set(tool, 3);
    StartWith(late);
    PlayToSettlement();
    OpenShop();
    // Goes by the shop's own list of ingredients and skips what the save already owns, such as the
    // cream a new player starts with.
    for (std::int32_t id : UpgradeController::kIngrIds)
        if (!Owned("Ingr_" + std::to_string(id))) Buy(kIngrList, "Ingr_" + std::to_string(id));
    Run("tap Toggle_Menu");
    Run("step 0.1");
    // Drink 4010 is in this row, open because every drink before it is owned.
    ASSERT_FALSE(Locked("item_43"));
    Buy(kMenuList, "item_43");
    EXPECT_TRUE(Owned("item_43"));
    EXPECT_NE(State()["save"]["coffeeList"].dump().find("4010"), std::string::npos);
}

}  // namespace
