// The three language documents as the game reads them: each parses, they hold the same keys,
// and together they cover every key the code, the catalog and the scenes' labels ask for.
// The label keys are collected from the scenes themselves, built as the game builds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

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
