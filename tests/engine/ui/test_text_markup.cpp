// Colour markup in label texts: parsing into runs, counting what a reader sees, and revealing a
// prefix for typing effects without ever cutting a tag or a character apart.
#include <gtest/gtest.h>

#include "engine/ui/TextMarkup.h"

namespace {

TEST(TextMarkup, ParsesRunsWithColourAndBold) {
    // Every change of style starts a new run, and a nested tag adds to the outer one: the "g" is
    // both bold and green. The two closers after it leave no empty run behind, which keeps the
    // total at 6.
    const auto runs = TextMarkup::Parse(
        "Hot <color='#ff0000'>red</color> and <b>bold <color=#00ff00>g</color></b>!");
    // Stops the test on a wrong count, since the lines below index up to runs[5].
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Hot ");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_EQ(runs[1].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(runs[2].text, " and ");
    EXPECT_EQ(runs[3].text, "bold ");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[4].text, "g");
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(runs[4].color, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(runs[5].text, "!");
    EXPECT_FALSE(runs[5].bold);
}

TEST(TextMarkup, LeavesWhatIsNotATagAsText) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // An opener that is not recognised stays as visible text, but its closer is dropped all the
    // same, as the second case shows. Six and eight hex digits make a colour, five do not.
    const Case cases[] = {
        {"1 < 2", "1 < 2"},
        {"<color=red>x</color>", "<color=red>x"},  // only hex colours are tags
        {"<color='#12345'>x", "<color='#12345'>x"},
        {"<color='#ff0000>x", "<color='#ff0000>x"},  // unbalanced quote
        {"a</color>b", "ab"},                        // stray closer is dropped
        {"<color=\"#0000ff\">blue</color>", "blue"},
        {"<color=#11223344>half</color>", "half"},
        {"<i>kept</i>", "<i>kept</i>"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextMarkup::Strip(c.markup), c.plain) << c.markup;
}

TEST(TextMarkup, CountsCodePointsOutsideTags) {
    struct Case {
        const char* markup;
        int visible;
    };
    // Counts characters, not bytes, and spaces are included: the Korean drink name is 3 + 1 + 5 =
    // 9 although it takes 25 bytes. The emoji is four bytes and counts once.
    const Case cases[] = {
        {"", 0},
        {"Latte", 5},
        {"아이스 아메리카노", 9},
        {"<color='#ff0000'>카페</color>라떼", 4},
        {"抹茶ラテ", 4},
        {"<b>ホット</b>の<color=#00ff00>コーヒー</color>", 8},
        {"😀!", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMarkup::VisibleCount(c.markup), c.visible) << c.markup;
}

TEST(TextMarkup, RevealNeverSplitsATagOrACharacter) {
    struct Case {
        const char* markup;
        int visible;
        const char* expected;
    };
    // Tags still open at the cut are closed, and one whose first character is not reached yet is
    // left out: 3 characters of "Hi red!" give "Hi " with no empty colour pair, 4 open the pair
    // around "r". A count beyond the end gives the whole text.
    const Case cases[] = {
        {"Hello", 0, ""},
        {"Hello", 3, "Hel"},
        {"Hello", 99, "Hello"},
        {"Hi <color='#ff0000'>red</color>!", 3, "Hi "},
        {"Hi <color='#ff0000'>red</color>!", 4, "Hi <color='#ff0000'>r</color>"},
        {"Hi <color='#ff0000'>red</color>!", 6, "Hi <color='#ff0000'>red</color>"},
        {"Hi <color='#ff0000'>red</color>!", 7, "Hi <color='#ff0000'>red</color>!"},
        {"<color=#00ff00>카페라떼</color>", 2, "<color=#00ff00>카페</color>"},
        {"<b>ホット<color=#0000ff>コーヒー</color></b>", 5,
         "<b>ホット<color=#0000ff>コー</color></b>"},
        {"<b>ホット<color=#0000ff>コーヒー</color></b>", 3, "<b>ホット</b>"},
        {"a</color>b", 2, "ab"},
        {"<color=#ff0000>open", 2, "<color=#ff0000>op</color>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMarkup::Reveal(c.markup, c.visible), c.expected)
            << c.markup << " @" << c.visible;
}

TEST(TextMarkup, EveryRevealStepIsWellFormed) {
    // Each prefix shows exactly n characters, and its tags balance.
    const std::string markup = "주문: <color='#c0392b'>딸기 <b>스무디</b></color> 하나요";
    const int total = TextMarkup::VisibleCount(markup);
    // Includes both ends, from nothing shown to the full text, which is 14 characters here.
    for (int n = 0; n <= total; ++n) {
        const std::string prefix = TextMarkup::Reveal(markup, n);
        EXPECT_EQ(TextMarkup::VisibleCount(prefix), n);
        // Counts how often a tag occurs in the prefix. The opener is searched with its equals
        // sign, so a closer is not counted as one.
        const auto count = [&](const std::string& needle) {
            int k = 0;
            for (auto pos = prefix.find(needle); pos != std::string::npos;
                 pos = prefix.find(needle, pos + 1))
                ++k;
            return k;
        };
        EXPECT_EQ(count("<color="), count("</color>")) << prefix;
        EXPECT_EQ(count("<b>"), count("</b>")) << prefix;
        // The shown text must be the exact beginning of the full text, byte for byte, so a changed
        // or skipped character fails even when the count is right.
        EXPECT_EQ(TextMarkup::Strip(prefix),
                  TextMarkup::Strip(markup).substr(0, TextMarkup::Strip(prefix).size()));
    }
}

}  // namespace
