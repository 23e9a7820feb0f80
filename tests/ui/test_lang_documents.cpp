// The three language documents as the game reads them: each parses, they hold the same keys,
// and together they cover every key the code, the catalog and the scenes' labels ask for.
// The label keys are collected from the scenes themselves, built as the game builds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "data/Catalog.h"
#include "data/DataReader.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "formats/JsonMap.h"
#include "platform/Resources.h"
#include "stations/CmBtnController.h"
#include "stations/DispenserController.h"
#include "tests/support/TempDir.h"
#include "ui/CText.h"
#include "ui/LangMngr.h"

namespace {

const char* const kCodes[] = {"kr", "en", "jp"};

std::map<std::int32_t, std::string> Table(const std::string& code) {
    const auto text = Resources::ReadText("Lang/" + code + ".json");
    EXPECT_TRUE(text) << code << " is missing";
    if (!text) return {};
    LangMngr::LangContainer doc;
    LangMngr::Parse(*text, doc);
    std::map<std::int32_t, std::string> table;
    for (const auto& entry : doc.langList) {
        EXPECT_TRUE(table.emplace(entry.key, entry.str).second)
            << code << " repeats key " << entry.key;
        EXPECT_FALSE(entry.str.empty()) << code << " has no text for key " << entry.key;
    }
    return table;
}

std::set<std::int32_t> FixedKeys() {
    std::set<std::int32_t> keys;
    for (int k = 306; k <= 316; ++k) keys.insert(k);
    keys.insert({318, 319});
    for (int k = 320; k <= 337; ++k) keys.insert(k);
    for (int k = 401; k <= 419; ++k) keys.insert(k);
    keys.insert({424, 425, 427, 428, 429, 430});
    keys.insert({DispenserController::kNothingUnderSpoutKey, CmBtnController::kShotCupFullKey,
                 CmBtnController::kPitcherAwayKey, CmBtnController::kPitcherEmptyKey});
    return keys;
}

std::set<std::int32_t> CatalogKeys() {
    const CatalogResult catalog = Catalog::Parse(Resources::ReadText("data.json").value_or(""));
    EXPECT_TRUE(catalog) << catalog.error;
    std::set<std::int32_t> keys;
    if (!catalog) return keys;
    for (const auto& coffee : catalog.catalog->menu.coffeeList) keys.insert(coffee.key);
    for (const auto& ingr : catalog.catalog->ingredients.ingrList) keys.insert(ingr.key);
    return keys;
}

// Builds every registered scene headless and gathers the keys of its CText labels, hidden
// panels included.
std::map<std::string, std::set<std::int32_t>> SceneLabelKeys() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const TempDir dir("daybrew-lang");
    std::map<std::string, std::set<std::int32_t>> keys;
    {
        Options options;
        options.headless = true;
        options.dataDir = dir.path();
        App app(options);
        std::string error;
        EXPECT_TRUE(app.Init(&error)) << error;
        World& world = app.world();
        for (int i = 0; i < world.SceneCount(); ++i) {
            world.LoadScene(i);
            app.Frame(App::kFixedStep);
            auto& sceneKeys = keys[world.SceneName()];
            world.ForEachObject([&sceneKeys](GameObject& go) {
                for (const auto& c : go.components())
                    if (const auto* label = dynamic_cast<const CText*>(c.get());
                        label && label->Alive())
                        sceneKeys.insert(label->key);
            });
        }
    }
    DataReader::Forget();
    return keys;
}

TEST(LangDocuments, HoldTheSameKeys) {
    const auto kr = Table("kr"), en = Table("en"), jp = Table("jp");
    ASSERT_FALSE(en.empty());
    for (const auto& [name, other] : {std::pair{"kr", &kr}, std::pair{"jp", &jp}}) {
        for (const auto& [key, text] : en)
            EXPECT_TRUE(other->count(key))
                << name << " lacks key " << key << " (\"" << text << "\")";
        for (const auto& [key, text] : *other)
            EXPECT_TRUE(en.count(key)) << name << " has key " << key << " that en lacks";
    }
}

TEST(LangDocuments, CoverEveryKeyTheGameAsksFor) {
    std::map<std::string, std::set<std::int32_t>> wanted;
    wanted["fixed"] = FixedKeys();
    wanted["catalog"] = CatalogKeys();
    ASSERT_FALSE(wanted["catalog"].empty());
    const auto scenes = SceneLabelKeys();
    ASSERT_TRUE(scenes.count("Title"));
    EXPECT_FALSE(scenes.at("Title").empty()) << "the title's labels were not found";
    for (const auto& [scene, keys] : scenes) wanted["scene " + scene] = keys;

    for (const char* code : kCodes) {
        const auto table = Table(code);
        for (const auto& [source, keys] : wanted)
            for (std::int32_t key : keys)
                EXPECT_TRUE(table.count(key)) << code << " lacks " << source << " key " << key;
    }
}

TEST(LangDocuments, StationAlertsKeepTheirKoreanWordingAndAreTranslated) {
    const std::map<std::int32_t, std::string> korean = {
        {DispenserController::kNothingUnderSpoutKey, "컵 또는 스팀 피쳐를 드래그하여 놓아주세요."},
        {CmBtnController::kShotCupFullKey, "컵이 가득 찼습니다."},
        {CmBtnController::kPitcherAwayKey, "스팀 피쳐를 스팀 노즐 아래에 놓아주세요."},
        {CmBtnController::kPitcherEmptyKey, "스팀 피쳐에 음료를 담아주세요."},
    };
    const auto kr = Table("kr"), en = Table("en"), jp = Table("jp");
    for (const auto& [key, text] : korean) {
        ASSERT_TRUE(kr.count(key) && en.count(key) && jp.count(key)) << key;
        EXPECT_EQ(kr.at(key), text);
        EXPECT_NE(en.at(key), text) << "English reads English";
        EXPECT_NE(jp.at(key), text) << "Japanese reads Japanese";
    }
}

TEST(LangDocuments, OrderSentencesReadAsOneLine) {
    // The order is typed as name + 319 and extras + 425: the joins carry their own spacing.
    const auto en = Table("en");
    ASSERT_TRUE(en.count(319) && en.count(425));
    EXPECT_EQ(en.at(1002) + en.at(319), "Americano, please!");
    EXPECT_EQ(en.at(318) + " " + en.at(1002), "Iced Americano");
    EXPECT_EQ(en.at(515) + ", " + en.at(535) + en.at(425),
              "Sugar Syrup, Whipped Cream too, please!");
    for (const char* code : kCodes) {
        const auto table = Table(code);
        for (std::int32_t key : {318, 319, 425})
            EXPECT_EQ(table.at(key).find('\n'), std::string::npos) << code << " key " << key;
    }
}

// --- the reader itself ---

// The last character of a UTF-8 text, as its code point (0 for an empty text).
char32_t LastCodePoint(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return 0;
    --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < text.size(); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}

// The sentences of a Korean text, each without its closing marks: a sentence ends at a line
// break, or at a full stop, an exclamation or a question mark followed by a space or by the
// end ("Lv.1" runs on). A piece counts as a sentence when it closed with one of those marks or
// ends on a predicate's last syllable (요, or the formal 다 and 까); the rest are labels.
std::vector<std::string> KoreanSentences(const std::string& text) {
    auto closing = [](char c) { return c == '.' || c == '!' || c == '?'; };
    std::vector<std::string> sentences;
    std::string piece;
    bool closed = false;
    auto finish = [&] {
        // Trailing marks of speech: spaces, an ellipsis, a tilde.
        for (;;) {
            if (!piece.empty() &&
                (piece.back() == ' ' || piece.back() == '~' || closing(piece.back())))
                piece.pop_back();
            else if (piece.size() >= 3 && piece.compare(piece.size() - 3, 3, "…") == 0)
                piece.erase(piece.size() - 3);
            else
                break;
        }
        const char32_t last = LastCodePoint(piece);
        if (closed || last == U'요' || last == U'다' || last == U'까') sentences.push_back(piece);
        piece.clear();
        closed = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            finish();
            continue;
        }
        piece += c;
        if (closing(c) && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n')) {
            closed = true;
            if (i + 1 < text.size() && text[i + 1] == ' ') ++i;
            finish();
        }
    }
    if (!piece.empty()) finish();
    return sentences;
}

TEST(KoreanSentences, SplitsAtClosingMarksAndKeepsLabelsOut) {
    using V = std::vector<std::string>;
    EXPECT_EQ(KoreanSentences("있어요. 기다려 주세요!"), (V{"있어요", "기다려 주세요"}));
    EXPECT_EQ(KoreanSentences("보고\n받을까요?"), (V{"받을까요"}));
    EXPECT_EQ(KoreanSentences("Lv.1 물만 가능 · 다음: 우유"), V{});
    EXPECT_EQ(KoreanSentences("그냥 마실게요…"), (V{"그냥 마실게요"}));
    EXPECT_EQ(KoreanSentences("기본 메뉴를 사용합니다"), (V{"기본 메뉴를 사용합니다"}));
    EXPECT_EQ(KoreanSentences("시간 초과!"), (V{"시간 초과"}));
    EXPECT_EQ(KoreanSentences("음료"), V{});
}

// The Korean document speaks in one style, the polite 해요 form: every sentence ends in 요.
// Buttons and labels that are nouns are no sentences and stay as they are.
TEST(LangDocuments, KoreanSentencesEndInThePoliteStyle) {
    // Sentences allowed another ending, by key, with why.
    const std::map<std::int32_t, const char*> exceptions = {
        {CmBtnController::kShotCupFullKey, "the station alert's fixed wording"},
        {428, "\"광고 시청 완료!\" heads the line: an exclamation without a verb"},
        {616, "a banner call that ends on the coins it offers"},
        {661, "a medal's name as an exclamation"},
        {662, "a medal's name as an exclamation"},
        {664, "a medal's name as an exclamation"},
        {666, "a headline without a verb"},
        {670, "the countdown's cry, a noun"},
    };
    const auto kr = Table("kr");
    for (const auto& [key, text] : kr) {
        if (exceptions.count(key)) continue;
        for (const std::string& sentence : KoreanSentences(text))
            EXPECT_EQ(LastCodePoint(sentence), U'요')
                << "key " << key << ": \"" << sentence << "\" does not end in the 요 style";
    }
    // Each exception is still in the document, so none outlives its text.
    for (const auto& [key, why] : exceptions) EXPECT_TRUE(kr.count(key)) << key << ": " << why;
}

TEST(LangMngrParse, ReadsEntriesInDocumentOrderAndIgnoresOtherMembers) {
    LangMngr::LangContainer doc;
    LangMngr::Parse(R"({"version": 3, "langList": [{"key": 7, "str": "a\nb", "note": "x"},
                                                   {"key": -2, "str": ""}]})",
                    doc);
    ASSERT_EQ(doc.langList.size(), 2u);
    EXPECT_EQ(doc.langList[0].key, 7);
    EXPECT_EQ(doc.langList[0].str, "a\nb");
    EXPECT_EQ(doc.langList[1].key, -2);
}

TEST(LangMngrParse, RefusesMalformedDocuments) {
    for (const char* text :
         {"", "{", "[]", R"({"langList": 3})", R"({"langList": [{"key": "7"}]})",
          R"({"langList": [{"key": 1, "str": 5}]})", R"({"langList": [{"key": 99999999999}]})"}) {
        LangMngr::LangContainer doc;
        EXPECT_THROW(LangMngr::Parse(text, doc), JsonError) << text;
    }
}

TEST(LangMngrFileCode, MapsTheStoredLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Korean", "kr"}, {"Japanese", "jp"}, {"English", "en"},
        {"", "en"},       {"korean", "en"},   {"French", "en"},
    };
    for (const auto& [lang, code] : cases) EXPECT_STREQ(LangMngr::FileCode(lang), code) << lang;
}

TEST(LangMngrGet, AMissingKeyShowsTheKey) {
    LangMngr::langDic = {{5, "five"}};
    EXPECT_EQ(LangMngr::Get(5), "five");
    EXPECT_EQ(LangMngr::Get(6), "#6");
    LangMngr::langDic.clear();
}

}  // namespace
