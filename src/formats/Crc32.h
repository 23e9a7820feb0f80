// CRC-32 (the polynomial of zlib, PNG and Ethernet, reflected, 0xEDB88320): a check that a stored
// or copied text came back as it was written. It catches any change of a byte or a burst of up to
// 32 bits, but no one who means to forge a text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Crc32 {
public:
    static std::uint32_t Of(std::span<const std::uint8_t> bytes);
    static std::uint32_t Of(std::string_view text);
};
