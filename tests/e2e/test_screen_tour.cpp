// Every screen a player meets in the first day, in Korean, English and Japanese, written as
// pictures into the tests' output folder (shots/<language>/ beside the build) for a person to
// look at: the title, the tutorial, the order, the five places with the order ticket, a drink
// made and served, the settlement, the shop's four tabs, the menu book, the settings and the
// reward offer. Each screen must be drawn, and a step of the tour must change the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/DrinkFixture.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ScreenTourTest : public DrinkTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DrinkTest::SetUp();
        m_dir = std::filesystem::path(DAYBREW_TEST_BINARY_DIR) / "shots" / GetParam();
        std::filesystem::create_directories(m_dir);
        Run(std::string("setstr lang ") + GetParam());
        Restart();
    }
    // Writes the screen as NN_name.png; it must differ from the screen before it.
    void Shot(const std::string& name) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d_", ++m_count);
        const std::filesystem::path file = m_dir / (number + name + ".png");
        ASSERT_EQ(Run("screenshot " + file.string())["ok"], true) << name;
        const std::string bytes = ReadBytes(file);
        EXPECT_GT(bytes.size(), 10000u) << name << " is drawn";
        EXPECT_NE(bytes, m_last) << name << " shows something the screen before did not";
        m_last = bytes;
    }
    void Open(const std::string& button, const std::string& shown, const std::string& name) {
        Run("tap " + button);
        Run("step 0.6");
        ASSERT_TRUE(Shown(shown)) << name;
        Shot(name);
    }

    std::filesystem::path m_dir;
    int m_count = 0;
    std::string m_last;
};

TEST_P(ScreenTourTest, EveryScreenOfTheFirstDay) {
    ASSERT_TRUE(WaitForStart());
    Run("step 1.3");
    Shot("title");
    Run("tap Btn_Start");
    Run("step 1");
    if (Shown("Btn_TutoClose")) {
        Shot("tutorial");
        Run("tap Btn_TutoClose");
    }
    ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
    Run("step 1");
    Shot("order");
    Run("tap Btn_OK");
    Run("step 1");
    const char* places[] = {"place_ice_and_fruits", "place_syrups", "place_powders",
                            "place_coffee_machine", "place_toppings"};
    for (int place = 0; place < 5; ++place) {
        if (place > 0) {
            Run("tap Btn_Next");
            Run("step 0.8");
        }
        Shot(places[place]);
    }
    for (int place = 4; place > 0; --place) {
        Run("tap Btn_Prev");
        Run("step 0.8");
    }
    MakeAndServe(OrderedUnits());
    Run("step 1");
    Shot("served");
    for (int n = 2; n <= 4; ++n) {
        ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
        Run("tap Btn_OK");
        MakeAndServe(OrderedUnits());
    }
    ASSERT_TRUE(StepUntilShown("Btn_NextDay", 20));
    Run("step 3");
    Shot("settlement");
    Run("tap Btn_NextDay");
    Run("step 0.6");
    ASSERT_TRUE(Shown("Upgrade"));
    const std::pair<const char*, const char*> tabs[] = {{"Toggle", "shop_ingredients"},
                                                        {"Toggle_Menu", "shop_drinks"},
                                                        {"Toggle_Tool", "shop_tools"},
                                                        {"Toggle_Deco", "shop_decorations"}};
    for (const auto& [tab, name] : tabs) {
        Run(std::string("tap ") + tab);
        Run("step 0.6");
        Shot(name);
    }
}

TEST_P(ScreenTourTest, TheBookTheSettingsAndTheRewardOffer) {
    // Numbered after the day's screens.
    m_count = 20;
    ASSERT_TRUE(session.ToFirstOrder());
    if (Shown("Btn_TutoClose")) Run("tap Btn_TutoClose");
    Run("step 0.5");
    ASSERT_NO_FATAL_FAILURE(Open("Btn_MenuBook", "MenuBook", "menu_book"));
    Run("tap Btn_BookClose");
    ASSERT_NO_FATAL_FAILURE(Open("Btn_Setting", "Pn_Setting", "settings"));
    Run("tap Btn_SettingClose");
    ASSERT_NO_FATAL_FAILURE(Open("Btn_Ad", "Confirm_Ad", "reward_offer"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTourTest,
                         ::testing::Values("Korean", "English", "Japanese"));

}  // namespace
