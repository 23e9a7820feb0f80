// What made a grade, read off the grading's own comparison, and the line it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Catalog.h"
#include "service/GradeReason.h"
#include "service/Grading.h"

namespace {

using I = Ingredients;
using Units = std::vector<I>;

// Checks how a graded cup is put into words and how the ticket's ticks agree with the grading. The
// first test fills a Grading::Input, passes it through Grading::Evaluate, and gives the result to
// GradeReason::Of along with the item number, lateness and cup size. The text is then built from
// the Words below, so it can be compared as plain English without the game's string tables. The
// second test leaves GradeReason out and compares Grading::Ticks with Grading::Without, which must
// leave the same units.
GradeReason::Words English() {
    GradeReason::Words w;
    w.missing = "Missing: {0}";
    w.extra = "Extra: {0}";
    w.late = "Late";
    w.perfect = "Just right!";
    w.empty = "Empty cup";
    w.name = [](I unit) {
        switch (unit) {
            case I::ICE:
                return std::string("Ice");
            case I::COFFEE:
                return std::string("Espresso Shot");
            case I::WATER:
                return std::string("Water");
            case I::SYRUP_VANILA:
                return std::string("Vanilla Syrup");
            default:
                // A unit without a name here shows up as its code number, so an unexpected unit
                // can be identified in a failed comparison.
                return std::to_string(ToInt(unit));
        }
    };
    return w;
}

TEST(GradeReason, TheLineFollowsTheGradingsComparison) {
    Coffee americano;
    americano.no = 1002;
    // Water is listed twice so that counts matter: a cup with one water still lacks one, and a cup
    // with none gives a single entry with a count of 2.
    americano.listIce = {I::ICE, I::COFFEE, I::WATER, I::WATER};
    Coffee freeChoice;
    freeChoice.no = Catalog::kFreeChoiceNo;

    struct Case {
        const char* what;
        const Coffee* item;
        Units added, cup;
        bool late;
        std::string line;
    };
    // The lists come in a fixed order, missing, extra, then late, joined by a middle dot. A cup
    // without units is the exception: it gives the empty text alone, although the four recipe
    // units are missing too.
    const Case cases[] = {
        {"perfect", &americano, {}, {I::WATER, I::ICE, I::WATER, I::COFFEE}, false, "Just right!"},
        {"one missing of two",
         &americano,
         {},
         {I::ICE, I::COFFEE, I::WATER},
         false,
         "Missing: Water"},
        {"both of a pair missing",
         &americano,
         {},
         {I::ICE, I::COFFEE},
         false,
         "Missing: Water \u00d72"},
        {"a surplus of a wanted unit",
         &americano,
         {},
         {I::ICE, I::ICE, I::COFFEE, I::WATER, I::WATER},
         false,
         "Extra: Ice"},
        {"a missing extra",
         &americano,
         {I::SYRUP_VANILA},
         {I::ICE, I::COFFEE, I::WATER, I::WATER},
         false,
         "Missing: Vanilla Syrup"},
        {"missing, surplus and late in order",
         &americano,
         {},
         {I::COFFEE, I::WATER, I::WATER, I::SYRUP_VANILA},
         true,
         "Missing: Ice \u00b7 Extra: Vanilla Syrup \u00b7 Late"},
        {"late and otherwise right",
         &americano,
         {},
         {I::ICE, I::COFFEE, I::WATER, I::WATER},
         true,
         "Late"},
        {"an empty cup lists nothing else", &americano, {}, {}, false, "Empty cup"},
        {"the free choice has nothing extra",
         &freeChoice,
         {},
         {I::SYRUP_ROSE, I::SODA},
         false,
         "Just right!"},
        {"the free choice late", &freeChoice, {}, {I::SODA}, true, "Late"},
    };
    // With no prices the pay means nothing here, so the checks below look at the line and the
    // grade alone.
    const CatalogMap<std::int32_t, Ingredient2> noPrices;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grading::Input input;
        input.coffee = c.item;
        input.isIce = true;
        input.added = c.added;
        input.cup = c.cup;
        input.isTimeOut = c.late;
        const Grading::Result result = Grading::Evaluate(input, noPrices);
        const GradeReason reason =
            GradeReason::Of(result, c.item->no, c.late, static_cast<int>(c.cup.size()));
        EXPECT_EQ(reason.Line(English()), c.line);
        // The line and the grade come from one comparison: a perfect line only for an S.
        EXPECT_EQ(reason.Perfect(), result.grade == Grade::S);
    }
}

// The ticket's ticks: each cup unit covers one expected unit of its code, the earliest first,
// and the unticked ones are the units the grade counts as missing.
TEST(GradeReason, TicksCoverOneUnitEachAndLeaveTheMissingOnes) {
    const Units expected = {I::COFFEE, I::MILK_STEAMED, I::MILK_STEAMED, I::TOPPING_WHIPPING};
    struct Case {
        const char* what;
        Units cup;
        std::vector<bool> ticked;
    };
    const Case cases[] = {
        {"nothing yet", {}, {false, false, false, false}},
        {"cold milk is not steamed milk", {I::MILK, I::MILK}, {false, false, false, false}},
        {"one of two, the first", {I::MILK_STEAMED}, {false, true, false, false}},
        {"a surplus ticks nothing more",
         {I::MILK_STEAMED, I::MILK_STEAMED, I::MILK_STEAMED},
         {false, true, true, false}},
        {"any order", {I::TOPPING_WHIPPING, I::COFFEE}, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<bool> ticked = Grading::Ticks(expected, c.cup);
        EXPECT_EQ(ticked, c.ticked);
        // Rebuilds the missing list from the ticks. With one steamed milk in the cup, the first of
        // the two is ticked, leaving coffee, one steamed milk and the topping. Comparing vectors
        // also checks the order, so Without has to keep the order of the expected list.
        Units unticked;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!ticked[i]) unticked.push_back(expected[i]);
        std::vector<I> missing = Grading::Without(expected, c.cup);
        EXPECT_EQ(unticked, missing);
    }
}

}  // namespace
