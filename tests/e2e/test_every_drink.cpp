// Every drink of the bundled catalog, in each of its forms, made with real gestures from a save
// that owns what it needs, and graded S.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/BookMedal.h"
#include "tests/e2e/DrinkFixture.h"

namespace {

struct Form {
    int no;
    bool iced;
    std::vector<int> units;
};

std::vector<Form> CatalogForms() {
    std::ifstream in(std::filesystem::path(DAYBREW_TEST_SOURCE_DIR) / "assets/data.json");
    const nlohmann::json catalog = nlohmann::json::parse(in);
    std::vector<Form> forms;
    for (const auto& item : catalog["coffeeList"])
        for (const bool iced : {false, true}) {
            const nlohmann::json& list = item[iced ? "listIce" : "listHot"];
            if (!list.empty()) forms.push_back({item["no"], iced, list.get<std::vector<int>>()});
        }
    return forms;
}

class EveryDrink : public DrinkTest, public testing::WithParamInterface<Form> {};

TEST_P(EveryDrink, IsMadeToS) {
    const Form& form = GetParam();
    StartOwning(form.no, Owned(form.units), {{kMachine, 2}, {kDispenser, 3}, {kCupSize, 3}}, 1,
                form.iced);
    ASSERT_EQ(State()["order"]["no"], form.no);
    ASSERT_EQ(State()["order"]["isIce"], form.iced);
    const std::vector<int> units = OrderedUnits();
    MakeAndServe(units);
    const nlohmann::json served = State();
    EXPECT_EQ(served["grade"], "S") << "cup " << served["cup"].dump();
    EXPECT_EQ(served["save"]["cntDic"][std::to_string(form.no)], 1) << "an S serve counts";
}

std::string FormName(const testing::TestParamInfo<Form>& info) {
    return std::to_string(info.param.no) + (info.param.iced ? "_Iced" : "_Hot");
}

INSTANTIATE_TEST_SUITE_P(Catalog, EveryDrink, testing::ValuesIn(CatalogForms()), FormName);

// A drink one serve short of bronze, made to its recipe and served: the book, opened the same
// day, shows the serve in its gauge and the bronze medal.
TEST_F(DrinkTest, AnSServeMovesTheBooksGaugeTheSameDay) {
    constexpr int kDrink = 1002;
    StartOwning(kDrink, {}, {{kMachine, 2}, {kDispenser, 3}, {kCupSize, 3}}, 1, false, 9);
    MakeAndServe(OrderedUnits());
    const nlohmann::json served = State();
    ASSERT_EQ(served["grade"], "S") << "cup " << served["cup"].dump();
    EXPECT_EQ(served["save"]["cntDic"][std::to_string(kDrink)], 10);

    Run("tap Btn_MenuBook");
    Run("step 0.1");
    ASSERT_TRUE(Shown("MenuBook"));
    const nlohmann::json fill = Get(BookMedal::EntryPath(kDrink) + "/GageWrap/Fill")["fill"];
    ASSERT_TRUE(fill.is_number()) << fill.dump();
    EXPECT_NEAR(fill.get<float>(), 0.2f, 1e-5);
    EXPECT_EQ(BookMedal::Of(kDrink), 0) << "bronze";
}

}  // namespace
