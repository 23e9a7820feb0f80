// Every serve and every S serve per drink, for the menu book's share of S grades. The save's
// serve count stops at the gold medal and counts only S, so the tally keeps its own numbers in
// the settings store under a key of its own. A tally that cannot be read starts afresh.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class ServeTally {
public:
    static constexpr const char* kStoreKey = "serveTally";

    struct Count {
        std::int32_t serves = 0;
        std::int32_t s = 0;
        bool operator==(const Count&) const = default;
    };
    using Counts = std::map<std::int32_t, Count>;

    // Entries that are not well formed (an S count above the serves, a negative number, a drink
    // that is not a number) are left out.
    static Counts Parse(const std::string& text);
    static std::string Text(const Counts& counts);
    // The share of S among the serves, in whole percent; none before the first serve.
    static std::optional<int> SharePercent(const Count& count);

    static Counts Load();
    // One more serve of drink `no`, an S or not, written to the store.
    static void Add(std::int32_t no, bool isS);
};
