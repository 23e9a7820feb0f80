/*
 * Converts bytes to five-bit characters and back. Both directions shift through a 32-bit buffer in
 * which `bits` counts the low bits not yet used. Decode and Readable share kValues, a table for
 * every byte value that is built at compile time.
 */
#include "formats/Base32.h"

#include <array>

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Negative, so neither marker can collide with a character's value of 0 to 31.
constexpr int kSkip = -2, kBad = -1;

constexpr std::array<int, 256> MakeValues() {
    std::array<int, 256> values{};
    for (int& v : values) v = kBad;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        const char c = kAlphabet[i];
        values[static_cast<unsigned char>(c)] = static_cast<int>(i);
        if (c >= 'A' && c <= 'Z')
            values[static_cast<unsigned char>(c - 'A' + 'a')] = static_cast<int>(i);
    }
    // The letters a hand may write for the digits they look like.
    for (const char c : {'O', 'o'}) values[static_cast<unsigned char>(c)] = 0;
    for (const char c : {'I', 'i', 'L', 'l'}) values[static_cast<unsigned char>(c)] = 1;
    for (const char c : {' ', '\t', '\r', '\n', '-'}) values[static_cast<unsigned char>(c)] = kSkip;
    return values;
}

constexpr std::array<int, 256> kValues = MakeValues();

}  // namespace

std::string Base32::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() * 8 + 4) / 5);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        // Bits already written drift upwards and fall off the top; the mask by 31 keeps them out
        // of the output.
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text += kAlphabet[(buffer >> bits) & 31u];
        }
    }
    // Left-over bits are filled with zeros on the right. The byte FF gives 31, 'Z', then its last
    // three bits become 11100, which is 28, 'W'.
    if (bits > 0) text += kAlphabet[(buffer << (5 - bits)) & 31u];
    return text;
}

std::vector<std::uint8_t> Base32::Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 5 / 8);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int v = kValues[static_cast<unsigned char>(text[i])];
        if (v == kSkip) continue;
        if (v == kBad) throw Base32Error("not a character of a code", i);
        buffer = (buffer << 5) | static_cast<std::uint32_t>(v);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
        // Clears the bits already output, so the final check sees only the spare ones. "ZW" yields
        // FF and leaves two zero bits; "Z" alone leaves five bits and is refused.
        buffer &= (1u << bits) - 1;
    }
    // A code ends in fewer than five spare bits, all zero: anything else is damage.
    if (bits >= 5 || buffer != 0) throw Base32Error("the code's last character does not end it", text.size());
    return bytes;
}

bool Base32::Readable(char c) {
    return kValues[static_cast<unsigned char>(c)] != kBad;
}
