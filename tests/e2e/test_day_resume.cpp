// A day survives a quit: the orders served before it, their grades and the day's takings come
// back at the next start, the day goes on at its next order with the same customers, and it
// settles as the same day played without a break. A stored day that cannot be trusted is
// ignored, with a notice, and the save is left as it was.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "data/DayInProgress.h"
#include "data/SaveDataCodec.h"
#include "formats/Crc32.h"
#include "tests/e2e/BookMedal.h"
#include "tests/e2e/DrinkFixture.h"
#include "tests/support/DrivenProcess.h"
#include "tests/support/TempDir.h"

namespace {

// What the player sees of a day: each order as the counter took it, and the settled save.
struct DayPlayed {
    std::vector<std::string> orders;
    nlohmann::json settled;
    // The settlement's line for each order: its grade and its takings.
    std::vector<std::string> lines;
};

// The English notice of an ignored day.
constexpr const char* kIgnoredNotice = "Today's saved orders could not be trusted";

class DayResumeTest : public DrinkTest {
protected:
    // A new player again: the store forgets the progress and any day in progress.
    void FreshPlayer() {
        Run("setstr data");
        Run("setstr data.good");
        Run(std::string("setstr ") + DayInProgress::kKey);
        Restart();
    }
    void ToCounter() {
        ASSERT_TRUE(WaitForStart()) << "the title never offered the start";
        Run("tap Btn_Start");
        ASSERT_TRUE(StepUntilShown("Btn_OK", 20)) << "no customer came";
    }
    std::string OrderAtCounter() {
        EXPECT_TRUE(StepUntilShown("Btn_OK", 20)) << "no customer came";
        return State()["order"].dump();
    }
    // Orders `from`..`to` made to their recipes and served.
    void ServeMade(int from, int to, DayPlayed* day) {
        for (int n = from; n <= to; ++n) {
            day->orders.push_back(OrderAtCounter());
            Run("tap Btn_OK");
            MakeAndServe(OrderedUnits());
        }
    }
    // Orders `from`..`to` served as empty cups.
    void ServeEmpty(int from, int to, DayPlayed* day) {
        for (int n = from; n <= to; ++n) {
            day->orders.push_back(OrderAtCounter());
            Run("tap Btn_OK");
            for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
            Run("tap Btn_Serve");
        }
    }
    void Settle(DayPlayed* day) {
        ASSERT_TRUE(StepUntilShown("Btn_NextDay", 30)) << "the settlement never finished";
        day->settled = State()["save"];
        for (int i = 1; i <= 4; ++i) {
            const std::string chip = "Canvas/DayEnd/Charge/Orders/Chips/Order_" + std::to_string(i);
            day->lines.push_back(Get(chip + "/Grade")["text"].dump() + " " +
                                 Get(chip + "/Takings")["text"].dump());
        }
    }
    std::string Stored(const std::string& key) {
        return Run("settings")["settings"].value(key, std::string());
    }
    bool NoticeShown() {
        for (const std::string& text : Popups())
            if (text.rfind(kIgnoredNotice, 0) == 0) return true;
        return false;
    }
    // The day's totals as the game holds them.
    nlohmann::json Totals() {
        const nlohmann::json s = State();
        return {s["orderCnt"], s["totalRevenue"], s["totalIngrPrice"]};
    }
    // The day as one uninterrupted run plays it, on a new player, with empty cups.
    DayPlayed UninterruptedEmpty() {
        DayPlayed day;
        FreshPlayer();
        ToCounter();
        ServeEmpty(1, 4, &day);
        Settle(&day);
        return day;
    }
};

TEST_F(DayResumeTest, AQuitAfterTwoServesResumesAtTheThirdAndSettlesAsAnUnbrokenDay) {
    DayPlayed unbroken;
    ToCounter();
    ServeMade(1, 4, &unbroken);
    Settle(&unbroken);

    DayPlayed broken;
    FreshPlayer();
    ToCounter();
    ServeMade(1, 2, &broken);
    const nlohmann::json afterTwo = Totals();
    EXPECT_EQ(afterTwo[0], 2);
    // The driver's quit right after the second serve, while its customer still reacts.
    Run("quit");
    Restart();
    ToCounter();
    EXPECT_EQ(Totals(), afterTwo) << "the served orders and the takings came back";
    EXPECT_TRUE(Popups().empty()) << "a sound day comes back without a word";
    ServeMade(3, 4, &broken);
    Settle(&broken);

    EXPECT_EQ(broken.orders, unbroken.orders) << "the same customers, in the same order";
    EXPECT_EQ(broken.settled, unbroken.settled) << "money, day, weights and medals alike";
    EXPECT_EQ(broken.lines, unbroken.lines) << "every order's line, those before the quit too";
    EXPECT_EQ(Stored(DayInProgress::kKey), "") << "the settlement cleared the day in progress";
}

TEST_F(DayResumeTest, AQuitAtAnyPointOfTheDayGoesOnAsTheUnbrokenDay) {
    const DayPlayed unbroken = UninterruptedEmpty();
    struct Case {
        const char* name;
        int servedBeforeQuit;
        bool thirdCustomerCame;  // the quit comes once the next customer has ordered
    };
    const Case cases[] = {
        {"at the third customer's request", 2, true},
        {"after the fourth serve, before the settlement", 4, false},
        {"after the first serve", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayPlayed broken;
        FreshPlayer();
        ToCounter();
        ServeEmpty(1, c.servedBeforeQuit, &broken);
        if (c.thirdCustomerCame) broken.orders.push_back(OrderAtCounter());
        Run("quit");
        Restart();
        ASSERT_TRUE(WaitForStart());
        Run("tap Btn_Start");
        if (c.servedBeforeQuit < 4) {
            const std::string again = OrderAtCounter();
            if (c.thirdCustomerCame) {
                EXPECT_EQ(again, broken.orders.back()) << "the same customer orders the same";
                broken.orders.pop_back();
            }
            ServeEmpty(c.servedBeforeQuit + 1, 4, &broken);
        }
        Settle(&broken);
        EXPECT_EQ(broken.orders, unbroken.orders);
        EXPECT_EQ(broken.settled, unbroken.settled);
    }
}

TEST_F(DayResumeTest, AKilledProcessLosesNoServedOrder) {
    const DayPlayed unbroken = UninterruptedEmpty();
    const TempDir folder("daybrew-killed");
    nlohmann::json afterTwo;
    {
        DrivenProcess game(folder.path(), 7);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.WaitForStart());
        game.Execute("tap Btn_Start");
        for (int n = 0; n < 2; ++n) {
            ASSERT_TRUE(game.StepUntilShown("Btn_OK", 20));
            game.Execute("tap Btn_OK");
            for (int place = 1; place <= 4; ++place) game.Execute("tap Btn_Next");
            game.Execute("tap Btn_Serve");
        }
        const nlohmann::json s = game.Execute("state");
        afterTwo = {s["orderCnt"], s["totalRevenue"], s["totalIngrPrice"]};
        game.Kill();
    }
    ASSERT_EQ(afterTwo[0], 2);

    DrivenProcess game(folder.path(), 7);
    ASSERT_TRUE(game.WaitForStart());
    game.Execute("tap Btn_Start");
    ASSERT_TRUE(game.StepUntilShown("Btn_OK", 20));
    const nlohmann::json s = game.Execute("state");
    EXPECT_EQ(nlohmann::json({s["orderCnt"], s["totalRevenue"], s["totalIngrPrice"]}), afterTwo);
    EXPECT_EQ(s["order"].dump(), unbroken.orders[2]) << "the third customer as before";
    for (int n = 2; n < 4; ++n) {
        ASSERT_TRUE(game.StepUntilShown("Btn_OK", 20));
        game.Execute("tap Btn_OK");
        for (int place = 1; place <= 4; ++place) game.Execute("tap Btn_Next");
        game.Execute("tap Btn_Serve");
    }
    ASSERT_TRUE(game.StepUntilShown("Btn_NextDay", 30));
    EXPECT_EQ(game.Execute("state")["save"], unbroken.settled);
}

// A record that says something else than it was written with: its JSON edited and sealed again
// with a matching check, as a careful forger (or another build) would.
std::string Resealed(const std::string& text, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json body = nlohmann::json::parse(text.substr(9));
    edit(body);
    const std::string json = body.dump();
    char check[9];
    std::snprintf(check, sizeof check, "%08x", Crc32::Of(json));
    return std::string(check) + " " + json;
}

TEST_F(DayResumeTest, ADamagedOrForeignDayIsIgnoredWithANoticeAndTheSaveUntouched) {
    ToCounter();
    DayPlayed day;
    ServeEmpty(1, 2, &day);
    Run("quit");
    const std::string save = Stored("data");
    const std::string record = Stored(DayInProgress::kKey);
    ASSERT_FALSE(record.empty());

    using Edit = std::function<std::string(const std::string&)>;
    auto sealed = [](const std::function<void(nlohmann::json&)>& edit) -> Edit {
        return [edit](const std::string& text) { return Resealed(text, edit); };
    };
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"a changed character",
         [](const std::string& t) {
             std::string changed = t;
             changed[changed.find("\"day\":") + 6] += 1;
             return changed;
         }},
        {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"not a record at all", [](const std::string&) { return std::string("hello"); }},
        {"another version", sealed([](nlohmann::json& b) { b["version"] = 2; })},
        {"another day", sealed([](nlohmann::json& b) { b["day"] = 2; })},
        {"another save", sealed([](nlohmann::json& b) { b["save"] = "0badc0de"; })},
        {"more orders than a day has", sealed([](nlohmann::json& b) {
             for (int i = 0; i < 3; ++i) b["orders"].push_back(b["orders"][0]);
         })},
        {"a grade that is none", sealed([](nlohmann::json& b) { b["orders"][0]["grade"] = 7; })},
        {"an item the player lacks",
         sealed([](nlohmann::json& b) { b["orders"][0]["no"] = 4010; })},
        {"totals not the orders' sum",
         sealed([](nlohmann::json& b) { b["revenue"] = b["revenue"].get<double>() + 1000; })},
        {"takings that are not a number",
         sealed([](nlohmann::json& b) { b["orders"][1]["revenue"] = "plenty"; })},
        {"a negative cost", sealed([](nlohmann::json& b) {
             const int was = b["orders"][0]["cost"].get<int>();
             b["orders"][0]["cost"] = -5;
             b["cost"] = b["cost"].get<int>() - was - 5;
         })},
        {"a source run on past any day", sealed([](nlohmann::json& b) { b["draws"] = 1e15; })},
        {"weights that are not the save's",
         sealed([](nlohmann::json& b) { b["weights"].erase(b["weights"].size() - 1); })},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        Run(std::string("setstr data ") + save);
        Run(std::string("setstr ") + DayInProgress::kKey + " " + edit(record));
        Restart();
        ToCounter();
        EXPECT_EQ(Totals(), nlohmann::json({0, 0.0, 0})) << "the day starts over";
        EXPECT_TRUE(NoticeShown()) << State()["popups"].dump();
        EXPECT_EQ(Stored("data"), save) << "the save is untouched";
        EXPECT_EQ(Stored(DayInProgress::kKey), "") << "the untrusted record is gone";
        Run("quit");
    }
}

// The game scene takes the stored day up only once its opening banner has gone; a save made
// before that (here the gold medal bought in the menu book) carries the stored day along with
// the progress it changes, and the day goes on.
TEST_F(DayResumeTest, ASaveBeforeTheDayBeginsCarriesTheStoredDayAlong) {
    SaveData save;
    save.Init();
    save.money = 5000;
    save.cntDic.Set(1002, 50);  // the gold medal is for sale
    Run("setstr data " + SaveDataCodec::ToText(save));
    Run(std::string("setstr ") + DayInProgress::kKey);
    Restart();
    ToCounter();
    DayPlayed day;
    ServeEmpty(1, 2, &day);
    const nlohmann::json afterTwo = Totals();
    Run("quit");
    Restart();

    ASSERT_TRUE(WaitForStart());
    Run("tap Btn_Start");
    Run("step 0.1");
    Run("tap Btn_MenuBook");
    Run("step 0.1");
    Run("tap " + BookMedal::EntryPath(1002) + "/Btn_Gold");
    Run("step 0.1");
    Run("tap Canvas/Popup/Confirm_Gold/Frame/Btns/Btn_Confirm");
    Run("step 0.1");
    ASSERT_EQ(State()["save"]["cntDic"]["1002"], 100) << "the gold medal was bought";
    ASSERT_FALSE(Shown("Btn_OK")) << "before the day began";
    Run("tap Btn_BookClose");
    ASSERT_TRUE(StepUntilShown("Btn_OK", 20)) << "no customer came";

    EXPECT_EQ(Totals(), afterTwo) << "the served orders and the takings came back";
    EXPECT_FALSE(NoticeShown()) << State()["popups"].dump();
}

}  // namespace
