/*
 * Parses hex colour text into a Color, digit pair by digit pair.
 */
#include "engine/Math.h"

#include <cstring>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::FromHex(const char* text, Color& out) {
    // Set first, so every failing return leaves white behind.
    out = White();
    if (text == nullptr || text[0] != '#') return false;
    const std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha stays 255 for six digits: "#ff8000" gives 255, 128, 0, 255.
    int bytes[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < n / 2; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}
