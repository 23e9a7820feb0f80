/*
 * Builds the complete file image in memory, a 44-byte header followed by the samples, and then
 * writes it in one go. The sizes in the header are computed from the sample count beforehand, so
 * they must agree with what the loop appends.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Signal.h"

namespace {

// RIFF is little-endian whatever the host is, so bytes are laid out by hand.
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) {
    // Copies exactly four characters without the terminator, so a tag must be four long.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::Write(const std::string& path, const Signal& signal, std::string& error) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    const auto rate = static_cast<std::uint32_t>(signal.Rate());
    const auto dataBytes = static_cast<std::uint32_t>(signal.Size() * sizeof(std::int16_t));

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, kChannels);
    Put32(bytes, rate);
    Put32(bytes, rate * kChannels * kBits / 8);
    Put16(bytes, kChannels * kBits / 8);
    Put16(bytes, kBits);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (float s : signal.Samples()) {
        // Clamping comes first so that a sample above full scale sticks at 32767 instead of
        // wrapping to a negative value.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
