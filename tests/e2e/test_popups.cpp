// Popups end to end: a popup that waits to be closed stands over a backdrop of its own and takes
// every press until it is closed, whatever panel lies below it; and the day's end puts away
// whatever was opened on its way out, so nothing stands over the settlement or the next day.
#include <string>

#include "tests/e2e/ProgressFixture.h"
#include "ui/LangMngr.h"

namespace {

constexpr const char* kMenuList = "Canvas/Upgrade/List_1";
constexpr const char* kDecoList = "Canvas/Upgrade/List_3";

using PopupTest = ProgressTest;

TEST_F(PopupTest, TheStillNeededListInTheShopTakesEveryPressUntilClosed) {
    StartWith(NewSave(5000));
    PlayToSettlement();
    OpenShop("Toggle_Menu");
    TapInList(kMenuList, PathOf("item_3") + "/Btn_Buy");  // the hazelnut syrup is missing
    ASSERT_TRUE(PopupHas(LangMngr::Get(401))) << Popups();
    const int money = Money();
    const std::size_t popups = State()["popups"].size();

    // What a player tapped around the list: another tab, a buy button of the list below it, the
    // settlement's next button, a button of the HUD; and the list itself, dragged.
    for (const std::string& tap : {std::string("Toggle_Deco"), PathOf("item_3") + "/Btn_Buy",
                                   std::string("Btn_NextDay"), std::string("Btn_Setting")}) {
        Run("tap " + tap);
        Run("step 0.1");
        EXPECT_EQ(State()["popups"].size(), popups) << "after " << tap << ": " << Popups();
        EXPECT_TRUE(Shown(kMenuList)) << "after " << tap << " the shop left the drinks' tab";
        EXPECT_TRUE(Shown("Upgrade")) << "after " << tap;
        EXPECT_EQ(Money(), money) << "after " << tap;
        EXPECT_FALSE(Shown("Pn_Setting")) << "after " << tap;
    }
    const float before = Get(PathOf("item_3"))["position"]["y"].get<float>();
    const nlohmann::json list = Get(kMenuList);
    const std::string x = std::to_string(list["position"]["x"].get<float>());
    const float y = list["position"]["y"].get<float>();
    Run("down " + x + " " + std::to_string(y - 1.5f));
    for (int i = 1; i <= 10; ++i) {
        Run("move " + x + " " + std::to_string(y - 1.5f + 0.3f * static_cast<float>(i)));
        Run("step 0.02");
    }
    Run("up");
    Run("step 0.5");
    EXPECT_FLOAT_EQ(Get(PathOf("item_3"))["position"]["y"].get<float>(), before)
        << "the list under the popup was dragged";

    // Closed, the shop takes presses again, and the day goes on as usual.
    Run("tap Btn_Close");
    Run("step 0.1");
    EXPECT_FALSE(PopupHas(LangMngr::Get(401))) << Popups();
    EXPECT_TRUE(Shown("Upgrade")) << "closing the list leaves the shop open";
    Run("tap Toggle_Deco");
    Run("step 0.1");
    EXPECT_TRUE(Shown(kDecoList)) << "the tabs answer again";
    Run("tap Btn_NextDay");
    ASSERT_TRUE(StepUntilShown("Btn_OK", 30));
    EXPECT_EQ(State()["popups"].size(), 0u) << Popups();
}

// Between the last customer's leaving and the fade there is a second in which the HUD still
// answers; what a player opens then must not outlive the day.
TEST_F(PopupTest, TheDaysEndPutsAwayWhatWasOpenedOnItsWayOut) {
    struct Case {
        const char* button;
        const char* opens;
    };
    for (const Case& c : {Case{"Btn_Ad", "Confirm_Ad"}, Case{"Btn_MenuBook", "MenuBook"}}) {
        StartWith(NewSave(0));
        for (int order = 0; order < 4; ++order) {
            ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
            Run("tap Btn_OK");
            for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
            Run("tap Btn_Serve");
        }
        // The day's end puts the book away: from then until the fade the HUD still answers.
        Run("tap Btn_MenuBook");
        for (int i = 0; i < 200 && Shown("MenuBook"); ++i) Run("step 0.05");
        ASSERT_FALSE(Shown("MenuBook")) << "the day never ended";
        ASSERT_FALSE(Shown("o_Fade"));
        Run(std::string("tap ") + c.button);
        ASSERT_TRUE(Shown(c.opens)) << c.button;
        ASSERT_TRUE(StepUntilShown("o_Fade", 5)) << c.button;
        ASSERT_TRUE(Shown("o_Fade")) << c.button;
        ASSERT_TRUE(StepUntilShown("Btn_NextDay", 30)) << c.button;
        EXPECT_FALSE(Shown(c.opens)) << c.opens << " stands over the settlement";
        EXPECT_EQ(State()["popups"].size(), 0u) << c.button << ": " << Popups();
        EXPECT_TRUE(Shown("o_Back")) << c.button;

        // Through the shop into the next day: the lobby is clear and answers.
        Run("tap Btn_NextDay");
        Run("step 0.1");
        Run("tap Btn_NextDay");
        ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << c.button;
        EXPECT_FALSE(Shown(c.opens)) << c.button;
        EXPECT_FALSE(Shown("o_Back")) << c.button;
        Run("tap Btn_OK");
        Run("step 0.2");
        EXPECT_EQ(State()["curIdx"], 0) << c.button;
        EXPECT_TRUE(Shown("Btn_Next")) << c.button << ": the order was not taken";
    }
}

}  // namespace
