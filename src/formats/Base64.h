// Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding is strict: the text must be whole
// groups of four, of the alphabet only, padded only at the end and with zero pad bits, so that
// every accepted text is the one encoding of its bytes.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Base64Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Throws Base64Error naming the first offending character and its offset.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};
