/*
 * Reads JSON text into plain records and checks both the values and the exact error messages.
 * ReadDoc parses the text and hands the root to JsonMap::Read, which reaches the FromJson of each
 * record; these name their members through JsonMap::Field and pass the path along. That path grows
 * with each nested member or array index, which is how an error deep in a list can name its place.
 * ErrorOf turns a failed read into its message for the tables below.
 */
#include "formats/JsonMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Temp : int { HOT = 0, ICE = 1, BOTH = 2 };
// The one-byte underlying type sets the range the reader must enforce, which is why a size of 300
// is refused further down.
enum class Small : std::uint8_t { A = 0, B = 1 };

struct Part {
    int code = 0;
    std::string label;
};

// A free function beside the record, found through the type of `out` by argument-dependent lookup.
// It therefore has to stay in the same namespace as Part.
void FromJson(const nlohmann::json& j, Part& out, const std::string& path) {
    JsonMap::Field(j, path, "code", out.code);
    JsonMap::Field(j, path, "label", out.label);
}

// Reads itself through a static member, the other way a record may be read.
struct MenuEntry {
    // The initial values are what a record keeps when its member is absent or null, so they are
    // part of what the tests check.
    int no = -1;
    std::string name;
    float price = 0.0f;
    Temp type = Temp::HOT;
    Small size = Small::A;
    bool isNew = false;
    std::vector<int> recipe;
    std::uint8_t level = 0;
    Part cup;

    static void FromJson(const nlohmann::json& j, MenuEntry& out, const std::string& path) {
        JsonMap::Field(j, path, "no", out.no);
        JsonMap::Field(j, path, "name", out.name);
        JsonMap::Field(j, path, "price", out.price);
        JsonMap::Field(j, path, "type", out.type);
        JsonMap::Field(j, path, "size", out.size);
        JsonMap::Field(j, path, "isNew", out.isNew);
        JsonMap::Field(j, path, "recipe", out.recipe);
        JsonMap::Field(j, path, "level", out.level);
        // A record inside a record: the member name is added to the path, so a fault in the label
        // is reported as coffeeList[0].cup.label.
        JsonMap::Field(j, path, "cup", out.cup);
    }
};

struct Doc {
    std::vector<MenuEntry> coffeeList;
    std::vector<std::vector<std::string>> names;
};

void FromJson(const nlohmann::json& j, Doc& out, const std::string& path) {
    JsonMap::Field(j, path, "coffeeList", out.coffeeList);
    JsonMap::Field(j, path, "names", out.names);
}

Doc ReadDoc(const std::string& text) {
    Doc doc;
    // The empty path marks the root. A wrong type there is reported as "the document" and not as a
    // member with an empty name.
    JsonMap::Read(JsonMap::Parse(text), "", doc);
    return doc;
}

std::string ErrorOf(const std::string& text) {
    try {
        ReadDoc(text);
    } catch (const JsonError& e) {
        return e.what();
    }
    // Gives the comparisons a text that matches no expected message, so input accepted by mistake
    // fails the test. Exceptions other than JsonError are not caught and fail it as well.
    return "(no error)";
}

}  // namespace

TEST(JsonMap, FillsRecordsByFieldName) {
    const Doc doc = ReadDoc(R"({
        "coffeeList": [
            {"no": 1000, "name": "아메리카노", "price": 2.5, "type": 2, "size": 1, "isNew": true,
             "recipe": [1, 30, 31], "level": 255, "cup": {"code": 7, "label": "mug"},
             "unknownMember": {"deep": [1, 2, {"x": null}]}, "extra": "ignored"},
            {"no": 1001, "price": 3},
            {"no": 1002, "name": null, "recipe": []}
        ],
        "names": [["a", "b"], []],
        "somethingElse": 42
    })");
    // Fatal on purpose, as the checks below index into the list.
    ASSERT_EQ(doc.coffeeList.size(), 3u);
    const MenuEntry& first = doc.coffeeList[0];
    EXPECT_EQ(first.no, 1000);
    EXPECT_EQ(first.name, "아메리카노");
    EXPECT_EQ(first.price, 2.5f);
    // Enums are read from their integer value: 2 becomes BOTH, and the size of 1 becomes B.
    EXPECT_EQ(first.type, Temp::BOTH);
    EXPECT_EQ(first.size, Small::B);
    EXPECT_TRUE(first.isNew);
    EXPECT_EQ(first.recipe, (std::vector<int>{1, 30, 31}));
    EXPECT_EQ(first.level, 255);
    EXPECT_EQ(first.cup.code, 7);
    EXPECT_EQ(first.cup.label, "mug");
    // Absent and null members keep the record's own defaults; an integer fills a float.
    const MenuEntry& second = doc.coffeeList[1];
    EXPECT_EQ(second.price, 3.0f);
    EXPECT_EQ(second.name, "");
    EXPECT_EQ(second.type, Temp::HOT);
    EXPECT_TRUE(second.recipe.empty());
    EXPECT_EQ(doc.coffeeList[2].name, "");
    EXPECT_EQ(doc.names, (std::vector<std::vector<std::string>>{{"a", "b"}, {}}));
}

// The message names the member by its full path and says what was found there.
TEST(JsonMap, WrongMembersAreNamed) {
    struct Case {
        const char* document;
        const char* expected;
    };
    // The expected texts are compared whole. Scalars are quoted in the message as they were found,
    // while arrays, objects and null are named by kind alone. Indexes count from zero, so the
    // fourth entry is coffeeList[3].
    const std::vector<Case> cases = {
        {R"({"coffeeList": [{}, {}, {}, {"price": "12"}]})",
         R"(member "coffeeList[3].price" should be a number but is a string ("12"))"},
        {R"({"coffeeList": [{"no": 1.5}]})",
         R"(member "coffeeList[0].no" should be an integer but is a fractional number (1.5))"},
        {R"({"coffeeList": [{"type": "ICE"}]})",
         R"(member "coffeeList[0].type" should be an integer but is a string ("ICE"))"},
        {R"({"coffeeList": [{"isNew": 1}]})",
         R"(member "coffeeList[0].isNew" should be a boolean but is an integer (1))"},
        {R"({"coffeeList": [{"recipe": [1, 2, "3"]}]})",
         R"(member "coffeeList[0].recipe[2]" should be an integer but is a string ("3"))"},
        {R"({"coffeeList": [{"recipe": {"0": 1}}]})",
         R"(member "coffeeList[0].recipe" should be an array but is an object)"},
        {R"({"coffeeList": [{"cup": {"label": false}}]})",
         R"(member "coffeeList[0].cup.label" should be a string but is a boolean (false))"},
        {R"({"coffeeList": [{"cup": [7]}]})",
         R"(member "coffeeList[0].cup" should be an object but is an array)"},
        {R"({"coffeeList": [null]})", R"(member "coffeeList[0]" should be an object but is null)"},
        {R"({"coffeeList": {}})", R"(member "coffeeList" should be an array but is an object)"},
        {R"({"names": [["a"], ["b", 2]]})",
         R"(member "names[1][1]" should be a string but is an integer (2))"},
        {R"([{"no": 1}])", "the document should be an object but is an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(ErrorOf(c.document), c.expected);
    }
}

TEST(JsonMap, LongValuesAreCutShortInMessages) {
    const std::string error =
        ErrorOf(R"({"coffeeList": [{"no": ")" + std::string(500, 'x') + R"("}]})");
    EXPECT_NE(error.find("should be an integer but is a string (\"xxxx"), std::string::npos);
    EXPECT_NE(error.find("...)"), std::string::npos) << error;
    // The value alone has 500 characters, so a message under 150 proves that it was cut and not
    // just followed by dots.
    EXPECT_LT(error.size(), 150u);
}

TEST(JsonMap, NumbersOutOfTheFieldsRangeAreRefused) {
    struct Case {
        const char* document;
        const char* member;
    };
    // Limits come from the type of the field: 3000000000 is over the int maximum of 2147483647,
    // 256 does not fit a one-byte level, and 1e300 is a valid double but too large for a float.
    const std::vector<Case> cases = {
        {R"({"coffeeList": [{"no": 3000000000}]})", "coffeeList[0].no"},
        {R"({"coffeeList": [{"no": -2147483649}]})", "coffeeList[0].no"},
        // Above the largest signed 64-bit value: must not wrap around into range.
        {R"({"coffeeList": [{"no": 18446744073709551615}]})", "coffeeList[0].no"},
        {R"({"coffeeList": [{"level": 256}]})", "coffeeList[0].level"},
        {R"({"coffeeList": [{"level": -1}]})", "coffeeList[0].level"},
        {R"({"coffeeList": [{"size": 300}]})", "coffeeList[0].size"},
        {R"({"coffeeList": [{"recipe": [1, 9223372036854775808]}]})", "coffeeList[0].recipe[1]"},
        {R"({"coffeeList": [{"price": 1e300}]})", "coffeeList[0].price"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const std::string error = ErrorOf(c.document);
        // Searching backwards from position 0 can match at the start alone, so this tests that the
        // message begins with the text.
        EXPECT_EQ(error.rfind("member \"" + std::string(c.member) + "\" is out of range", 0), 0u)
            << error;
    }
    // The edges of the range are values like any other.
    const Doc edges = ReadDoc(
        R"({"coffeeList": [{"no": -2147483648, "level": 0}, {"no": 2147483647, "level": 255}]})");
    EXPECT_EQ(edges.coffeeList[0].no, -2147483648);
    EXPECT_EQ(edges.coffeeList[1].no, 2147483647);
    EXPECT_EQ(edges.coffeeList[1].level, 255);
}

// A syntax error gives the zero-based byte offset of the first byte that cannot be read.
TEST(JsonMap, SyntaxErrorsGiveTheBytePosition) {
    struct Case {
        std::string text;
        std::size_t offset;
    };
    // Input that breaks off is reported at its length: the second text has 11 bytes and fails at
    // 11, the empty one at 0. Line breaks count as bytes, so the stray 2 in the last text is at
    // 21.
    const std::vector<Case> cases = {
        {R"({"a": })", 6},
        {R"({"a": [1, 2)", 11},
        {"", 0},
        {"{} x", 3},
        {"[\"\xff\"]", 2},
        {"[1,]", 3},
        {"{\n  \"coffeeList\": [1 2]\n}", 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonMap::Parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonError& e) {
            // The comma closes the number, so an expected offset of 2 cannot match a message that
            // says 21.
            const std::string expected = "malformed JSON at byte " + std::to_string(c.offset) + ",";
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

TEST(JsonMap, NumbersTooLargeForAnyTypeAreASyntaxFault) {
    try {
        // 1e999 is beyond the range of a double, so parsing itself fails, before any field is
        // read. That differs from 1e300 above, which parses and is refused by its float field.
        JsonMap::Parse("[1e999]");
        ADD_FAILURE() << "parsed";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("1e999"), std::string::npos) << e.what();
    }
}
