// The stored form of SaveData: the record graph the class library's binary formatter makes of
// it (lists as List`1 with their capacity buffers, dictionaries through their serialisation
// hook as Version, Comparer, HashSize and KeyValuePairs), padded with zeros to the capacity a
// growing memory buffer would have, as Base64 text.
#pragma once

#include "data/SaveData.h"
#include "formats/NrbfGraph.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SaveDataCodec {
public:
    // The assembly our records name; the reference program is compiled under the same name.
    static constexpr const char* kLibrary =
        "Daybrew, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static NrbfGraph ToGraph(const SaveData& data);
    // Throws NrbfError naming the member that does not fit.
    static SaveData FromGraph(const NrbfGraph& graph);

    // The records alone, up to and including the end record.
    static std::vector<std::uint8_t> ToRecords(const SaveData& data);
    // The records and the zero bytes after them.
    static std::vector<std::uint8_t> ToBytes(const SaveData& data);
    static SaveData FromBytes(std::span<const std::uint8_t> bytes);

    static std::string ToText(const SaveData& data);
    // Throws Base64Error or NrbfError with a message fit for the log.
    static SaveData FromText(const std::string& text);

    // The bucket count the class library's dictionary has after `count` additions.
    static std::int32_t HashSizeFor(std::size_t count);
};
