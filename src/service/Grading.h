// How a served drink is judged and paid: the cup against the recipe and the extras, the grade,
// the order's revenue and cost, and whether the serve counts towards the item's medals. Pure:
// it reads only what it is given, so the whole rule can be checked as one table.
#pragma once

#include <cstdint>
#include <vector>

#include "data/CatalogMap.h"
#include "data/Coffee.h"
#include "data/Ingredient2.h"
#include "data/Ingredients.h"
#include "service/Grade.h"

class Grading {
public:
    // Serve counts stop here in play: the gold medal.
    static constexpr std::int32_t kCountLimit = 50;
    // From this count on an item is completed in the menu book and pays a fifth more.
    static constexpr std::int32_t kCompletedCount = 100;

    struct Input {
        const Coffee* coffee = nullptr;  // the ordered item as the catalog has it
        bool isIce = false;
        std::vector<Ingredients> added;  // the order's extras
        std::vector<Ingredients> cup;    // the units in the cup, in the order they went in
        std::vector<Ingredients> used;   // the ingredient-cost list of the order
        bool isTimeOut = false;
        std::int32_t count = 0;  // the item's serve count before this serve
    };

    struct Result {
        Grade grade = Grade::D;
        int missing = 0;                        // expected units the cup lacks (one per occurrence)
        int surplus = 0;                        // cup units the order did not ask for
        std::vector<Ingredients> missingUnits;  // those units, in the order's order
        std::vector<Ingredients> surplusUnits;  // those units, in the cup's order
        std::int32_t ingrPrice = 0;             // what the used ingredients cost
        std::int32_t baseRevenue = 0;  // the recipe's value (the cup's, for the free choice)
        float revenue = 0;             // base revenue times the grade's factor, fifth included
        bool counts = false;           // an S serve below the limit: the count grows by one
    };

    // The recipe of the ordered form followed by the extras.
    static std::vector<Ingredients> Expected(const Coffee& coffee, bool isIce,
                                             const std::vector<Ingredients>& added);
    // `from` with one occurrence of each unit of `take` removed where there is one.
    static std::vector<Ingredients> Without(std::vector<Ingredients> from,
                                            const std::vector<Ingredients>& take);
    // For each expected unit, in order, whether the cup holds it: each cup unit covers one
    // expected unit of its code, the earliest not yet covered. The units left unticked are the
    // missing ones the grade counts.
    static std::vector<bool> Ticks(const std::vector<Ingredients>& expected,
                                   const std::vector<Ingredients>& cup);
    // m missing, s surplus, n units in the cup.
    static Grade GradeOf(std::int32_t no, int m, int s, int n, bool isTimeOut);
    static float Factor(Grade grade);
    // A completed item's positive revenue grows by a fifth: the product in double precision,
    // rounded to single before the addition.
    static float WithFifth(float revenue);
    // The sum of the unit prices; a code the catalog lacks is priced 0 with a log line.
    static std::int32_t PriceOf(const std::vector<Ingredients>& units,
                                const CatalogMap<std::int32_t, Ingredient2>& ingredients);

    // The whole judgement of one serve.
    static Result Evaluate(const Input& input,
                           const CatalogMap<std::int32_t, Ingredient2>& ingredients);
};
