/*
 * Tests how catalog text becomes usable game data. The first tests pass JSON to Catalog::Parse and
 * look at the returned catalog, or at the error when the text is refused. A table of damaged
 * documents, each made from a fresh ValidCatalog(), pins down the wording of those errors. The
 * last tests go through GameMngr::SetDatas, which fills the shared maps g_Menu and g_Ingredient
 * from given text, from DataReader::fbData or from the bundled data.json. Because those maps
 * outlive a test, their fixture empties them afterwards.
 */
#include "CatalogFixture.h"
#include "data/Catalog.h"
#include "data/DataReader.h"
#include "platform/Resources.h"
#include "service/GameMngr.h"

#include <gtest/gtest.h>
#include "tests/support/CaseNames.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Two members the catalog does not know are added, one inside a menu item and one at the top
// level, and the parse must still succeed. So a document may carry extra data without being
// refused.
TEST(CatalogParse, ReadsEveryFieldOfAValidDocument) {
    json doc = ValidCatalog();
    doc["coffeeList"][2]["unknownMember"] = "ignored";
    doc["comment"] = {{"any", "thing"}};
    const CatalogResult result = Catalog::Parse(doc.dump());
    ASSERT_TRUE(result) << result.error;
    const Catalog& catalog = *result.catalog;
    // The size is asserted, not just expected, because the lines below index into the list and
    // would read past its end if it were shorter.
    ASSERT_EQ(catalog.menu.coffeeList.size(), 4u);
    const Coffee& americano = catalog.menu.coffeeList[2];
    EXPECT_EQ(americano.no, 1002);
    EXPECT_EQ(americano.key, 1002);
    EXPECT_FLOAT_EQ(americano.weight, 2.5f);
    EXPECT_EQ(americano.price, 100);
    EXPECT_EQ(americano.type, CType::COFFEE);
    // The document's numbers become enum values in recipe order, repeats included: {30, 31, 31}
    // reads as COFFEE, WATER, WATER.
    EXPECT_EQ(americano.listHot, (std::vector<Ingredients>{Ingredients::COFFEE, Ingredients::WATER,
                                                           Ingredients::WATER}));
    EXPECT_EQ(americano.listIce.front(), Ingredients::ICE);
    EXPECT_TRUE(catalog.menu.coffeeList[3].listHot.empty());
    ASSERT_EQ(catalog.ingredients.ingrList.size(), 40u);
    // The list starts at code 1, so index 8 holds code 9. Its key follows from the fixture's 500 +
    // code, which gives 509.
    const Ingredient2& kiwi = catalog.ingredients.ingrList[8];
    EXPECT_EQ(kiwi.id, 9);
    EXPECT_EQ(kiwi.type, IType::FRUIT);
    EXPECT_EQ(kiwi.key, 509);
    EXPECT_EQ(kiwi.price, 10);
    EXPECT_EQ(kiwi.unlock, 100);
}

// Item 1010 passes with both recipe lists empty. This is an exception: the "no recipe at all" case
// below empties both lists of item 2001 and must be refused.
TEST(CatalogParse, FreeChoiceDrinkMayHaveNoRecipe) {
    json doc = ValidCatalog();
    doc["coffeeList"].push_back(CatalogItem(1010, 0, json::array(), json::array()));
    EXPECT_TRUE(Catalog::Parse(doc.dump())) << Catalog::Parse(doc.dump()).error;
}

// Ten units is the upper limit and still allowed. The "recipe beyond the largest cup" case tries
// eleven, so the two tests together fix the limit from both sides.
TEST(CatalogParse, ARecipeThatFillsTheLargestCupParses) {
    json doc = ValidCatalog();
    // The parentheses matter: they make ten copies of code 32, while braces would make a
    // two-element recipe of 10 and 32.
    doc["coffeeList"][3]["listIce"] = json(std::vector<int>(10, 32));
    const CatalogResult result = Catalog::Parse(doc.dump());
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.catalog->menu.coffeeList[3].listIce.size(), 10u);
}

// One row of the table of refused documents. The document is held as a function, so a damaged
// catalog is built when its test runs and not when the table is set up. The label is given to
// CaseNames::By and is also printed when the reason is not found.
struct BrokenCase {
    const char* what;
    std::function<std::string()> document;
    const char* reason;  // a fragment the error must hold
};

// The text is captured by value because the function is called long after the argument, often a
// temporary, has gone.
std::function<std::string()> Text(const std::string& text) {
    return [text] { return text; };
}
// Each call starts from a new valid catalog and applies one edit to it, so no case sees another's
// damage. The edit is also captured by value, since it is used only when the test runs.
std::function<std::string()> Broken(const std::function<void(json&)>& breakIt) {
    return [breakIt] {
        json doc = ValidCatalog();
        breakIt(doc);
        return doc.dump();
    };
}

// Runs one test for each BrokenCase in the table below.
class CatalogRejects : public testing::TestWithParam<BrokenCase> {};

TEST_P(CatalogRejects, WithAReasonThatNamesTheFault) {
    const CatalogResult result = Catalog::Parse(GetParam().document());
    EXPECT_FALSE(result);
    // The reason is searched for as a fragment, so a row can leave out the parts of a message it
    // does not want to fix, as "menu item 1001: weight" does.
    EXPECT_NE(result.error.find(GetParam().reason), std::string::npos)
        << GetParam().what << ": " << result.error;
}

// Takes the position from zero, not the menu number: 0 is 1000, 1 is 1001, 2 is 1002 and 3 is
// 2001. The reference points into doc, so edits through it change the document.
json& Item(json& doc, int i) {
    return doc["coffeeList"][i];
}
// Takes an ingredient code and finds it by position: code 4 is ingrList[3], which is also how the
// errors name it. The lookup never reads the id, so it holds only while the list keeps the
// fixture's order and length.
json& Ingr(json& doc, int code) {
    return doc["ingrList"][code - 1];
}

// Positions in the errors count from zero, and so does erase: erase(11) on the ingredients removes
// code 12. The number beyond 32 bits is 4294968296, which is 2^32 + 1000; cut to 32 bits it would
// become 1000, the number that item already had, and the fault would go unseen. Item 2001 has no
// hot recipe to begin with, so emptying its iced one is enough to leave it with none.
INSTANTIATE_TEST_SUITE_P(
    Documents, CatalogRejects,
    testing::Values(
        // What the mapper cannot read.
        BrokenCase{"empty text", Text(""), "malformed JSON"},
        BrokenCase{"cut short", Text(R"({"coffeeList":[{"no":1000)"), "malformed JSON"},
        BrokenCase{"unclosed brackets", Text(std::string(3 << 20, '[')),
                   "nested deeper than 32 levels"},
        BrokenCase{"deep but closed", Text(std::string(40, '[') + std::string(40, ']')),
                   "nested deeper than 32 levels"},
        BrokenCase{"not an object", Text("[1,2,3]"), "should be an object"},
        BrokenCase{"no menu", Broken([](json& d) { d.erase("coffeeList"); }),
                   "lacks the member \"coffeeList\""},
        BrokenCase{"no ingredients", Broken([](json& d) { d.erase("ingrList"); }),
                   "lacks the member \"ingrList\""},
        BrokenCase{"menu not a list", Broken([](json& d) {
                       // An initializer list of pairs that start with a string becomes a JSON
                       // object, so this puts {"no": 1} where the array should be.
                       d["coffeeList"] = {{"no", 1}};
                   }),
                   "\"coffeeList\" should be an array"},
        BrokenCase{"item not an object", Broken([](json& d) { Item(d, 1) = 5; }),
                   "\"coffeeList[1]\" should be an object"},
        BrokenCase{"item without a number", Broken([](json& d) { Item(d, 1).erase("no"); }),
                   "coffeeList[1] lacks the member \"no\""},
        BrokenCase{"item with a null recipe",
                   Broken([](json& d) { Item(d, 2)["listIce"] = nullptr; }),
                   "coffeeList[2] lacks the member \"listIce\""},
        BrokenCase{"number as text", Broken([](json& d) { Item(d, 0)["no"] = "1000"; }),
                   "\"coffeeList[0].no\" should be an integer"},
        BrokenCase{"number beyond 32 bits",
                   Broken([](json& d) { Item(d, 0)["no"] = 4294968296LL; }), "coffeeList[0].no"},
        BrokenCase{"fractional code", Broken([](json& d) { Item(d, 0)["listHot"][1] = 30.5; }),
                   "coffeeList[0].listHot[1]"},
        BrokenCase{"ingredient without an id", Broken([](json& d) { Ingr(d, 4).erase("id"); }),
                   "ingrList[3] lacks the member \"id\""},
        BrokenCase{"price as text", Broken([](json& d) { Ingr(d, 4)["price"] = "10"; }),
                   "\"ingrList[3].price\" should be an integer"},
        // Repeated keys.
        BrokenCase{"repeated number", Broken([](json& d) {
                       // Turns item 2001 into a second 1001, so positions 1 and 3 now clash.
                       Item(d, 3)["no"] = 1001;
                       // The category has to follow the number. Left at 1, it would not fit a
                       // number in the 1000s, and the document would have a second fault besides
                       // the repeat.
                       Item(d, 3)["type"] = 0;
                   }),
                   "menu item 1001 appears twice (coffeeList[1] and coffeeList[3])"},
        BrokenCase{"repeated code", Broken([](json& d) {
                       // Code 7 disappears from the list as code 5 is doubled, yet the error must
                       // report the repeat.
                       Ingr(d, 7)["id"] = 5;
                       // Still reaches the same entry although its id is now 5, because Ingr goes
                       // by position. The kind is set along with the id so that a mismatch between
                       // them is not what gets reported.
                       Ingr(d, 7)["type"] = 1;
                   }),
                   "ingredient 5 appears twice (ingrList[4] and ingrList[6])"},
        // Menu numbers and categories.
        BrokenCase{"number below the range", Broken([](json& d) { Item(d, 3)["no"] = 999; }),
                   "menu item 999: menu numbers run from 1000 to 4999"},
        BrokenCase{"number above the range", Broken([](json& d) { Item(d, 3)["no"] = 5000; }),
                   "menu item 5000: menu numbers run from 1000 to 4999"},
        BrokenCase{"hundreds digit taken", Broken([](json& d) { Item(d, 3)["no"] = 2101; }),
                   "menu item 2101: the hundreds digit must be 0"},
        BrokenCase{"category off its page", Broken([](json& d) { Item(d, 3)["type"] = 2; }),
                   "menu item 2001: type 2 does not match the number"},
        BrokenCase{"unknown category", Broken([](json& d) { Item(d, 3)["type"] = 7; }),
                   "menu item 2001: type 7 is not a category"},
        BrokenCase{"weight of zero", Broken([](json& d) { Item(d, 3)["weight"] = 0; }),
                   "menu item 2001: weight must be above 0"},
        BrokenCase{"negative weight", Broken([](json& d) { Item(d, 0)["weight"] = -1.5; }),
                   "menu item 1000: weight must be above 0"},
        // Prices and weights: nothing negative, nothing absurd.
        BrokenCase{"absurd weight", Broken([](json& d) { Item(d, 1)["weight"] = 1e30; }),
                   "menu item 1001: weight"},
        BrokenCase{"negative item price", Broken([](json& d) { Item(d, 1)["price"] = -1; }),
                   "menu item 1001: price -1 is outside 0 to 9999999"},
        BrokenCase{"item price past any purse",
                   Broken([](json& d) { Item(d, 1)["price"] = 2147483647; }),
                   "menu item 1001: price 2147483647 is outside"},
        BrokenCase{"negative unit price", Broken([](json& d) { Ingr(d, 31)["price"] = -40; }),
                   "ingredient 31: price -40 is outside 0 to 100000"},
        BrokenCase{"absurd unit price", Broken([](json& d) { Ingr(d, 30)["price"] = 2147483647; }),
                   "ingredient 30: price 2147483647 is outside"},
        BrokenCase{"negative unlock", Broken([](json& d) { Ingr(d, 5)["unlock"] = -100; }),
                   "ingredient 5: unlock -100 is outside 0 to 9999999"},
        BrokenCase{"unlock past any purse",
                   Broken([](json& d) { Ingr(d, 5)["unlock"] = 10000000; }),
                   "ingredient 5: unlock 10000000 is outside"},
        // Recipes.
        BrokenCase{"code past the table", Broken([](json& d) { Item(d, 3)["listIce"][1] = 41; }),
                   "menu item 2001: listIce[1] is 41, which is not an ingredient code"},
        BrokenCase{"code zero", Broken([](json& d) { Item(d, 0)["listHot"][0] = 0; }),
                   "menu item 1000: listHot[0] is 0, which is not an ingredient code"},
        BrokenCase{"recipe beyond the largest cup",
                   Broken([](json& d) { Item(d, 3)["listIce"] = json(std::vector<int>(11, 32)); }),
                   "menu item 2001: listIce has 11 units, more than the largest cup holds (10)"},
        BrokenCase{"no recipe at all",
                   Broken([](json& d) { Item(d, 3)["listIce"] = json::array(); }),
                   "menu item 2001 has neither a hot nor an iced recipe"},
        // The new player's items.
        BrokenCase{"starter missing", Broken([](json& d) { d["coffeeList"].erase(1); }),
                   "menu item 1001 is missing"},
        BrokenCase{"starter without its iced form",
                   Broken([](json& d) { Item(d, 2)["listIce"] = json::array(); }),
                   "menu item 1002 needs both a hot and an iced recipe"},
        BrokenCase{"starter without its hot form",
                   Broken([](json& d) { Item(d, 2)["listHot"] = json::array(); }),
                   "menu item 1002 needs both a hot and an iced recipe"},
        // Ingredients.
        BrokenCase{"ingredient code past the table",
                   Broken([](json& d) { Ingr(d, 40)["id"] = 41; }),
                   "ingrList[39]: id 41 is not an ingredient code"},
        BrokenCase{"ingredient of the wrong kind", Broken([](json& d) { Ingr(d, 5)["type"] = 2; }),
                   "ingredient 5: type 2 does not match its code, which is a fruit"},
        BrokenCase{"unknown kind", Broken([](json& d) { Ingr(d, 30)["type"] = 9; }),
                   "ingredient 30: type 9 is not a kind"},
        BrokenCase{"ground fruit missing", Broken([](json& d) { d["ingrList"].erase(11); }),
                   "ingredient 12 is missing"},
        BrokenCase{"steamed milk missing", Broken([](json& d) { d["ingrList"].erase(33); }),
                   "ingredient 34 is missing"},
        BrokenCase{"last code missing", Broken([](json& d) { d["ingrList"].erase(39); }),
                   "ingredient 40 is missing"}),
    CaseNames::By<&BrokenCase::what>());

// Holds the shipped data.json to the same checks as any other text, so an edit to it that breaks a
// rule fails here with the parser's own message.
TEST(CatalogBundled, PassesEveryCheck) {
    const std::optional<std::string> text = Resources::ReadText("data.json");
    ASSERT_TRUE(text) << "data.json not found";
    const CatalogResult result = Catalog::Parse(*text);
    EXPECT_TRUE(result) << result.error;
}

// For tests that load data through GameMngr. The maps are static, so what one test loads would
// otherwise still be there for the next.
class GameMngrCatalog : public testing::Test {
protected:
    // GoogleTest calls this even when an ASSERT has ended the test body early, so the maps are
    // emptied after a failure too.
    void TearDown() override {
        GameMngr::g_Menu.Clear();
        GameMngr::g_Ingredient.Clear();
    }
};

// Going through the maps must give the entries in document order, not sorted by key. Items 1000
// and 2001 trade places, so the expected order is 2001, 1001, 1002, 1000, which a map sorted by
// number could not produce.
TEST_F(GameMngrCatalog, MapsEnumerateInDocumentOrder) {
    json doc = ValidCatalog();
    // Numbers out of order in the document: the maps keep the document's order.
    std::swap(doc["coffeeList"][0], doc["coffeeList"][3]);
    // Codes 1 and 40 trade places, so the walk must start at 40 and end at 1.
    std::swap(doc["ingrList"][0], doc["ingrList"][39]);
    ASSERT_TRUE(GameMngr::SetDatas(doc.dump()));
    std::vector<int> nos, ids;
    for (const auto& [no, coffee] : GameMngr::g_Menu) {
        EXPECT_EQ(no, coffee.no);
        nos.push_back(no);
    }
    for (const auto& [id, ingr] : GameMngr::g_Ingredient) ids.push_back(id);
    EXPECT_EQ(nos, (std::vector<int>{2001, 1001, 1002, 1000}));
    ASSERT_EQ(ids.size(), 40u);
    EXPECT_EQ(ids.front(), 40);
    EXPECT_EQ(ids.back(), 1);
    EXPECT_EQ(GameMngr::g_Menu[1002].listIce.size(), 4u);
    EXPECT_EQ(GameMngr::g_Ingredient[34].type, IType::DRINK);
    // No item has the number 1500. Find answers a missing key with a null pointer, while At
    // throws, so callers of Find have to check the result.
    EXPECT_EQ(GameMngr::g_Menu.Find(1500), nullptr);
    EXPECT_THROW(GameMngr::g_Menu.At(1500), std::out_of_range);
}

// Passing std::nullopt means there is no fetched text. The expected menu size comes from parsing
// data.json again, so the menu can grow without a change here, while the ingredient count stays
// fixed at 40.
TEST_F(GameMngrCatalog, WithoutFetchedTextTheBundledCatalogIsUsed) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    const CatalogResult bundled = Catalog::Parse(*Resources::ReadText("data.json"));
    ASSERT_TRUE(bundled);
    EXPECT_EQ(GameMngr::g_Menu.Size(), bundled.catalog->menu.coffeeList.size());
    EXPECT_EQ(GameMngr::g_Ingredient.Size(), 40u);
}

// SetDatas still returns true when the text it was given is refused, so success does not tell
// which catalog was loaded. The contents do: the refused text has five entries but only four
// different numbers, and 2008 is not among them. More than four items, with 2008 present, must
// therefore come from the bundled catalog.
TEST_F(GameMngrCatalog, RefusedFetchedTextFallsBackToTheBundledCatalog) {
    json doc = ValidCatalog();
    doc["coffeeList"].push_back(doc["coffeeList"][0]);  // 1000 twice
    ASSERT_TRUE(GameMngr::SetDatas(doc.dump()));
    EXPECT_GT(GameMngr::g_Menu.Size(), 4u);
    EXPECT_TRUE(GameMngr::g_Menu.Contains(2008));
}

// Called without an argument, SetDatas takes its text from DataReader::fbData. The four items and
// 2001 show that the fixture's catalog was loaded and not the larger bundled one.
TEST_F(GameMngrCatalog, TakesTheTextTheTitleHandedOver) {
    DataReader::fbData = ValidCatalog().dump();
    const bool ok = GameMngr::SetDatas();
    // The reset comes before the assertion, which is why the result is kept in ok. A failed ASSERT
    // leaves the test at once, and TearDown does not touch fbData, so the text would stay for
    // later tests.
    DataReader::fbData.reset();
    ASSERT_TRUE(ok);
    EXPECT_EQ(GameMngr::g_Menu.Size(), 4u);
    EXPECT_TRUE(GameMngr::g_Menu.Contains(2001));
}

// The second load must replace the first, not add to it. The bundled catalog has more than four
// items, so any left over would push the size above the fixture's 4.
TEST_F(GameMngrCatalog, SettingAgainReplacesTheMaps) {
    ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
    ASSERT_TRUE(GameMngr::SetDatas(ValidCatalog().dump()));
    EXPECT_EQ(GameMngr::g_Menu.Size(), 4u);
}

}  // namespace
