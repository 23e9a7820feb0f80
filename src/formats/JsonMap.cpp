#include "formats/JsonMap.h"

namespace JsonMap {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1,
// column 7: "; the line and column are worth keeping, the preamble is not.
std::string Reason(const std::string& what) {
    const auto line = what.find("line ");
    if (line != std::string::npos) return what.substr(line);
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Names what a member holds, with the value itself when it is short enough to help.
std::string Describe(const nlohmann::json& value) {
    std::string kind;
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            kind = "a string";
            break;
        case nlohmann::json::value_t::boolean:
            kind = "a boolean";
            break;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            kind = "an integer";
            break;
        case nlohmann::json::value_t::number_float:
            kind = "a fractional number";
            break;
        default:
            return "a value of type " + std::string(value.type_name());
    }
    constexpr std::size_t kShown = 40;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return kind + " (" + text + ")";
}

// The parser keeps a frame per open bracket; without a limit a few megabytes of "[" cost
// hundreds of megabytes before the missing close is found. One pass over the text, outside
// strings, finds the depth before the parser spends anything.
void CheckDepth(const std::string& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw JsonError("malformed JSON at byte " + std::to_string(i) +
                                ", nested deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

nlohmann::json Parse(const std::string& text) {
    CheckDepth(text);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points just past the offending character.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        throw JsonError("malformed JSON at byte " + std::to_string(offset) + ", " +
                        Reason(e.what()));
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(std::string("malformed JSON: ") + Reason(e.what()));
    }
}

namespace detail {
namespace {

std::string Subject(const std::string& member) {
    return member.empty() ? std::string("the document") : "member \"" + member + "\"";
}

}  // namespace

void WrongType(const std::string& member, const char* expected, const nlohmann::json& got) {
    throw JsonError(Subject(member) + " should be " + expected + " but is " + Describe(got));
}

void OutOfRange(const std::string& member, const nlohmann::json& got, const char* range) {
    throw JsonError(Subject(member) + " is out of range: " +
                    got.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                    " does not fit " + range);
}

}  // namespace detail
namespace detail {

std::string RangeText(long long lo, unsigned long long hi) {
    std::string text = "[";
    text.append(std::to_string(lo)).append(", ").append(std::to_string(hi)).append("]");
    return text;
}

}  // namespace detail

}  // namespace JsonMap
