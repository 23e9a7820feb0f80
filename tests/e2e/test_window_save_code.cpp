// In a real window the save's code goes onto the system's clipboard, where any other program
// (here the test's own, asking the X server) reads it, and it opens to the save being played.
#include <chrono>
#include <thread>

#include "data/SaveCode.h"
#include "data/SaveDataCodec.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XClipboard.h"

namespace {

using WindowSaveCodeTest = WindowTest;

TEST_F(WindowSaveCodeTest, TheCopiedCodeIsOnTheSystemClipboard) {
    using namespace std::chrono_literals;
    SaveData save;
    save.Init();
    save.day = 9;
    save.money = 4321;
    Launch(save);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1500ms);  // the catalog arrives
    Xdo("xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT / 2 + HEIGHT * 395 / 1080)) "
        "click 1");
    std::this_thread::sleep_for(2000ms);
    // Escape opens the settings; their copy button stands 443 canvas units left of the middle
    // and 248 below it.
    Xdo("xdotool windowfocus --sync $w key Escape");
    std::this_thread::sleep_for(800ms);
    ASSERT_FALSE(ReadXClipboard(m_display, 300).has_value()) << "nothing copied yet";
    Xdo("xdotool mousemove --window $w $((WIDTH / 2 - WIDTH * 443 / 1920)) "
        "$((HEIGHT / 2 + HEIGHT * 248 / 1080)) click 1");

    std::optional<std::string> code;
    for (int i = 0; i < 20 && !code; ++i) {
        std::this_thread::sleep_for(250ms);
        code = ReadXClipboard(m_display, 1000);
    }
    ASSERT_TRUE(code.has_value()) << "the game holds no clipboard";
    const SaveCode::Opened opened = SaveCode::Open(*code);
    ASSERT_EQ(opened.failure, SaveCode::Failure::None) << opened.detail;
    const SaveData copied = SaveDataCodec::FromBytes(opened.records);
    EXPECT_EQ(copied.day, 9);
    EXPECT_EQ(copied.money, 4321);
    EXPECT_EQ(copied.coffeeList, save.coffeeList);
}

}  // namespace
