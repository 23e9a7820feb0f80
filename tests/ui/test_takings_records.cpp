// The records kept beside the save: the last days' takings for the chart and every drink's
// serves and S serves for the book, each read back whatever the store holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/DayRecords.h"
#include "ui/ServeTally.h"
#include "ui/TakingsChart.h"

namespace {

using Day = DayRecords::Day;

TEST(DayRecords, ReadsWhatItCanAndKeepsTheLastFourteen) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Day> days;
    };
    const Case cases[] = {
        {"nothing stored", "", {}},
        {"round trip",
         DayRecords::Text({{1, 500, 120}, {2, -40, 300}}),
         {{1, 500, 120}, {2, -40, 300}}},
        {"not json", "[[1,500,120", {}},
        {"not a list", R"({"1":[500,120]})", {}},
        {"bad entries skipped",
         R"([[1,500,120],"x",[2,5],[3,1.5,2],[0,1,1],[4,3000000000,1],[5,6,7]])",
         {{1, 500, 120}, {5, 6, 7}}},
        {"a day twice keeps the later", "[[3,1,1],[3,9,9]]", {{3, 9, 9}}},
        {"out of order sorted", "[[4,1,1],[2,2,2]]", {{2, 2, 2}, {4, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DayRecords::Parse(c.text), c.days);
    }

    std::vector<Day> days;
    for (int d = 1; d <= 20; ++d) days = DayRecords::With(days, {d, d * 10, d});
    ASSERT_EQ(days.size(), DayRecords::kDays);
    EXPECT_EQ(days.front().day, 7);
    EXPECT_EQ(days.back().day, 20);
    EXPECT_EQ(DayRecords::With({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {2, 9, 9}),
              (std::vector<Day>{{1, 1, 1}, {2, 9, 9}}))
        << "a day played again, or a new café, drops the days after it";
    EXPECT_EQ((Day{1, -2147483647 - 1, 2147483647}).Profit(), -2147483647 - 1)
        << "a profit past the range stays at its end";
}

TEST(ServeTally, ReadsWhatItCanAndGivesTheShare) {
    struct Case {
        const char* what;
        std::string text;
        ServeTally::Counts counts;
    };
    const Case cases[] = {
        {"nothing stored", "", {}},
        {"round trip",
         ServeTally::Text({{1000, {4, 3}}, {2001, {1, 0}}}),
         {{1000, {4, 3}}, {2001, {1, 0}}}},
        {"not json", R"({"1000":[4,)", {}},
        {"bad entries skipped",
         R"({"1000":[4,3],"x":[1,1],"1001":[1,2],"1002":[-1,0],"1003":"4","1004":[2,2]})",
         {{1000, {4, 3}}, {1004, {2, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ServeTally::Parse(c.text), c.counts);
    }
    EXPECT_EQ(ServeTally::SharePercent({0, 0}), std::nullopt);
    EXPECT_EQ(ServeTally::SharePercent({3, 1}), 33);
    EXPECT_EQ(ServeTally::SharePercent({3, 2}), 67);
    EXPECT_EQ(ServeTally::SharePercent({5, 5}), 100);
}

TEST(TakingsChart, ValuesStandOnOneScaleFromTheLowestToTheHighest) {
    // Plot from -100 to 100: a range of -50..150 puts zero a quarter of the way up.
    EXPECT_FLOAT_EQ(TakingsChart::YOf(0, -50, 150, -100, 100), -50);
    EXPECT_FLOAT_EQ(TakingsChart::YOf(150, -50, 150, -100, 100), 100);
    EXPECT_FLOAT_EQ(TakingsChart::YOf(-50, -50, 150, -100, 100), -100);
    EXPECT_FLOAT_EQ(TakingsChart::YOf(7, 0, 0, -100, 100), -100) << "an empty range";
}

}  // namespace
