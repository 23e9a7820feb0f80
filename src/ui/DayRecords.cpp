/*
 * Keeps a short, ordered history of settled days as JSON text in the settings store. Record runs
 * the whole round trip: Load reads the stored string through Parse, With fits the new day in, and
 * Text writes the list back. Nothing is held between calls, so the store is the only memory.
 */
#include "ui/DayRecords.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/SettingsStore.h"

namespace {

using nlohmann::json;

// The kind is tested before the value is read, so a fraction such as 3.5 or a string is refused
// rather than converted.
bool IsInt32(const json& v) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<long long>();
    return n >= std::numeric_limits<std::int32_t>::min() &&
           n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// The subtraction is done in 64 bits and only then clamped: revenue 2147483647 with cost -1 gives
// 2147483647 instead of overflowing.
std::int32_t DayRecords::Day::Profit() const {
    const long long p = static_cast<long long>(revenue) - cost;
    return static_cast<std::int32_t>(std::clamp<long long>(
        p, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::vector<DayRecords::Day> DayRecords::Parse(const std::string& text) {
    std::vector<Day> days;
    if (text.empty()) return days;
    // With exceptions turned off, broken text yields a discarded value, which is no array either,
    // so it takes the same way out as valid JSON of another shape.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        Log::Warning("DayRecords: the stored days are not a list; the chart starts afresh");
        return days;
    }
    std::size_t skipped = 0;
    for (const json& entry : doc) {
        // The size is checked before any index is used. [5,1200,300] passes, while [0,1200,300] is
        // skipped because days start at 1.
        if (!entry.is_array() || entry.size() != 3 || !IsInt32(entry[0]) || !IsInt32(entry[1]) ||
            !IsInt32(entry[2]) || entry[0].get<long long>() < 1) {
            ++skipped;
            continue;
        }
        const Day d{entry[0].get<std::int32_t>(), entry[1].get<std::int32_t>(),
                    entry[2].get<std::int32_t>()};
        // When a day occurs twice, the later entry replaces the earlier one.
        std::erase_if(days, [&](const Day& kept) { return kept.day == d.day; });
        days.push_back(d);
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const Day& a, const Day& b) { return a.day < b.day; });
    // This must follow the sort, so that the front holds the oldest days: of 16 records the first
    // 2 go.
    if (days.size() > kDays) days.erase(days.begin(), days.end() - kDays);
    if (skipped > 0)
        Log::Warning("DayRecords: " + std::to_string(skipped) + " stored days could not be read");
    return days;
}

std::string DayRecords::Text(const std::vector<Day>& days) {
    json out = json::array();
    // Each day becomes an array of three numbers, in the order in which Parse reads them back.
    for (const Day& d : days) out.push_back({d.day, d.revenue, d.cost});
    return out.dump();
}

std::vector<DayRecords::Day> DayRecords::With(std::vector<Day> days, const Day& day) {
    // Days only go forward in one café: records from this day on belong to another (a new game
    // after a reset) or to this day played before, and give way.
    std::erase_if(days, [&](const Day& d) { return d.day >= day.day; });
    // What remains is earlier than the new day, so appending keeps the order without a sort: days
    // 1 to 5 with a new day 3 become 1, 2, 3.
    days.push_back(day);
    if (days.size() > kDays) days.erase(days.begin(), days.end() - kDays);
    return days;
}

std::vector<DayRecords::Day> DayRecords::Load() {
    const SettingsStore* store = SettingsStore::Instance();
    return store ? Parse(store->GetString(kStoreKey)) : std::vector<Day>{};
}

// Without a store the result holds just the given day, and nothing is written.
std::vector<DayRecords::Day> DayRecords::Record(const Day& day) {
    std::vector<Day> days = With(Load(), day);
    if (SettingsStore* store = SettingsStore::Instance()) store->SetString(kStoreKey, Text(days));
    return days;
}
