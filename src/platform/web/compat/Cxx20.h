// What the browser build's C++ library (libc++ 13 of Emscripten 3.1.6) lacks of C++20 and the
// game uses; included before every source of that build. Each piece steps aside once the library
// has it.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <type_traits>

namespace std {
// The compiler's own built-in behind the standard name.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace std {
// Decimal text to a floating value, as from_chars reads it: no leading space or plus sign, no
// hexadecimal form (it stops after the "0" of "0x"), the C locale (the browser's only one).
template <class Real>
inline from_chars_result __daybrew_from_chars_real(const char* first, const char* last,
                                                   Real& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == ' ' || *digits == '+' || *digits == '\t' || *digits == '\n')
        return {first, errc::invalid_argument};
    string text(first, last);
    if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<size_t>(digits + 1 - first));
    char* end = nullptr;
    errno = 0;
    const long double parsed = strtold(text.c_str(), &end);
    const auto used = static_cast<size_t>(end - text.c_str());
    if (used == 0) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + used, errc::result_out_of_range};
    value = static_cast<Real>(parsed);
    return {first + used, errc()};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return __daybrew_from_chars_real(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return __daybrew_from_chars_real(first, last, value);
}
}  // namespace std
#endif
