// What the player is told, and in which language, played from the title as a player would.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/DriverFixture.h"

namespace {

using nlohmann::json;

class PlayerNoticeTest : public DriverTest {
protected:
    bool PopupsHold(const std::string& text) { return Holds(State()["popups"], text); }
    static bool Holds(const json& texts, const std::string& text) {
        for (const json& t : texts)
            if (t == text) return true;
        return false;
    }
};

TEST_F(PlayerNoticeTest, DamagedProgressIsToldOnceInThePlayersLanguage) {
    ASSERT_TRUE(WaitForStart());  // the first run stores a new player and its good copy
    Run("setstr data not a save");
    Restart();
    ASSERT_TRUE(WaitForStart());
    Run("step 0.1");
    EXPECT_TRUE(
        PopupsHold("Your saved progress could not be read.\n"
                   "The game goes on from the last good copy."))
        << State()["popups"].dump();

    Restart();
    ASSERT_TRUE(WaitForStart());
    Run("step 0.1");
    EXPECT_TRUE(State()["popups"].empty()) << "told once: " << State()["popups"].dump();
}

TEST_F(PlayerNoticeTest, ADamagedSettingsFileIsSetAsideAndTheGameStillStarts) {
    ASSERT_TRUE(WaitForStart());
    session.Stop();
    const std::string file = session.dir() + "/settings.db";
    const auto size = std::filesystem::file_size(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
    Launch();
    ASSERT_TRUE(WaitForStart()) << "the game starts on a new store";
    Run("step 0.1");
    EXPECT_TRUE(
        PopupsHold("The settings file was damaged and has been set aside.\n"
                   "Everything that could be read was kept."))
        << State()["popups"].dump();
    EXPECT_EQ(std::filesystem::file_size(session.dir() + "/settings.damaged.1.db"), size);
}

TEST_F(PlayerNoticeTest, TheSettingsAndThePlacesSpeakThePlayersLanguage) {
    Run("setstr lang Korean");
    Restart();
    ASSERT_TRUE(session.ToFirstOrder());
    Run("tap Btn_Setting");
    const json panel = Get("Pn_Setting")["texts"];
    for (const char* text : {"설정", "배경음악", "효과음"})
        EXPECT_TRUE(Holds(panel, text)) << text << " in " << panel.dump();
    Run("tap Btn_SettingClose");
    Run("tap Btn_OK");
    EXPECT_EQ(State()["placeTitle"], "얼음 & 과일");
    Run("tap Btn_Next");
    EXPECT_EQ(State()["placeTitle"], "시럽");
}

}  // namespace
