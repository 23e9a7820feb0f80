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
#include "tests/e2e/BookMedal.h"
#include "tests/e2e/ProgressFixture.h"
#include "tests/e2e/Shots.h"
#include "ui/LangMngr.h"
#include "ui/MenuItem.h"
#include "ui/MenuMngr.h"
#include "ui/SoundMngr.h"

namespace {

using BookMedal::kCoffeeList;

class MenuBookTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Shots::UseLanguage(session);
    }
    static std::string EntryPath(int no) { return BookMedal::EntryPath(no); }
    void OpenBook() {
        Run("tap Btn_MenuBook");
        Run("step 0.1");
        ASSERT_TRUE(Shown("MenuBook"));
    }
    // Which medal an entry shows: 0 bronze, 1 silver, 2 gold, -1 the template's empty place.
    static int Medal(int no) { return BookMedal::Of(no); }
    // Taps a drink's gold button and answers its question with `answer` ("Btn_Confirm" buys,
    // "Btn_Close" keeps the money).
    void AnswerGold(int no, const std::string& answer) {
        TapInList(kCoffeeList, EntryPath(no) + "/Btn_Gold");
        Run("step 0.1");
        ASSERT_TRUE(Shown("Confirm_Gold")) << "gold is bought only after a question";
        EXPECT_TRUE(PopupShows(LangMngr::Get(MenuItem::kAskGoldKey)));
        Shots::Shot(session, "gold_question");
        Run("tap Canvas/Popup/Confirm_Gold/Frame/Btns/" + answer);
        Run("step 0.1");
    }
    bool PopupShows(const std::string& text) {
        const nlohmann::json popups = State()["popups"];
        for (const auto& shown : popups)
            if (shown == text) return true;
        return false;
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
    // One made hot only reads its one line, with no empty line under it.
    EXPECT_EQ(Get(EntryPath(1001) + "/Txt/Recipe")["text"],
              MenuMngr::SetRecipe(GameMngr::g_Menu.At(1001).listHot, true));
}

TEST_F(MenuBookTest, GoldWithExactlyTwoThousandLeavesNothing) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    StartWith(Owning({{1002, 50}}, 2000));
    OpenBook();
    AnswerGold(1002, "Btn_Confirm");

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
    AnswerGold(1002, "Btn_Confirm");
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

// Gold on one drink finishes nothing while any other owned drink, a starting one or one bought
// later, is short of 100, however close it is.
TEST_F(MenuBookTest, GoldLeavesTheGameUnfinishedWhileAnotherOwnedDrinkIsShort) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    struct Case {
        int shortNo, count;
    };
    for (const Case& c : {Case{1001, 99}, Case{1003, 99}, Case{1003, 0}}) {
        SCOPED_TRACE(std::to_string(c.shortNo) + " at " + std::to_string(c.count));
        StartWith(Owning({{1000, 100}, {1001, 100}, {1002, 50}, {1003, 100}, {c.shortNo, c.count}},
                         2000));
        OpenBook();
        AnswerGold(1002, "Btn_Confirm");
        const nlohmann::json s = State()["save"];
        ASSERT_EQ(s["cntDic"]["1002"], 100) << "the gold was bought";
        EXPECT_FALSE(s["isClear"]);
        EXPECT_FALSE(Shown("GameClear"));
    }
}

TEST_F(MenuBookTest, GoldIsAskedForFirstAndItsBannerShowsOnceBought) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    StartWith(Owning({{1002, 50}}, 5000));
    OpenBook();

    // Saying no changes nothing and leaves the book open over its backdrop.
    AnswerGold(1002, "Btn_Close");
    EXPECT_FALSE(Shown("Confirm_Gold"));
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(State()["save"]["cntDic"]["1002"], 50);
    EXPECT_TRUE(Shown("MenuBook"));
    EXPECT_TRUE(Shown("o_Back")) << "the book is still modal";
    EXPECT_FALSE(Shown("Canvas/Celebrations/MedalBanner"));

    // Saying yes buys it, and the banner says so over the book.
    AnswerGold(1002, "Btn_Confirm");
    EXPECT_FALSE(Shown("Confirm_Gold"));
    EXPECT_EQ(Money(), 3000);
    EXPECT_EQ(State()["save"]["cntDic"]["1002"], 100);
    ASSERT_TRUE(Shown("Canvas/Celebrations/MedalBanner"));
    const nlohmann::json banner = Get("Canvas/Celebrations/MedalBanner");
    EXPECT_EQ(banner["texts"][0], LangMngr::Get(664));
    Shots::Shot(session, "gold_banner");
    EXPECT_EQ(banner["texts"][1], LangMngr::Get(1002));
    EXPECT_FALSE(Shown("GameClear")) << "the first drink's gold is not every drink's";
    Run("step 3");
    EXPECT_FALSE(Shown("Canvas/Celebrations/MedalBanner"));

    // Too little money is told at once, with no question.
    StartWith(Owning({{1002, 50}}, 1999));
    OpenBook();
    TapInList(kCoffeeList, EntryPath(1002) + "/Btn_Gold");
    EXPECT_FALSE(Shown("Confirm_Gold"));
    EXPECT_EQ(Money(), 1999);
}

TEST_F(MenuBookTest, TheFinishedCafeIsCelebratedUntilDismissedAndTheTitleRemembersIt) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    StartWith(Owning({{1000, 100}, {1001, 100}, {1002, 50}}, 2000));
    const int fanfares = State()["sounds"][static_cast<int>(Sound::FANFARE)].get<int>();
    OpenBook();
    AnswerGold(1002, "Btn_Confirm");
    ASSERT_TRUE(State()["save"]["isClear"]);
    ASSERT_TRUE(Shown("GameClear"));
    EXPECT_EQ(State()["sounds"][static_cast<int>(Sound::FANFARE)], fanfares + 1);
    std::string texts;
    const nlohmann::json clear = Get("GameClear");
    for (const auto& t : clear["texts"]) texts += t.get<std::string>() + "|";
    EXPECT_NE(texts.find(LangMngr::Get(666)), std::string::npos) << texts;
    Run("step 1");
    Shots::Shot(session, "clear");

    // It takes every press until dismissed: the book's close button lies under it.
    Run("tap Btn_BookClose");
    EXPECT_TRUE(Shown("MenuBook"));
    Run("step 5");
    EXPECT_TRUE(Shown("GameClear")) << "it does not go by itself";
    Run("tap Btn_ClearOk");
    Run("step 0.1");
    EXPECT_FALSE(Shown("GameClear"));

    // The title shows the finished café from now on.
    Restart();
    ASSERT_TRUE(WaitForStart());
    EXPECT_TRUE(Shown("ClearMark"));
    EXPECT_EQ(Get("ClearMark")["texts"][0], LangMngr::Get(669));
    Shots::Shot(session, "title_cleared");
}

TEST_F(MenuBookTest, AnUnfinishedCafeHasNoMarkOnTheTitle) {
    StartWith(Owning({{1002, 50}}, 0));
    Restart();
    ASSERT_TRUE(WaitForStart());
    EXPECT_FALSE(Shown("ClearMark"));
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
