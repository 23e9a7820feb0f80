// Filling plain records from JSON documents by field name: enumerations read as integers,
// members no field names are ignored, a member of the wrong type is a JsonError naming it.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace JsonMap {

// Documents nest a handful of levels; anything deeper is refused.
constexpr int kMaxDepth = 32;

// Parses text into a document; a syntax error becomes a JsonError with its byte offset.
nlohmann::json Parse(const std::string& text);

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] void WrongType(const std::string& member, const char* expected,
                            const nlohmann::json& got);
[[noreturn]] void OutOfRange(const std::string& member, const nlohmann::json& got,
                             const char* range);

template <typename T>
concept HasStaticFromJson = requires(const nlohmann::json& j, T& out, const std::string& path) {
    T::FromJson(j, out, path);
};

// "[lo, hi]", built out of line (g++ 12 warns falsely about inlined string concatenation).
std::string RangeText(long long lo, unsigned long long hi);

// Reads an integer of any width into I, refusing values I cannot hold (an unsigned document
// value above the signed maximum must not wrap into range on the way).
template <typename I>
I ReadInteger(const nlohmann::json& value, const std::string& member) {
    if (!value.is_number_integer()) WrongType(member, "an integer", value);
    static const std::string range =
        RangeText(static_cast<long long>(std::numeric_limits<I>::min()),
                  static_cast<unsigned long long>(std::numeric_limits<I>::max()));
    if (value.is_number_unsigned()) {
        const auto wide = value.get<unsigned long long>();
        if (wide > static_cast<unsigned long long>(std::numeric_limits<I>::max()))
            OutOfRange(member, value, range.c_str());
        return static_cast<I>(wide);
    }
    const auto wide = value.get<long long>();
    if constexpr (std::is_signed_v<I>) {
        if (wide < static_cast<long long>(std::numeric_limits<I>::min()) ||
            wide > static_cast<long long>(std::numeric_limits<I>::max()))
            OutOfRange(member, value, range.c_str());
    } else {
        if (wide < 0 || static_cast<unsigned long long>(wide) > std::numeric_limits<I>::max())
            OutOfRange(member, value, range.c_str());
    }
    return static_cast<I>(wide);
}

}  // namespace detail

// Reads one value; `member` names it in the error.
template <typename T>
void Read(const nlohmann::json& value, const std::string& member, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) detail::WrongType(member, "a boolean", value);
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(value, member));
    } else if constexpr (std::is_integral_v<T>) {
        out = detail::ReadInteger<T>(value, member);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) detail::WrongType(member, "a number", value);
        const double wide = value.get<double>();
        // Narrowing a double beyond the target's range is undefined, not infinity.
        if (std::isfinite(wide) &&
            std::fabs(wide) > static_cast<double>(std::numeric_limits<T>::max()))
            detail::OutOfRange(member, value, "a float");
        out = static_cast<T>(wide);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) detail::WrongType(member, "a string", value);
        out = value.get<std::string>();
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array()) detail::WrongType(member, "an array", value);
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            Read(value[i], member + "[" + std::to_string(i) + "]", item);
            out.push_back(std::move(item));
        }
    } else {
        // A record: it provides `static void FromJson(const nlohmann::json&, T&, const
        // std::string&)` or a free `void FromJson(const nlohmann::json&, T&, const std::string&
        // path)`.
        if (!value.is_object()) detail::WrongType(member, "an object", value);
        if constexpr (detail::HasStaticFromJson<T>)
            T::FromJson(value, out, member);
        else
            FromJson(value, out, member);
    }
}

// Reads obj[name] into out when present; a missing member leaves out as it was.
template <typename T>
void Field(const nlohmann::json& obj, const std::string& path, const char* name, T& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return;
    Read(*it, path.empty() ? std::string(name) : path + "." + name, out);
}

}  // namespace JsonMap
