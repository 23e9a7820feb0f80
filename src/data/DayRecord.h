// The day in progress as the store keeps it: the orders served so far with their grades and
// takings, the day's totals, and where the order generator stands (the game's random source and
// the order weights) for the next order, so that a later run goes on from there as this one would
// have. It is bound to the save committed with it (by that text's CRC-32) and carries a check of
// its own; whatever it claims is checked before anything of it is used.
#pragma once

#include "data/CatalogMap.h"
#include "data/CmmUtil.h"
#include "data/Coffee.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class SaveData;

// A stored text that is not a day record of this build.
class DayRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DayRecord {
    static constexpr int kVersion = 1;

    struct Served {
        std::int32_t no = 0;  // the menu item
        bool isIce = false;
        int grade = 0;      // Grade: S 0 .. D 4
        float revenue = 0;  // the order's takings, as the grading priced them
        std::int32_t cost = 0;
        bool operator==(const Served&) const = default;
    };

    std::int32_t day = 0;
    std::uint32_t saveCheck = 0;  // CRC-32 of the save text committed with it
    std::vector<Served> orders;
    float totalRevenue = 0;
    std::int32_t totalIngrPrice = 0;
    // Where the next order's draws begin, and the weights they draw over (the save's keys, in
    // its order).
    CmmUtil::SourcePosition source;
    std::vector<std::pair<std::int32_t, double>> weights;

    bool operator==(const DayRecord&) const = default;

    // "<CRC-32 of the rest, 8 hex digits> <JSON>".
    std::string ToText() const;
    // Throws DayRecordError saying what is wrong: not a record, a failed check, another version,
    // a member missing or of the wrong kind.
    static DayRecord FromText(const std::string& text);

    // Why the record cannot be the day in progress of `save` (stored as `saveText`) with this
    // catalog, or "" when it can: another day or another save, more orders than a day has, an
    // order or grade that cannot be, totals that are not the sum of the orders, weights that are
    // not the save's, a source position no day reaches.
    std::string Problem(const SaveData& save, const std::string& saveText, std::size_t maxOrders,
                        const CatalogMap<std::int32_t, Coffee>& menu) const;

    // The most raw draws a record may ask the source to be run on by (a long session draws a
    // few thousand a day).
    static constexpr std::uint64_t kMaxDraws = 50'000'000;
};
