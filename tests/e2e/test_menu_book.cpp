// The menu book end to end: a returning player's serve counts shown as gauges and medals, the
// gold medal bought with a real tap, the game's clear state, and the book put away when the day
// ends.
#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "tests/e2e/ProgressFixture.h"
#include "ui/LangMngr.h"
#include "ui/MenuMngr.h"

namespace {

constexpr const char* kCoffeeList = "Canvas/MenuBook/List_0";

class MenuBookTest : public ProgressTest {
protected:
    static std::string EntryPath(int no) {
        return std::string(kCoffeeList) + "/Content/Panel_0/" + std::to_string(no);
    }
    void OpenBook() {
        Run("tap Btn_MenuBook");
        Run("step 0.1");
        ASSERT_TRUE(Shown("MenuBook"));
    }
    // Which medal an entry shows: 0 bronze, 1 silver, 2 gold, -1 the template's empty place.
    int Medal(int no) {
        GameObject* medal = World::Current()->Find(EntryPath(no) + "/Medal");
        MenuMngr* book = MenuMngr::Instance();
        if (!medal || !book) return -2;
        const auto* image = medal->GetComponent<Image>();
        for (int k = 0; k < 3; ++k)
            if (image->sprite == book->medals[static_cast<std::size_t>(k)]) return k;
        return -1;
    }
    static SaveData Owning(std::initializer_list<std::pair<int, int>> counts, int money) {
        SaveData save = NewSave(money);
        for (const auto& [no, count] : counts) {
            if (!save.cntDic.ContainsKey(no)) {
                save.coffeeList.push_back(no);
                save.AddWeight(no, 100, GameMngr::g_Menu);
            }
            save.cntDic.Set(no, count);
        }
        return save;
    }
};

TEST_F(MenuBookTest, ServeCountsShowAsGaugesMedalsAndTheGoldButton) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    StartWith(Owning({{1000, 9}, {1001, 10}, {1002, 25}, {1003, 50}, {1004, 100}}, 0));
    OpenBook();
    struct Case {
        int no;
        int medal;
        bool gauge;
        bool gold;
    };
    for (const Case& c :
         {Case{1000, -1, true, false}, Case{1001, 0, true, false}, Case{1002, 1, true, false},
          Case{1003, 1, false, true}, Case{1004, 2, false, false}}) {
        ScrollIntoView(kCoffeeList, EntryPath(c.no) + "/Medal");
        EXPECT_EQ(Medal(c.no), c.medal) << c.no;
        EXPECT_EQ(Shown(EntryPath(c.no) + "/GageWrap"), c.gauge) << c.no;
        EXPECT_EQ(Shown(EntryPath(c.no) + "/Btn_Gold"), c.gold) << c.no;
        EXPECT_FALSE(Shown(EntryPath(c.no) + "/Lock")) << c.no;
    }
    EXPECT_NEAR(Get(EntryPath(1001) + "/GageWrap/Fill")["fill"].get<float>(), 0.2f, 1e-5);

    // A drink not bought yet: locked, and no recipe to read.
    ScrollIntoView(kCoffeeList, EntryPath(1005) + "/Medal");
    EXPECT_TRUE(Shown(EntryPath(1005) + "/Lock"));
    EXPECT_EQ(Get(EntryPath(1005) + "/Txt/Recipe")["text"], LangMngr::Get(609));
    // An owned one reads both recipes, hot in red and iced in blue.
    const std::string recipe = Get(EntryPath(1002) + "/Txt/Recipe")["text"].get<std::string>();
    EXPECT_EQ(recipe, MenuMngr::SetRecipe(GameMngr::g_Menu.At(1002).listHot, true) + "\n" +
                          MenuMngr::SetRecipe(GameMngr::g_Menu.At(1002).listIce, false));
    EXPECT_NE(recipe.find("<color='#ff0000'>"), std::string::npos);
    EXPECT_NE(recipe.find("<color='#0000ff'>"), std::string::npos);
}

TEST_F(MenuBookTest, GoldWithExactlyTwoThousandLeavesNothing) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    StartWith(Owning({{1002, 50}}, 2000));
    OpenBook();
    TapInList(kCoffeeList, EntryPath(1002) + "/Btn_Gold");

    const nlohmann::json s = State();
    EXPECT_EQ(s["save"]["money"], 0);
    EXPECT_EQ(s["hudMoney"], "0");
    EXPECT_EQ(s["save"]["cntDic"]["1002"], 100);
    EXPECT_EQ(Medal(1002), 2);
    EXPECT_FALSE(Shown(EntryPath(1002) + "/Btn_Gold"));
    EXPECT_FALSE(s["save"]["isClear"]) << "the other owned drinks are not gold";
}

TEST_F(MenuBookTest, GoldOnTheLastOwnedDrinkClearsTheGameAndChangesTheCup) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    StartWith(Owning({{1000, 100}, {1001, 100}, {1002, 50}}, 2500));
    OpenBook();
    TapInList(kCoffeeList, EntryPath(1002) + "/Btn_Gold");
    EXPECT_EQ(Money(), 500);
    EXPECT_TRUE(State()["save"]["isClear"]);

    GameMngr* game = GameMngr::Instance();
    ASSERT_NE(game, nullptr);
    GameObject* cup = game->o_Cup.Get();
    ASSERT_NE(cup, nullptr);
    const auto* look = cup->GetComponent<CupController>();
    EXPECT_EQ(cup->GetComponent<SpriteRenderer>()->sprite, look->sprites[1]) << "the clear cup";

    Restart();
    ASSERT_TRUE(WaitForStart());
    EXPECT_TRUE(State()["save"]["isClear"]) << "saved";
}

TEST_F(MenuBookTest, ABookLeftOpenAtTheDaysEndIsPutAway) {
    StartWith(NewSave(0));
    ServeDay();
    OpenBook();
    ASSERT_TRUE(StepUntilShown("Btn_NextDay", 30));
    EXPECT_FALSE(Shown("MenuBook"));
    EXPECT_TRUE(Shown("Charge")) << "the settlement is in front";
}

}  // namespace
