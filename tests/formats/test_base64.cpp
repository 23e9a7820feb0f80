/*
 * Checks Base64 encoding and decoding against known pairs, then by round trips over binary data,
 * and finally with texts the decoder must refuse. Together they hold the decoder to one accepted
 * text for each byte sequence. Refusals are matched on part of the error message, so the wording
 * and offsets are under test too.
 */
#include "formats/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // Lengths 0 to 6 cover all three endings: no padding, one pad character and two.
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain)) << c.encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValueAndLength) {
    std::vector<std::uint8_t> all;
    all.reserve(256);
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
    // 37 leaves 1 when divided by 3, so successive lengths go through every padding case. The
    // steps end at 222, so the full 256 bytes are checked after the loop.
    for (std::size_t n = 0; n <= all.size(); n += 37) {
        std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << n;
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, RefusesEveryTextThatIsNotTheOneEncodingOfItsBytes) {
    // The length is judged before the characters, so "Zm 9v", 5 long, is refused for its length
    // and not its space. In "Zh==" the 'h' is 33, binary 100001, and its low four bits belong to
    // no byte, so they must be zero.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"Zm9", "multiple of 4"},
        {"Zm9vY", "multiple of 4"},
        {"Zm9v!A==", "'!' at offset 4"},
        {"Zm 9v", "multiple of 4"},
        {"Zm9 ", "' ' at offset 3"},
        {"Zm=v", "after padding"},  // padding inside a group
        {"Zg==Zm9v", "offset 2"},   // padding before the last group
        {"Z===", "offset 1"},       // three pad characters
        {"Zh==", "non-zero bits"},  // 'h' leaves bits under the padding
        {"Zm9=", "non-zero bits"},
        {std::string("Zm9\xC3", 4), "byte 0xC3"},
        {std::string("Zm\0v", 4), "byte 0x00"},
    };
    for (const auto& c : cases) {
        try {
            Base64::Decode(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Base64Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.text << ": " << e.what();
        }
    }
}

}  // namespace
