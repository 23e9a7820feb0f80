/*
 * Packs and unpacks one byte buffer per call with zlib, each time through a stream of its own, so
 * no state lasts between calls. A raw stream records neither its unpacked size nor which
 * dictionary it was made with, so the caller must keep both and hand them to Inflate. Failure is
 * an empty vector from Compress and no value from Inflate.
 */
#include "platform/Deflate.h"

#include <zlib.h>

#include <limits>

namespace {

// zlib's raw format: negative window bits, no zlib header, no Adler-32 trailer.
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 9;

Bytef* In(std::span<const std::uint8_t> bytes) {
    // zlib's input pointers are not const; it never writes through them.
    return const_cast<Bytef*>(reinterpret_cast<const Bytef*>(bytes.data()));
}

// zlib counts buffer bytes in uInt, so a larger size_t would lose its high bits in the casts
// below.
bool Fits(std::size_t n) {
    return n <= std::numeric_limits<uInt>::max();
}

}  // namespace

// An empty result always means failure: even empty input packs to a short, non-empty stream.
std::vector<std::uint8_t> Deflate::Compress(std::span<const std::uint8_t> bytes,
                                            std::span<const std::uint8_t> dictionary) {
    z_stream z{};
    if (!Fits(bytes.size()) || !Fits(dictionary.size()) ||
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // With room for the worst case, a single deflate call with Z_FINISH can complete the stream
    // without a loop.
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())));
    if (!dictionary.empty())
        deflateSetDictionary(&z, In(dictionary), static_cast<uInt>(dictionary.size()));
    z.next_in = In(bytes);
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return status == Z_STREAM_END ? out : std::vector<std::uint8_t>{};
}

std::optional<std::vector<std::uint8_t>> Deflate::Inflate(
    std::span<const std::uint8_t> packed, std::size_t size,
    std::span<const std::uint8_t> dictionary) {
    if (!Fits(packed.size()) || !Fits(size) || !Fits(dictionary.size())) return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, kRawWindowBits) != Z_OK) return std::nullopt;
    // A raw stream has no header to ask for a dictionary, so it must be set before the first
    // inflate call.
    if (!dictionary.empty() &&
        inflateSetDictionary(&z, In(dictionary), static_cast<uInt>(dictionary.size())) != Z_OK) {
        inflateEnd(&z);
        return std::nullopt;
    }
    // One byte of room past the size: a stream that would give more shows it there.
    std::vector<std::uint8_t> out(size + 1);
    z.next_in = In(packed);
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    // For a size of 100, a stream that gives 90 bytes or reaches 101 fails on total_out, and bytes
    // left behind the stream's end fail on avail_in.
    const bool whole = status == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    out.resize(size);
    return out;
}
