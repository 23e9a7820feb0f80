// Deflate (zlib's raw stream, no header or trailer) with a preset dictionary: a few kilobytes of
// text that names the same types again and again shrink to a few hundred bytes, more so when the
// dictionary holds those names already. The caller keeps its own check of what came out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class Deflate {
public:
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes,
                                              std::span<const std::uint8_t> dictionary);
    // What `packed` inflates to, when it is one whole stream that gives exactly `size` bytes and
    // nothing after; none otherwise (damaged data, a stream that ends early or runs on). Never
    // more than `size` bytes are made, whatever the stream asks for.
    static std::optional<std::vector<std::uint8_t>> Inflate(
        std::span<const std::uint8_t> packed, std::size_t size,
        std::span<const std::uint8_t> dictionary);
};
