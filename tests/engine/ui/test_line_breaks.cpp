// Where lines may end, by the Unicode line-breaking rules with each language's tailoring: a table
// of texts and the pieces they break into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LineBreaks.h"
#include "engine/ui/TextMarkup.h"

namespace {

// The text (its markup read as a label reads it) cut at every place a line may end; a coloured
// run is kept whole.
std::vector<std::string> Pieces(const std::string& markup, TextLanguage language) {
    std::string text;
    std::vector<TextSpan> whole;
    for (const TextMarkup::Run& run : TextMarkup::Parse(markup)) {
        // Start and end are byte offsets into the text without its tags. They are taken before the
        // run is appended, while text.size() is still the run's start: "Take order" after "Tap "
        // becomes the span 4 to 14.
        if (run.hasColor) whole.push_back({text.size(), text.size() + run.text.size()});
        text += run.text;
    }
    std::vector<std::string> out;
    std::size_t from = 0;
    // Each break holds the offset just past a piece. The end of the text must be among them, or
    // the last piece would be lost. For "ice-cold tea" the breaks 4, 9 and 12 give "ice-", "cold "
    // and "tea".
    for (const LineBreak& brk : LineBreaks::Find(text, language, whole)) {
        out.push_back(text.substr(from, brk.at - from));
        from = brk.at;
    }
    return out;
}

// Joined together, the pieces give back the whole text without its tags. Spaces and line feeds
// therefore stay at the end of the piece before the break and have to be written out in the
// expected lists.
TEST(LineBreaks, EachLanguageBreaksWhereItsRulesAllow) {
    struct Case {
        const char* name;
        TextLanguage language;
        std::string text;
        std::vector<std::string> pieces;
    };
    // A highlighted term may hold a space and still count as one piece, and what follows without a
    // break joins it: "Take order" and the full stop after it come out as "Take order.".
    const std::vector<Case> cases = {
        {"English breaks after spaces, keeping the punctuation",
         TextLanguage::English,
         "A cozy café, one day.",
         {"A ", "cozy ", "café, ", "one ", "day."}},
        {"English keeps a hyphenated word's break after the hyphen",
         TextLanguage::English,
         "ice-cold tea",
         {"ice-", "cold ", "tea"}},
        {"Korean breaks between words, never inside one",
         TextLanguage::Korean,
         "하루하루 채워 가는 나만의 작은 카페",
         {"하루하루 ", "채워 ", "가는 ", "나만의 ", "작은 ", "카페"}},
        {"Korean keeps the closing punctuation on its word",
         TextLanguage::Korean,
         "아직 시럽이 없어요. 상점에서 구매해 보세요!",
         {"아직 ", "시럽이 ", "없어요. ", "상점에서 ", "구매해 ", "보세요!"}},
        {"Korean breaks at spaces only, not at a middle dot or a comma",
         TextLanguage::Korean,
         "얼음·과일, 시럽",
         {"얼음·과일, ", "시럽"}},
        {"Korean keeps a highlighted term of two words whole",
         TextLanguage::Korean,
         "손님이 와요. <color='#5c9c84'>주문 받기</color>를 누르세요.",
         {"손님이 ", "와요. ", "주문 받기를 ", "누르세요."}},
        {"English keeps a highlighted term of two words whole",
         TextLanguage::English,
         "Tap <color='#5c9c84'>Take order</color>.",
         {"Tap ", "Take order."}},
        {"Japanese breaks between phrases, keeping ください whole",
         TextLanguage::Japanese,
         "まだシロップがありません！ショップで買ってください。",
         {"まだシロップが", "ありません！", "ショップで", "買って", "ください。"}},
        {"Japanese order bubble: the drink and its particle, then the request",
         TextLanguage::Japanese,
         "アイスカフェラテをください！",
         {"アイスカフェラテを", "ください！"}},
        {"Japanese keeps a verb with its okurigana and a compound with its parts",
         TextLanguage::Japanese,
         "最後の作業台で<color='#5c9c84'>提供する</color>！完璧ならSランクです。",
         {"最後の", "作業台で", "提供する！", "完璧なら", "Sランクです。"}},
        {"Japanese keeps a highlighted term and its particle together",
         TextLanguage::Japanese,
         "お客さんが注文します。<color='#5c9c84'>注文を受ける</color>をタップ！",
         {"お客さんが", "注文します。", "注文を受けるを", "タップ！"}},
        {"Japanese reads the も ending a kana word as part of it, and the particle after another",
         TextLanguage::Japanese,
         "さつまいもパウダーはとってもおいしい",
         {"さつまいもパウダーは", "とっても", "おいしい"}},
        {"Japanese never starts a phrase inside もらいます or with an okurigana",
         TextLanguage::Japanese,
         "1,000コインもらいますか？もう一度お試しください。",
         {"1,000コインもらいますか？", "もう一度お試しください。"}},
        {"Japanese keeps a quotation with its closing marks",
         TextLanguage::Japanese,
         "「いい！」と言った。",
         {"「いい！」", "と", "言った。"}},
        {"a line feed must break",
         TextLanguage::Korean,
         "한 줄\n두 줄",
         {"한 ", "줄\n", "두 ", "줄"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pieces(c.text, c.language), c.pieces);
    }
}

TEST(LineBreaks, OnlyLineFeedsAreMandatory) {
    struct Case {
        TextLanguage language;
        std::string text;
        std::vector<std::size_t> mandatory;  // where a line must end
    };
    // Offsets count UTF-8 bytes and point just past the line feed. Hangul and kana take 3 bytes
    // each, so the Korean case is 3 + 1 + 3 plus two for the carriage return and line feed, 9 in
    // all. The Japanese one is 12 characters of 3 bytes plus the feed, 37. The end of a text is a
    // break but not a mandatory one, so the last list is empty.
    const std::vector<Case> cases = {
        {TextLanguage::English, "ab cd\nef", {6}},
        {TextLanguage::Korean, "한 줄\r\n두 줄", {9}},
        // The phrase rules call every break they find a hard one: only the line feed is.
        {TextLanguage::Japanese, "エスプレッソをください！\n", {37}},
        {TextLanguage::Japanese, "まだシロップがありません！", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::size_t> mandatory;
        for (const LineBreak& b : LineBreaks::Find(c.text, c.language))
            if (b.mandatory) mandatory.push_back(b.at);
        EXPECT_EQ(mandatory, c.mandatory);
    }
}

TEST(LineBreaks, NoLineStartsWithClosingMarksOrSmallKana) {
    // Cut anywhere the rules allow: no piece but the first may start with one of these.
    const std::string noStart[] = {"！", "。", "、", "」", "ッ", "ョ", "ー", "ぁ"};
    const std::vector<std::string> texts = {
        "まだシロップがありませんっ！ショップで買ってください。",
        "チョコレートとキャラメル、ミルクティー。",
        "いい！すごい！",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Emergency cuts fall between characters, where a word is too long for its line, but they
        // must keep these marks off the start of a line just as the normal breaks do.
        for (const bool emergency : {false, true}) {
            std::vector<std::size_t> cuts;
            if (emergency) {
                cuts = LineBreaks::Emergency(text);
            } else {
                for (const LineBreak& b : LineBreaks::Find(text, TextLanguage::Japanese))
                    cuts.push_back(b.at);
            }
            // Needed before back() below, which is undefined on an empty vector.
            ASSERT_FALSE(cuts.empty());
            EXPECT_EQ(cuts.back(), text.size());
            for (std::size_t at : cuts)
                for (const std::string& mark : noStart)
                    EXPECT_NE(text.compare(at, mark.size(), mark), 0)
                        << (emergency ? "emergency " : "") << "line starts with " << mark << " at "
                        << at;
        }
    }
}

TEST(LineBreaks, EmergencyCutsALongWordBetweenCharacters) {
    // The cuts are byte offsets after each character and include the end: one byte apart for ASCII
    // letters, three for Hangul syllables. An empty text has no character to cut after and gives
    // no offsets.
    EXPECT_EQ(LineBreaks::Emergency("abc"), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(LineBreaks::Emergency("시럽이"), (std::vector<std::size_t>{3, 6, 9}));
    EXPECT_TRUE(LineBreaks::Emergency("").empty());
}

TEST(LineBreaks, MalformedTextBreaksOnlyAtItsEnd) {
    // A stray continuation byte, a truncated sequence and an overlong form.
    const std::string text = "ab\x80 cd\xE3\x81 ef\xC0\xAF";
    for (TextLanguage language :
         {TextLanguage::English, TextLanguage::Korean, TextLanguage::Japanese}) {
        const std::vector<LineBreak> breaks = LineBreaks::Find(text, language);
        ASSERT_FALSE(breaks.empty());
        // What is pinned down for such bytes is that breaks exist, that the last one is the end of
        // the text and that none lies past it. A caller cutting with these offsets then stays in
        // range and loses nothing.
        EXPECT_EQ(breaks.back().at, text.size());
        for (const LineBreak& b : breaks) EXPECT_LE(b.at, text.size());
    }
    // An empty text has no break, not even one at offset 0.
    EXPECT_TRUE(LineBreaks::Find("", TextLanguage::English).empty());
}

}  // namespace
