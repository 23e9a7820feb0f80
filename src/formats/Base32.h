// Crockford's Base32: the digits and the upper-case letters without I, L, O and U, five bits a
// character, no padding. Made to be copied by hand as much as by a clipboard: reading ignores
// case, spaces, line breaks and hyphens, and takes O for 0 and I or L for 1. Decoding is strict
// otherwise: a character outside the alphabet, or left-over bits that are not zero, is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Base32Error : public std::runtime_error {
public:
    // `offset` is where the offending character stands in the text (or its length).
    Base32Error(const std::string& what, std::size_t offset)
        : std::runtime_error(what), m_offset(offset) {}
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

class Base32 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Throws Base32Error.
    static std::vector<std::uint8_t> Decode(std::string_view text);
    // Whether `c` is read as a character of a code or skipped between them.
    static bool Readable(char c);
};
