/*
 * Judges one serve from the values passed in. Evaluate joins recipe and extras into one expected
 * list, matches it against the cup in both directions, and hands the resulting counts to GradeOf.
 * The grade's factor then turns the base value into revenue, while the cost is summed separately
 * from the used list. Matching goes unit by unit, so a doubled ingredient has to be in the cup
 * twice.
 */
#include "service/Grading.h"

#include <algorithm>
#include <string>

#include "data/Catalog.h"
#include "data/CmmUtil.h"
#include "engine/Log.h"

std::vector<Ingredients> Grading::Expected(const Coffee& coffee, bool isIce,
                                           const std::vector<Ingredients>& added) {
    std::vector<Ingredients> expected = isIce ? coffee.listIce : coffee.listHot;
    expected.insert(expected.end(), added.begin(), added.end());
    return expected;
}

std::vector<Ingredients> Grading::Without(std::vector<Ingredients> from,
                                          const std::vector<Ingredients>& take) {
    for (Ingredients unit : take) {
        // Erasing the earliest match keeps the rest in order: taking one 7 from 7, 3, 7 leaves 3,
        // 7.
        auto it = std::find(from.begin(), from.end(), unit);
        if (it != from.end()) from.erase(it);
    }
    return from;
}

std::vector<bool> Grading::Ticks(const std::vector<Ingredients>& expected,
                                 const std::vector<Ingredients>& cup) {
    std::vector<bool> ticked(expected.size(), false);
    for (Ingredients unit : cup)
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!ticked[i] && expected[i] == unit) {
                ticked[i] = true;
                // Without this break one cup unit would tick every expected unit of its code, and
                // a missing second portion would go unnoticed.
                break;
            }
    return ticked;
}

Grade Grading::GradeOf(std::int32_t no, int m, int s, int n, bool isTimeOut) {
    // Checked first, so that an empty cup gets D even for the free choice or an order that expects
    // nothing.
    if (n == 0) return Grade::D;
    const int base = isTimeOut ? 90 : 100;
    // Any drink is the right one for the free choice; only lateness costs it.
    if (no == Catalog::kFreeChoiceNo || m + s == 0) return base == 100 ? Grade::S : Grade::A;
    // Nothing in the cup belongs to the order: another drink altogether.
    if (s == n) return Grade::D;
    // Each wrong unit costs ten points, as much as being late. One missing and one surplus unit
    // give 80 and an A on time, but 70 and a B when late.
    const int score = base - 10 * (m + s);
    if (score >= 100) return Grade::S;
    if (score >= 80) return Grade::A;
    if (score >= 50) return Grade::B;
    if (score >= 20) return Grade::C;
    return Grade::D;
}

float Grading::Factor(Grade grade) {
    switch (grade) {
        case Grade::S:
            return 2.1f;
        case Grade::A:
            return 1.4f;
        case Grade::B:
            return 0.5f;
        case Grade::C:
            return 0.f;
        case Grade::D:
            // A negative factor makes the revenue a loss: a base of 1000 becomes -500.
            return -0.5f;
    }
    return 0.f;
}

float Grading::WithFifth(float revenue) {
    const auto fifth = static_cast<float>(static_cast<double>(revenue) * 0.2);
    return revenue + fifth;
}

std::int32_t Grading::PriceOf(const std::vector<Ingredients>& units,
                              const CatalogMap<std::int32_t, Ingredient2>& ingredients) {
    std::int32_t sum = 0;
    for (Ingredients unit : units) {
        if (const Ingredient2* ingr = ingredients.Find(ToInt(unit)))
            sum = CmmUtil::AddClamped(sum, ingr->price);
        else
            Log::Error("Grading: no catalog price for ingredient " + std::to_string(ToInt(unit)));
    }
    return sum;
}

Grading::Result Grading::Evaluate(const Input& input,
                                  const CatalogMap<std::int32_t, Ingredient2>& ingredients) {
    Result r;
    if (input.coffee == nullptr) {
        Log::Error("Grading: a serve without an ordered item");
        // The grade stays D and the revenue 0, yet the ingredients used are still charged.
        r.ingrPrice = PriceOf(input.used, ingredients);
        return r;
    }
    const Coffee& coffee = *input.coffee;
    const std::vector<Ingredients> expected = Expected(coffee, input.isIce, input.added);
    const std::vector<bool> ticked = Ticks(expected, input.cup);
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!ticked[i]) r.missingUnits.push_back(expected[i]);
    // Both directions pair off the same number of units per code, so missing and surplus agree on
    // what matched.
    r.surplusUnits = Without(input.cup, expected);
    r.missing = static_cast<int>(r.missingUnits.size());
    r.surplus = static_cast<int>(r.surplusUnits.size());
    const int n = static_cast<int>(input.cup.size());
    r.grade = GradeOf(coffee.no, r.missing, r.surplus, n, input.isTimeOut);

    r.ingrPrice = PriceOf(input.used, ingredients);
    // The free choice has no recipe to price: it is paid by what the player put in.
    r.baseRevenue =
        PriceOf(coffee.no == Catalog::kFreeChoiceNo ? input.cup : expected, ingredients);
    r.revenue = static_cast<float>(r.baseRevenue) * Factor(r.grade);
    // The sign test keeps the bonus from enlarging the loss of a D. An S on a base of 1000 gives
    // 2100, or 2520 once completed.
    if (r.revenue > 0 && input.count >= kCompletedCount) r.revenue = WithFifth(r.revenue);
    // The count is the one before this serve, so an S at 49 still counts and one at 50 does not.
    r.counts = r.grade == Grade::S && input.count < kCountLimit;
    return r;
}
