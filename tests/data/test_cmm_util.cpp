/*
 * Exercises the helpers of CmmUtil: the random draws, the colour blend, the digit and sum
 * arithmetic and the language list. The draws come from generator state kept inside CmmUtil and
 * shared by the whole process, so a test of them must set the seed before it draws; most get that
 * from a fixture, while the weighted share cases seed themselves. With the seed fixed, even the
 * statistical checks give the same result on each run. The remaining tests use no seed and compare
 * tables of inputs with exact results.
 */
#include "data/CmmUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

class CmmUtilRandom : public testing::Test {
protected:
    // Runs before each test of the fixture, so the draws of an earlier test can't shift the
    // sequence of the next one.
    void SetUp() override { CmmUtil::SetSeed(12345); }
};

TEST_F(CmmUtilRandom, RandNumStaysInRangeAndReachesEveryValue) {
    // The bound is inclusive, so a bound of 0 leaves 0 as the single possible value.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(CmmUtil::GetRandNum(0), 0);
    std::set<int> seen;
    // With 30 possible values, 3000 draws give about 100 hits for each, so a value that stays
    // unseen means a range error and not bad luck.
    for (int i = 0; i < 3000; ++i) {
        const int v = CmmUtil::GetRandNum(29);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 29);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 30u);
    // A negative bound gives 0 instead of an empty or reversed range.
    EXPECT_EQ(CmmUtil::GetRandNum(-3), 0);
}

TEST_F(CmmUtilRandom, SameSeedReplaysTheSameDraws) {
    // Mixes the kinds of game draw into one list of 45 values (20 + 20 + 4 + 1), so a helper that
    // ignored the seed would show up as a difference. The integers are small enough for a double
    // to hold exactly, which makes comparing with == sound.
    auto draw = [] {
        std::vector<double> out;
        out.reserve(40);
        for (int i = 0; i < 20; ++i) out.push_back(CmmUtil::GetRandNum(1000));
        for (int i = 0; i < 20; ++i) out.push_back(CmmUtil::GetRandUnit());
        // Built anew inside the lambda because SelectRandIndexes removes what it picks; a shared
        // list would be shorter on the second call.
        std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int v : CmmUtil::SelectRandIndexes(4, list)) out.push_back(v);
        out.push_back(CmmUtil::GetWeightedRandom(std::map<int, double>{{1, 1}, {2, 2}, {3, 3}}));
        return out;
    };
    CmmUtil::SetSeed(99);
    const auto first = draw();
    CmmUtil::SetSeed(99);
    EXPECT_EQ(draw(), first);
    CmmUtil::SetSeed(100);
    EXPECT_NE(draw(), first);
}

TEST_F(CmmUtilRandom, UnitDrawIsBelowOne) {
    for (int i = 0; i < 10000; ++i) {
        const double u = CmmUtil::GetRandUnit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const double m = CmmUtil::GetMotionUnit();
        ASSERT_GE(m, 0.0);
        ASSERT_LT(m, 1.0);
    }
}

// Things moving by chance draw from a source of their own: any number of those draws leaves the
// game's next draws as they were, and the seed replays both sources.
TEST_F(CmmUtilRandom, MotionDrawsLeaveTheGamesSequenceAlone) {
    auto game = [] {
        std::vector<double> out;
        out.reserve(10);
        for (int i = 0; i < 10; ++i) out.push_back(CmmUtil::GetRandUnit());
        return out;
    };
    auto motion = [](int n) {
        std::vector<double> out;
        out.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) out.push_back(CmmUtil::GetMotionUnit());
        return out;
    };
    CmmUtil::SetSeed(7);
    const auto untouched = game();
    // The seed is set again before each count, so that the motion draws are the sole difference
    // from the untouched run.
    for (int moves : {1, 3, 500}) {
        CmmUtil::SetSeed(7);
        motion(moves);
        EXPECT_EQ(game(), untouched) << moves << " motion draws first";
    }
    CmmUtil::SetSeed(7);
    const auto moved = motion(10);
    CmmUtil::SetSeed(7);
    EXPECT_EQ(motion(10), moved) << "the seed replays the motion too";
    EXPECT_NE(moved, untouched) << "not the game's sequence again";
}

TEST_F(CmmUtilRandom, WeightedDrawEdgeCases) {
    EXPECT_EQ(CmmUtil::GetWeightedRandom(std::map<int, double>{}), 0);
    // No key can win when every weight is 0.
    EXPECT_EQ(CmmUtil::GetWeightedRandom(std::map<int, double>{{1000, 0}, {1001, 0}}), 0);
    // A key with weight 0 must lose even though it comes first in the map's order, where a draw of
    // exactly 0 could otherwise pick it.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(CmmUtil::GetWeightedRandom(std::map<int, double>{{1000, 0}, {1001, 5}}), 1001);
}

// Each key wins with probability weight / total; the tolerance is about five standard errors.
struct ShareCase {
    std::vector<std::pair<int, double>> weights;
    int key;
    double share;
};

class WeightedShare : public testing::TestWithParam<ShareCase> {};

// Not built on the seeded fixture, so it sets its own seed before drawing.
TEST_P(WeightedShare, KeyWinsInProportionToItsWeight) {
    CmmUtil::SetSeed(7);
    const ShareCase& c = GetParam();
    constexpr int kDraws = 20000;
    int wins = 0;
    for (int i = 0; i < kDraws; ++i) wins += CmmUtil::GetWeightedRandom(c.weights) == c.key;
    // For a share of 0.6 the standard error is sqrt(0.6 * 0.4 / 20000), about 0.0035; the fewer
    // draws are made, the wider this tolerance would have to be.
    EXPECT_NEAR(static_cast<double>(wins) / kDraws, c.share, 0.02);
}

// Each share is the key's weight over the total: 4.5 / 7.5 = 0.6, 10 / 40 = 0.25, 7 / 10 = 0.7 and
// 1 / 10 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Shares, WeightedShare,
    testing::Values(ShareCase{{{0, 4.5}, {1, 3}}, 0, 0.6},
                    ShareCase{{{1000, 10}, {1001, 10}, {1002, 10}, {1102, 10}}, 1102, 0.25},
                    ShareCase{{{1, 1}, {2, 2}, {3, 7}}, 3, 0.7},
                    ShareCase{{{1, 1}, {2, 2}, {3, 7}}, 1, 0.1}));

TEST_F(CmmUtilRandom, SelectRandIndexesTakesDistinctValuesOutOfTheList) {
    for (int round = 0; round < 200; ++round) {
        std::vector<int> list = {3, 5, 7};
        const std::vector<int> picks = CmmUtil::SelectRandIndexes(2, list);
        ASSERT_EQ(picks.size(), 2u);
        EXPECT_NE(picks[0], picks[1]);
        ASSERT_EQ(list.size(), 1u);
        // The two picks and the one value left must together be the original list, so nothing is
        // lost, repeated or made up.
        std::vector<int> all = {picks[0], picks[1], list[0]};
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{3, 5, 7}));
    }
}

TEST_F(CmmUtilRandom, SelectRandIndexesNeverDrawsMoreThanTheListHolds) {
    std::vector<int> list = {4, 9};
    // Five are asked for and two exist: the call stops at the list's end and leaves it empty.
    const std::vector<int> picks = CmmUtil::SelectRandIndexes(5, list);
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_TRUE(list.empty());
    std::vector<int> untouched = {1, 2};
    EXPECT_TRUE(CmmUtil::SelectRandIndexes(0, untouched).empty());
    EXPECT_EQ(untouched.size(), 2u);
}

struct BlendCase {
    std::vector<Color> colors;
    Color32 expected;
};

class BlendColor : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendColor, AveragesAndCutsEachChannelToAByte) {
    const Color32 got = CmmUtil::BlendColor(GetParam().colors);
    const Color32 want = GetParam().expected;
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.a, want.a);
}

// Means are cut, not rounded: (173 + 30) / 2 = 101.5 gives 101, and 36.5 and 72.5 give 36 and 72.
// An empty list gives opaque black, so the mean must not divide by the count of zero.
INSTANTIATE_TEST_SUITE_P(
    Colors, BlendColor,
    testing::Values(
        BlendCase{{Color(173, 33, 50, 1), Color(30, 40, 95, 1)}, Color32{101, 36, 72, 255}},
        BlendCase{{Color(221, 255, 255, 1)}, Color32{221, 255, 255, 255}},
        // Alpha is ignored: the result is always opaque.
        BlendCase{{Color(10, 20, 30, 0), Color(20, 30, 40, 0.5f)}, Color32{15, 25, 35, 255}},
        // A mean above a byte keeps its low eight bits (300 -> 44).
        BlendCase{{Color(300, 0, 0, 1)}, Color32{44, 0, 0, 255}},
        BlendCase{{}, Color32{0, 0, 0, 255}}));

struct DigitCase {
    int number, k, digit;
};

TEST(CmmUtilDigits, DigitAtPosition) {
    // Position 0 is the units digit: for 1102 at 2, 1102 / 100 = 11 and 11 % 10 = 1. A negative
    // number keeps its sign in the digit. Positions past the last digit give 0, even 40, whose
    // power of ten no int can hold, and so does a negative position.
    const DigitCase cases[] = {{1102, 2, 1},  {1002, 2, 0}, {-1102, 2, -1}, {1234, 0, 4},
                               {1234, 3, 1},  {1234, 4, 0}, {2105, 2, 1},   {0, 2, 0},
                               {1234, 40, 0}, {7, -1, 0}};
    for (const DigitCase& c : cases)
        EXPECT_EQ(CmmUtil::GetDigit(c.number, c.k), c.digit) << c.number << " at " << c.k;
}

TEST(CmmUtilDigits, SumOfOneToN) {
    // Anything below 1 counts as 1, so the result is at least 1; from there it is n * (n + 1) / 2,
    // as in 10 * 11 / 2 = 55.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 3}, {3, 6}, {10, 55}};
    for (const auto& [n, sum] : cases) EXPECT_EQ(CmmUtil::Sum(n), sum) << n;
}

TEST(CmmUtilLangs, ThreeLanguagesInOrder) {
    const auto& langs = CmmUtil::Langs();
    ASSERT_EQ(langs.size(), 3u);
    EXPECT_EQ(langs[0].language, "Korean");
    EXPECT_EQ(langs[0].native, "한국어");
    EXPECT_EQ(langs[1].language, "English");
    EXPECT_EQ(langs[1].native, "English");
    EXPECT_EQ(langs[2].language, "Japanese");
    EXPECT_EQ(langs[2].native, "日本語");
}

}  // namespace
