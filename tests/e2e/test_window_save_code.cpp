// In a real window the save's code goes onto the system's clipboard, where any other program
// (here the test's own, asking the X server) reads it, and it opens to the save being played.
#include <optional>
#include <string>
#include <vector>

#include "data/SaveCode.h"
#include "data/SaveDataCodec.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XClipboard.h"

namespace {

using WindowSaveCodeTest = WindowTest;

TEST_F(WindowSaveCodeTest, TheCopiedCodeIsOnTheSystemClipboard) {
    SaveData save;
    save.Init();
    save.day = 9;
    save.money = 4321;
    Launch(save);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ToLobby()) << "the day never started";
    // Escape opens the settings (the screen changes, then stands still once they are open);
    // their copy button stands 443 canvas units left of the middle and 248 below it.
    // The house ad's banner along the bottom edge changes its card by itself.
    constexpr int kAbove = kScreenHeight - 56;
    const std::vector<unsigned long> lobby = m_screen.Pixels(0, 0, kScreenWidth, kAbove);
    Xdo("xdotool windowfocus --sync $w key Escape");
    ASSERT_TRUE(WaitUntil([&] {
        return m_screen.Pixels(0, 0, kScreenWidth, kAbove) != lobby &&
               StandsStill(m_screen, 0, 0, kScreenWidth, kAbove);
    })) << "the settings never opened";
    ASSERT_FALSE(ReadXClipboard(m_display, 300).has_value()) << "nothing copied yet";
    Xdo("xdotool mousemove --window $w $((WIDTH / 2 - WIDTH * 443 / 1920)) "
        "$((HEIGHT / 2 + HEIGHT * 248 / 1080)) click 1");

    std::optional<std::string> code;
    WaitUntil([&] {
        code = ReadXClipboard(m_display, 1000);
        return code.has_value();
    });
    ASSERT_TRUE(code.has_value()) << "the game holds no clipboard";
    const SaveCode::Opened opened = SaveCode::Open(*code);
    ASSERT_EQ(opened.failure, SaveCode::Failure::None) << opened.detail;
    const SaveData copied = SaveDataCodec::FromBytes(opened.records);
    EXPECT_EQ(copied.day, 9);
    EXPECT_EQ(copied.money, 4321);
    EXPECT_EQ(copied.coffeeList, save.coffeeList);
}

}  // namespace
