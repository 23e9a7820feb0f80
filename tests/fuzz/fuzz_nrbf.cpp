// The record-stream reader on hostile input: it must end in a graph or an NrbfError. A graph it
// accepts must also survive the save mapping and, written again, read back.
#include "data/SaveDataCodec.h"
#include "formats/NrbfError.h"
#include "formats/NrbfReader.h"
#include "formats/NrbfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NrbfGraph graph;
    try {
        graph = NrbfReader::Read(std::span<const std::uint8_t>(data, size));
    } catch (const NrbfError&) {
        return 0;
    }
    try {
        SaveDataCodec::FromGraph(graph);
    } catch (const NrbfError&) {
    }
    std::vector<std::uint8_t> again;
    try {
        again = NrbfWriter::Write(graph);
    } catch (const NrbfError&) {
        return 0;  // a graph the writer cannot express (a string root, say)
    }
    try {
        NrbfReader::Read(again);
    } catch (const NrbfError&) {
        std::abort();  // we wrote something we cannot read
    }
    return 0;
}
