/*
 * Turns the day in progress into one checked line of text and back, then decides whether what came
 * back fits the save. ToText writes JSON and puts its CRC-32 in front; FromText verifies that
 * check before it parses, then takes the members through helpers that throw DayRecordError on a
 * wrong kind or range. FromText judges form only, so Problem has to return an empty string before
 * the record is used: it compares the record with the save, the menu and its own totals.
 */
#include "data/DayRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "data/SaveData.h"
#include "formats/Crc32.h"

namespace {

// Amounts beyond these come from no day of play (money itself stops at 9,999,999).
constexpr double kMaxAmount = 1e7;
constexpr double kMaxWeight = 1e12;
constexpr int kLastGrade = 4;

// The zero padding keeps the check eight characters wide, so 0x1f becomes 0000001f and the space
// FromText looks for stays at index 8.
std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) throw DayRecordError(std::string("no member \"") + name + "\"");
    return *it;
}

template <typename T>
T Integer(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_number_integer())
        throw DayRecordError(std::string("\"") + name + "\" is not a whole number");
    if constexpr (std::is_unsigned_v<T>) {
        // The parser stores a non-negative integer as unsigned, so this kind test alone turns away
        // -1.
        if (!value.is_number_unsigned())
            throw DayRecordError(std::string("\"") + name + "\" is negative");
        return value.get<T>();
    } else {
        // Reading 64 bits first lets a value such as 3000000000 be refused for a 32-bit T instead
        // of being cut down to another number.
        const auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            throw DayRecordError(std::string("\"") + name + "\" is out of range");
        return static_cast<T>(wide);
    }
}

// Whole numbers pass too, but null does not, and null is what the JSON library writes for a NaN or
// an infinity.
double Number(const nlohmann::json& value, const char* name) {
    if (!value.is_number()) throw DayRecordError(std::string("\"") + name + "\" is not a number");
    return value.get<double>();
}

const nlohmann::json& Array(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = Member(object, name);
    if (!value.is_array()) throw DayRecordError(std::string("\"") + name + "\" is not a list");
    return value;
}

bool Finite(double value, double limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}

}  // namespace

std::string DayRecord::ToText() const {
    nlohmann::json served = nlohmann::json::array();
    // Widening a float revenue to double is exact, so narrowing it in FromText gives back the same
    // value and Problem can compare the totals with !=.
    for (const Served& s : orders)
        served.push_back({{"no", s.no},
                          {"ice", s.isIce},
                          {"grade", s.grade},
                          {"revenue", static_cast<double>(s.revenue)},
                          {"cost", s.cost}});
    nlohmann::json w = nlohmann::json::array();
    // The braces make a two-element array because the key is not a string; FromText expects that
    // shape.
    for (const auto& [key, weight] : weights) w.push_back({key, weight});
    const nlohmann::json body = {{"version", kVersion},
                                 {"day", day},
                                 {"save", Hex(saveCheck)},
                                 {"orders", served},
                                 {"revenue", static_cast<double>(totalRevenue)},
                                 {"cost", totalIngrPrice},
                                 {"seed", source.seed},
                                 {"draws", source.draws},
                                 {"weights", w}};
    const std::string json = body.dump();
    return Hex(Crc32::Of(json)) + " " + json;
}

DayRecord DayRecord::FromText(const std::string& text) {
    // Eight digits, a space and at least one character of JSON make ten; this test also keeps the
    // index and the substr below in range.
    if (text.size() < 10 || text[8] != ' ') throw DayRecordError("not a day record");
    const std::string json = text.substr(9);
    if (text.compare(0, 8, Hex(Crc32::Of(json))) != 0)
        throw DayRecordError("its check does not match: it was changed after it was written");
    // With exceptions off, a failed parse yields a discarded value, which is not an object and so
    // is refused by the next line.
    const nlohmann::json body = nlohmann::json::parse(json, nullptr, false);
    if (!body.is_object()) throw DayRecordError("not a day record");
    const int version = Integer<int>(body, "version");
    if (version != kVersion)
        throw DayRecordError("written by another version (" + std::to_string(version) + ")");

    DayRecord r;
    r.day = Integer<std::int32_t>(body, "day");
    const nlohmann::json& save = Member(body, "save");
    if (!save.is_string() || save.get<std::string>().size() != 8)
        throw DayRecordError("\"save\" is not a check");
    // stoul stops quietly at the first character that is not a hex digit, so 12345xyz would give
    // 0x12345 with `used` at 5; the count catches that. No digits at all raises invalid_argument,
    // a logic_error. DayRecordError is a runtime_error, so the throw inside the block passes this
    // catch.
    try {
        std::size_t used = 0;
        r.saveCheck = static_cast<std::uint32_t>(std::stoul(save.get<std::string>(), &used, 16));
        if (used != 8) throw DayRecordError("\"save\" is not a check");
    } catch (const std::logic_error&) {
        throw DayRecordError("\"save\" is not a check");
    }
    for (const nlohmann::json& s : Array(body, "orders")) {
        if (!s.is_object()) throw DayRecordError("an order is not a record");
        Served served;
        served.no = Integer<std::int32_t>(s, "no");
        const nlohmann::json& ice = Member(s, "ice");
        if (!ice.is_boolean()) throw DayRecordError("\"ice\" is not true or false");
        served.isIce = ice.get<bool>();
        served.grade = Integer<int>(s, "grade");
        served.revenue = static_cast<float>(Number(Member(s, "revenue"), "revenue"));
        served.cost = Integer<std::int32_t>(s, "cost");
        r.orders.push_back(served);
    }
    r.totalRevenue = static_cast<float>(Number(Member(body, "revenue"), "revenue"));
    r.totalIngrPrice = Integer<std::int32_t>(body, "cost");
    r.source.seed = Integer<std::uint64_t>(body, "seed");
    r.source.draws = Integer<std::uint64_t>(body, "draws");
    for (const nlohmann::json& pair : Array(body, "weights")) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer())
            throw DayRecordError("a weight is not a key and a number");
        const auto key = pair[0].get<std::int64_t>();
        if (key < std::numeric_limits<std::int32_t>::min() ||
            key > std::numeric_limits<std::int32_t>::max())
            throw DayRecordError("a weight's key is out of range");
        r.weights.emplace_back(static_cast<std::int32_t>(key), Number(pair[1], "weight"));
    }
    return r;
}

std::string DayRecord::Problem(const SaveData& save, const std::string& saveText,
                               std::size_t maxOrders,
                               const CatalogMap<std::int32_t, Coffee>& menu) const {
    if (saveCheck != Crc32::Of(saveText)) return "it belongs to another save";
    if (day != save.day)
        return "it is of day " + std::to_string(day) + " and the save is on day " +
               std::to_string(save.day);
    if (orders.size() > maxOrders)
        return std::to_string(orders.size()) + " orders served, more than a day has";

    // The totals are the orders' takings summed as the day summed them.
    float revenue = 0;
    std::int32_t cost = 0;
    for (const Served& s : orders) {
        const Coffee* item = menu.Find(s.no);
        const bool owned = std::find(save.coffeeList.begin(), save.coffeeList.end(), s.no) !=
                           save.coffeeList.end();
        if (!item || !owned) return "item " + std::to_string(s.no) + " is not on the player's menu";
        if (s.isIce ? !item->HasIce() : !item->HasHot())
            return "item " + std::to_string(s.no) + " is not made " + (s.isIce ? "iced" : "hot");
        if (s.grade < 0 || s.grade > kLastGrade) return "grade " + std::to_string(s.grade);
        // Revenue may be negative, down to -10,000,000, while cost must lie from 0 to 10,000,000.
        if (!Finite(s.revenue, kMaxAmount) || s.cost < 0 || s.cost > kMaxAmount)
            return "an order's takings are out of range";
        // Float addition rounds at each step, so the sum depends on the order: 16777216 + 1 stays
        // 16777216. The list must keep the order in which the day added its takings for the exact
        // comparison below to hold.
        revenue += s.revenue;
        cost = CmmUtil::AddClamped(cost, s.cost);
    }
    // A NaN total is refused here as well, since it differs from everything.
    if (revenue != totalRevenue || cost != totalIngrPrice)
        return "the day's totals are not its orders' sum";
    if (source.draws > kMaxDraws) return "the random source is too far on";

    // The generator's weights are the save's keys, in its order.
    if (weights.size() != save.weightDic.Count()) return "the weights are not the save's";
    std::size_t i = 0;
    for (const auto& [key, weight] : save.weightDic) {
        (void)weight;
        // Keys must agree position by position, so the same keys in another order fail. The
        // weights are not compared with the save's; they only have to lie from 0 to 1e12.
        if (weights[i].first != key || !Finite(weights[i].second, kMaxWeight) ||
            weights[i].second < 0)
            return "the weights are not the save's";
        ++i;
    }
    return "";
}
