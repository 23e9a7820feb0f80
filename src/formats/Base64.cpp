/*
 * Converts between groups of three bytes and groups of four characters, passing each group through
 * a 24-bit number. Encode reads kAlphabet directly, while Decode uses kTable, its inverse built at
 * compile time. A wrong length is refused before any group is read; refusals of a single character
 * go through Bad, which throws.
 */
#include "formats/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeTable() {
    std::array<std::int8_t, 256> table{};
    // Marks every byte outside the alphabet. That includes '=', so Decode has to test for padding
    // before it looks a character up.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kTable = MakeTable();

// `at` must lie inside `text`. Printable ASCII is quoted in the message and other bytes are shown
// in hex, so a line feed reads "byte 0x0A".
[[noreturn]] void Bad(std::string_view text, std::size_t at, const char* why) {
    std::string shown;
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
        shown = std::string("'") + static_cast<char>(c) + "'";
    } else {
        static const char hex[] = "0123456789ABCDEF";
        shown = std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
    }
    throw Base64Error("invalid Base64: " + shown + " at offset " + std::to_string(at) + " " + why);
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.resize((bytes.size() + 2) / 3 * 4);
    std::size_t o = 0;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        // `n` has only 24 bits, so the top six need no mask.
        out[o++] = kAlphabet[n >> 18];
        out[o++] = kAlphabet[(n >> 12) & 63];
        out[o++] = kAlphabet[(n >> 6) & 63];
        out[o++] = kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest != 0) {
        // The missing bytes count as zero. The single byte 4D makes 4D0000, whose first two
        // sextets are 19 and 16, giving "TQ==".
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        out[o++] = kAlphabet[n >> 18];
        out[o++] = kAlphabet[(n >> 12) & 63];
        out[o++] = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Base64Error("invalid Base64: length " + std::to_string(text.size()) +
                          " is not a multiple of 4");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t g = 0; g < text.size(); g += 4) {
        const bool last = g + 4 == text.size();
        std::uint32_t n = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t at = g + k;
            const char c = text[at];
            if (c == '=') {
                // Padding may stand only in the last two places of the last group, as even a
                // single byte needs two characters.
                if (!last || k < 2) Bad(text, at, "(padding only ends the text)");
                ++pad;
                // Shifts as a character would, so the bytes keep their places in the 24 bits.
                n <<= 6;
                continue;
            }
            if (pad != 0) Bad(text, at, "(after padding)");
            const std::int8_t v = kTable[static_cast<unsigned char>(c)];
            if (v < 0) Bad(text, at, "(not in the alphabet)");
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        // Bits under the padding must be zero, or two texts would decode to the same bytes.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0))
            Bad(text, g + 3 - static_cast<std::size_t>(pad), "(non-zero bits before the padding)");
        // Each '=' takes one byte off the group. "TQ==" gives 4D0000 and only 4D is stored; "TR=="
        // would give 4D1000 and was refused above, naming the 'R'.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}
