/*
 * Keeps serve and S counts per drink as one JSON object in the settings store, each drink number
 * mapped to a pair such as "12": [5, 2]. Load and Add both go through Parse, which drops bad
 * entries one by one, and Add writes the whole map back through Text, so dropped entries leave the
 * store with the next serve.
 */
#include "ui/ServeTally.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/CmmUtil.h"
#include "engine/Log.h"
#include "platform/SettingsStore.h"

namespace {

using nlohmann::json;

std::optional<std::int32_t> Number(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<long long>();
    // An unsigned value too large for long long turns negative in the conversion, so the lower
    // bound refuses it too.
    if (n < 0 || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

}  // namespace

ServeTally::Counts ServeTally::Parse(const std::string& text) {
    Counts counts;
    if (text.empty()) return counts;
    // With exceptions off, broken JSON comes back as a discarded value, which is no object.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("ServeTally: the stored tally is not readable; it starts afresh");
        return counts;
    }
    for (const auto& [key, entry] : doc.items()) {
        std::int32_t no = 0;
        // The number must use up the whole key: "12x" stops at the x and is skipped.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), no);
        if (error != std::errc() || end != key.data() + key.size() || !entry.is_array() ||
            entry.size() != 2)
            continue;
        const auto serves = Number(entry[0]);
        const auto s = Number(entry[1]);
        if (!serves || !s || *s > *serves) continue;
        counts[no] = {*serves, *s};
    }
    return counts;
}

std::string ServeTally::Text(const Counts& counts) {
    json out = json::object();
    for (const auto& [no, c] : counts) out[std::to_string(no)] = {c.serves, c.s};
    return out.dump();
}

std::optional<int> ServeTally::SharePercent(const Count& count) {
    if (count.serves <= 0) return std::nullopt;
    // Halves round up: 1 S in 8 serves is 12.5, shown as 13.
    return static_cast<int>(
        std::lround(100.0 * static_cast<double>(count.s) / static_cast<double>(count.serves)));
}

ServeTally::Counts ServeTally::Load() {
    const SettingsStore* store = SettingsStore::Instance();
    return store ? Parse(store->GetString(kStoreKey)) : Counts{};
}

void ServeTally::Add(std::int32_t no, bool isS) {
    SettingsStore* store = SettingsStore::Instance();
    if (!store) return;
    Counts counts = Parse(store->GetString(kStoreKey));
    // A drink's first serve creates its entry here at zero.
    Count& c = counts[no];
    c.serves = CmmUtil::AddClamped(c.serves, 1);
    if (isS) c.s = CmmUtil::AddClamped(c.s, 1);
    store->SetString(kStoreKey, Text(counts));
}
