// What made a served drink's grade, in the player's words: the units the cup lacked, the ones it
// did not need, lateness, an empty cup. Read off the grading's own comparison, never worked out
// a second time, so the line under the stamp and the grade cannot disagree.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Ingredients.h"
#include "service/Grading.h"

class GradeReason {
public:
    std::vector<Ingredients> missing;  // in the order's order
    std::vector<Ingredients> extra;    // in the cup's order
    bool late = false;
    bool empty = false;  // nothing was served at all

    // The free choice takes any drink, so only lateness or an empty cup can be held against it.
    static GradeReason Of(const Grading::Result& result, std::int32_t no, bool late, int cupUnits);

    bool Perfect() const { return missing.empty() && extra.empty() && !late && !empty; }

    // The texts a line is made of; "{0}" in `missing` and `extra` stands for the names.
    struct Words {
        std::string missing;  // "Missing: {0}"
        std::string extra;    // "Extra: {0}"
        std::string late;     // "Late"
        std::string perfect;  // said when nothing was wrong
        std::string empty;
        std::function<std::string(Ingredients)> name;
    };
    // One short line: each part once, a repeated unit as "name ×2", parts joined by " · ".
    std::string Line(const Words& words) const;
};
