/*
 * Checks how Resources finds files across an ordered list of roots, refuses paths that step
 * outside them, lists sprite sets and orders file names. The fixture builds two scratch roots with
 * overlapping contents, registers them for the length of one test and takes them out again.
 * Lookups go through static calls, so the list of roots is shared by the tests in this process.
 * The last two tests use no fixture: one compares names directly, the other looks at the roots
 * present without any being added.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of its statement, so the file is complete on disk when
// this returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Two roots in a scratch folder, with a secret beside them that no asset path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "daybrew-res-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so from here on pattern holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_first = (m_base / "first").string();
        m_second = (m_base / "second").string();
        Write(m_base / "secret.txt", "not an asset");
        Write(fs::path(m_first) / "doc.json", R"({"root":"first"})");
        Write(fs::path(m_first) / "Lang" / "kr.json", "{\"langList\":[\"한국어\"]}");
        Write(fs::path(m_second) / "doc.json", R"({"root":"second"})");
        Write(fs::path(m_second) / "only-second.txt", "from the second root");
        // Written out of order on purpose. The hidden file and the text file must stay out of the
        // listing.
        for (const char* name : {"10_ten.svg", "2_two.svg", "0_zero.svg", "1_one.png",
                                 "02_two-padded.svg", ".hidden.svg", "notes.txt"})
            Write(fs::path(m_first) / "sprites" / "syrup" / name, "<svg/>");
        // A folder with a picture's extension, which the listing must leave out too.
        fs::create_directories(fs::path(m_first) / "sprites" / "syrup" / "3_folder.svg");
        fs::create_directories(fs::path(m_first) / "sprites" / "empty");
        Write(fs::path(m_second) / "sprites" / "medal" / "0_gold.svg", "<svg/>");
        // Added later, tried first.
        Resources::AddRoot(m_second);
        Resources::AddRoot(m_first);
    }
    void TearDown() override {
        // Without this the shared list would keep pointing at a deleted folder, and the closing
        // loop of the last test would fail on it.
        Resources::RemoveRoot(m_first);
        Resources::RemoveRoot(m_second);
        // With an error code, a failed clean-up does not throw.
        std::error_code ec;
        fs::remove_all(m_base, ec);
    }

    fs::path m_base;
    std::string m_first;
    std::string m_second;
};

}  // namespace

TEST_F(ResourcesTest, ReadsTextFromTheFirstRootThatHoldsIt) {
    struct Case {
        const char* path;
        // An optional keeps "no such text" apart from a file that is empty.
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"doc.json", R"({"root":"first"})"},
        {"Lang/kr.json", "{\"langList\":[\"한국어\"]}"},
        {"only-second.txt", "from the second root"},
        {"./Lang/kr.json", "{\"langList\":[\"한국어\"]}"},
        {"missing.json", std::nullopt},
        {"Lang", std::nullopt},  // a folder is not a text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::ReadText(c.path), c.expected);
    }
    EXPECT_EQ(Resources::FindFile("only-second.txt"), m_second + "/only-second.txt");
    EXPECT_EQ(Resources::FindFile("nothing"), std::nullopt);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoots) {
    const std::string absolute = (m_base / "secret.txt").string();
    // The secret really exists, so an empty result for it comes from the refusal. "Lang/.." would
    // end inside the root and is still refused. The length 10 keeps the NUL and the x; without it
    // the string would end at "doc.json", a valid path.
    for (const std::string& path :
         {std::string("../secret.txt"), std::string("Lang/../../secret.txt"), absolute,
          std::string(".."), std::string("Lang/.."), std::string(""), std::string("..\\secret.txt"),
          std::string("doc.json\0x", 10)}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_EQ(Resources::ReadText(path), std::nullopt);
        EXPECT_EQ(Resources::FindFile(path), std::nullopt);
    }
    // Two steps up from the sprites folder and back down reach a real set, so an empty list means
    // the name was refused.
    EXPECT_TRUE(Resources::ListSet("../../first/sprites/syrup").empty());
    // Dots that are not a step up are ordinary names.
    EXPECT_TRUE(Resources::IsSafePath("a..b/..c/d.."));
}

TEST_F(ResourcesTest, SpriteSetsListPicturesInFileNameOrder) {
    // Both "2" names tie by number, then '-' sorts before '.', which puts the padded one first.
    const fs::path set = fs::path(m_first) / "sprites" / "syrup";
    const std::vector<std::string> expected = {
        (set / "0_zero.svg").string(), (set / "1_one.png").string(),
        (set / "02_two-padded.svg").string(), (set / "2_two.svg").string(),
        (set / "10_ten.svg").string()};
    EXPECT_EQ(Resources::ListSet("syrup"), expected);
    EXPECT_EQ(Resources::ListSet("medal"),
              std::vector<std::string>{m_second + "/sprites/medal/0_gold.svg"});
    EXPECT_TRUE(Resources::ListSet("empty").empty());
    EXPECT_TRUE(Resources::ListSet("no-such-set").empty());
}

// Digit runs compare as numbers, so 2 comes before 10. Leading zeros count only when all else is
// equal: "01" precedes "1", yet "1_x" precedes "01_y" because x and y decide first. Letters go by
// character code, so "Z" precedes "a".
TEST(ResourcesOrder, NumbersInNamesCompareByValue) {
    struct Case {
        const char* a;
        const char* b;
    };
    // Each pair is in order: a before b, never b before a.
    const std::vector<Case> cases = {
        {"2_x.svg", "10_x.svg"},
        {"9.svg", "10.svg"},
        {"a1b2", "a1b10"},
        {"a.svg", "b.svg"},
        {"1_a.svg", "1_b.svg"},
        {"1", "1a"},
        {"01", "1"},
        {"1_x", "01_y"},
        {"x", "x0"},
        {"Z", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_TRUE(Resources::FileNameLess(c.a, c.b));
        EXPECT_FALSE(Resources::FileNameLess(c.b, c.a));
    }
    // Sorting needs a strict order, in which no name comes before itself.
    EXPECT_FALSE(Resources::FileNameLess("5_x", "5_x"));
}

TEST(ResourcesRoots, FoundBesideTheProgramAndInTheSourceTree) {
    const auto roots = Resources::Roots();
    const auto has = [&](const fs::path& dir) {
        // Roots are compared as text, so the folder is first brought to its canonical spelling.
        return std::find(roots.begin(), roots.end(), fs::weakly_canonical(dir).string()) !=
               roots.end();
    };
#ifdef DAYBREW_TEST_SOURCE_DIR
    EXPECT_TRUE(has(fs::path(DAYBREW_TEST_SOURCE_DIR) / "assets"));
#endif
#ifdef DAYBREW_TEST_BINARY_DIR
    // The build writes its generated assets there; test programs sit a level below it.
    if (fs::is_directory(fs::path(DAYBREW_TEST_BINARY_DIR) / "assets")) {
        EXPECT_TRUE(has(fs::path(DAYBREW_TEST_BINARY_DIR) / "assets"));
    }
#endif
    for (const auto& root : roots) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(fs::is_directory(root));
    }
}
