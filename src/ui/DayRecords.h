// The takings of the last days for the settlement's chart: each settled day's revenue and
// ingredient cost, kept in the settings store under a key of their own (the save in "data" stays
// as it is). A record that cannot be read is left out, never a reason to stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DayRecords {
public:
    static constexpr const char* kStoreKey = "dayRecords";
    static constexpr std::size_t kDays = 14;

    struct Day {
        std::int32_t day = 0;
        std::int32_t revenue = 0;
        std::int32_t cost = 0;
        std::int32_t Profit() const;
        bool operator==(const Day&) const = default;
    };

    // The days `text` holds, oldest first, at most kDays; entries that are not well formed are
    // skipped, and a text that is not a list at all gives none.
    static std::vector<Day> Parse(const std::string& text);
    static std::string Text(const std::vector<Day>& days);
    // `days` (oldest first) with `day` added after the days before it; a record of that day or a
    // later one is dropped (a day played again, or a new café after a reset). The last kDays kept.
    static std::vector<Day> With(std::vector<Day> days, const Day& day);

    // The store's days, and one more written back to it.
    static std::vector<Day> Load();
    static std::vector<Day> Record(const Day& day);
};
