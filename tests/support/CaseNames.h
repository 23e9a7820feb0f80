// Names for the cases of a parameterised test, made from the case's own words ("a fraction of
// revenue is dropped" -> "AFractionOfRevenueIsDropped", "1,000" -> "1000"), so the test list
// reads as the table does and is the same on every run.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace CaseNames {

inline std::string Identifier(std::string_view words) {
    std::string out;
    bool upper = true;
    for (char ch : words) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            out += upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            upper = false;
        } else if (ch == '-') {
            out += "Minus";
            upper = true;
        } else {
            upper = true;
        }
    }
    return out.empty() ? "Empty" : out;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: the words of one text member of the case.
template <auto Member>
struct By {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return Identifier(info.param.*Member);
    }
};

}  // namespace CaseNames
