// Writes an object graph as an [MS-NRBF] record stream the way the class library's binary
// formatter does: header, then objects breadth-first in the order they are first referenced,
// full class records the first time a layout is seen and ClassWithId after, structs inline,
// libraries announced before their first use, and ids drawn from the formatter's own counter
// (which advances on every lookup, so ids skip numbers exactly where the formatter's do).
// Byte-for-byte equality with the formatter is what lets its reader take our saves.
#pragma once

#include "formats/NrbfGraph.h"

#include <cstdint>
#include <vector>

class NrbfWriter {
public:
    // Throws NrbfError when the graph is inconsistent (a value that does not fit its member, a
    // reference to a missing object).
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
    // Appends to `out` instead (lets a caller reuse one buffer).
    static void Write(const NrbfGraph& graph, std::vector<std::uint8_t>& out);
};
