// Strict Base64 on hostile input: it either refuses the text or the text is the one encoding of
// what it decoded to; and any bytes survive a round trip.
#include "formats/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        if (Base64::Encode(Base64::Decode(text)) != text) std::abort();
    } catch (const Base64Error&) {
    }
    if (Base64::Decode(Base64::Encode(std::span<const std::uint8_t>(data, size))) !=
        std::vector<std::uint8_t>(data, data + size))
        std::abort();
    return 0;
}
