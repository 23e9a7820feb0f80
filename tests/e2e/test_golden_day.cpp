// A scripted first day with a fixed seed, each order made to its recipe by a player who knows
// them all, reduced to what the player sees happen (each order, each grade, the day's totals and
// the settled save with its medal counts), against a checked-in expectation. A change
// that alters the game's course shows here as a diff; when it is meant, the new run written next
// to the build becomes the expectation.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/DrinkFixture.h"

namespace {

std::string Fixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using GoldenDayTest = DrinkTest;

TEST_F(GoldenDayTest, TheFirstDayWithSeedSevenPlaysAsRecorded) {
    ASSERT_TRUE(WaitForStart());
    Run("tap Btn_Start");
    std::ostringstream log;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
        const nlohmann::json order = State()["order"];
        log << "order " << n << ": " << order["no"] << (order["isIce"] == true ? " iced" : " hot")
            << " extras " << order["added"].dump() << '\n';
        Run("tap Btn_OK");
        MakeAndServe(OrderedUnits());
        const nlohmann::json served = State();
        log << "served " << n << ": grade " << served["grade"].get<std::string>()
            << ", day revenue " << Fixed2(served["totalRevenue"].get<double>()) << ", day cost "
            << served["totalIngrPrice"] << '\n';
    }
    ASSERT_TRUE(StepUntilShown("Btn_NextDay", 20));
    const nlohmann::json save = State()["save"];
    log << "settled: day " << save["day"] << ", money " << save["money"] << ", weights "
        << save["weightDic"].dump() << ", serves " << save["cntDic"].dump() << '\n';

    const std::filesystem::path expected =
        std::filesystem::path(DAYBREW_TEST_SOURCE_DIR) / "tests/e2e/golden/day1_seed7.txt";
    const std::filesystem::path actual =
        std::filesystem::path(DAYBREW_TEST_BINARY_DIR) / "golden/day1_seed7.txt";
    if (log.str() != ReadFile(expected)) {
        std::filesystem::create_directories(actual.parent_path());
        std::ofstream(actual) << log.str();
        FAIL() << "the day went differently; this run is in " << actual << ":\n" << log.str();
    }
}

}  // namespace
