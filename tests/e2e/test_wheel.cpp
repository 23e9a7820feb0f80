// The mouse wheel end to end: turned over any list of the game (the shop's four tabs, the menu
// book's pages), over an entry or between entries, it scrolls that list by steps within its ends;
// a list that fits, or one under a popup, stays where it is.
#include <string>

#include "tests/e2e/ProgressFixture.h"
#include "ui/LangMngr.h"

namespace {

class WheelTest : public ProgressTest {
protected:
    float Y(const std::string& path) { return Get(path)["position"]["y"].get<float>(); }
    // Turns the wheel `notches` over `where`.
    void Turn(const std::string& where, int notches) {
        Run("wheel " + where + " " + std::to_string(notches));
        Run("step 0.05");
    }
};

// One notch moves a list's content this far (world units): 120 canvas units.
constexpr float kNotch = 120.f / 108.f;

TEST_F(WheelTest, EveryListOfTheShopScrollsUnderTheWheelWithinItsEnds) {
    struct Case {
        const char* tab;
        const char* list;
        const char* entry;  // its first entry
        bool fits;          // everything shows at once: nothing to scroll
    };
    StartWith(NewSave(0));
    PlayToSettlement();
    OpenShop();
    for (const Case& c : {Case{"Toggle", "Canvas/Upgrade/List_0", "Ingr_3", false},
                          Case{"Toggle_Menu", "Canvas/Upgrade/List_1", "item_0", false},
                          Case{"Toggle_Tool", "Canvas/Upgrade/List_2", "Tool_100", true},
                          Case{"Toggle_Deco", "Canvas/Upgrade/List_3", "Deco_200", false}}) {
        SCOPED_TRACE(c.tab);
        Run(std::string("tap ") + c.tab);
        Run("step 0.1");
        const std::string first = PathOf(c.entry);
        const float top = Y(first);

        // Towards the player, over an entry's buy button and over the list between entries.
        Turn(first + "/Btn_Buy", -1);
        EXPECT_NEAR(Y(first), top + (c.fits ? 0 : kNotch), 1e-3f);
        Turn(c.list, -1);
        EXPECT_NEAR(Y(first), top + (c.fits ? 0 : 2 * kNotch), 1e-3f);
        EXPECT_EQ(State()["popups"].size(), 0u) << "the buy button was not pressed";

        // Far on, it stops at the list's end; back away, at its top.
        Turn(c.list, -40);
        const float bottom = Y(first);
        Turn(c.list, -1);
        EXPECT_FLOAT_EQ(Y(first), bottom);
        Turn(c.list, 60);
        EXPECT_NEAR(Y(first), top, 1e-3f);
    }
}

TEST_F(WheelTest, TheMenuBookScrollsUnderTheWheelAndNotBesideIt) {
    StartWith(NewSave(0));
    Run("tap Btn_MenuBook");
    Run("step 0.1");
    ASSERT_TRUE(Shown("MenuBook"));
    const std::string list = "Canvas/MenuBook/List_0";
    const std::string entry = list + "/Content/Panel_0/1000";
    const float top = Y(entry);
    Turn(list, -2);
    EXPECT_NEAR(Y(entry), top + 2 * kNotch, 1e-3f);

    // Beside the book, over its backdrop, the wheel moves nothing.
    Turn("8.5 0", -2);
    EXPECT_NEAR(Y(entry), top + 2 * kNotch, 1e-3f);
    Turn(list, 2);
    EXPECT_NEAR(Y(entry), top, 1e-3f);
}

TEST_F(WheelTest, AListUnderTheStillNeededPopupStaysPut) {
    StartWith(NewSave(5000));
    PlayToSettlement();
    OpenShop("Toggle_Menu");
    const std::string list = "Canvas/Upgrade/List_1";
    TapInList(list, PathOf("item_3") + "/Btn_Buy");
    ASSERT_TRUE(PopupHas(LangMngr::Get(401))) << Popups();
    const float before = Y(PathOf("item_3"));
    Turn(list, -3);
    EXPECT_FLOAT_EQ(Y(PathOf("item_3")), before);
    Run("tap Btn_Close");
    Run("step 0.1");
    Turn(list, -1);
    EXPECT_NEAR(Y(PathOf("item_3")), before + kNotch, 1e-3f);
}

TEST_F(WheelTest, TheWheelCommandRefusesWhatItCannotTurn) {
    for (const char* line : {"wheel", "wheel 3", "wheel Btn_Start", "wheel Btn_Start many",
                             "wheel Btn_Start 1e9", "wheel No_Such_Thing 1", "wheel 0 0 nan"}) {
        const nlohmann::json answer = session.Execute(line);
        EXPECT_EQ(answer["ok"], false) << line << " -> " << answer.dump();
        EXPECT_FALSE(answer.value("error", "").empty()) << line;
    }
    EXPECT_EQ(session.Execute("wheel 0 0 -1.5")["ok"], true) << "a world point and a half notch";
}

}  // namespace
