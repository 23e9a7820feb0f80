// Reads an [MS-NRBF] record stream into an NrbfGraph without trusting a byte of it: every
// length, count and id is checked against what the input can back before anything is
// allocated, inline nesting is capped, references must name objects the stream defines, ids
// are defined once and the object graph must be free of reference loops. Reading stops at the
// MessageEnd record; whatever follows it is ignored.
#pragma once

#include "formats/NrbfGraph.h"

#include <cstdint>
#include <span>

class NrbfReader {
public:
    // Records nested inside one another (inline structs, strings and arrays in member slots).
    static constexpr int kMaxDepth = 32;

    // Throws NrbfError, with the byte offset, on anything it cannot accept.
    static NrbfGraph Read(std::span<const std::uint8_t> bytes);
};
