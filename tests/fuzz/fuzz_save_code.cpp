// The texts a player or a store hands the game beside its save: a travelling code pasted from the
// clipboard and a stored day in progress. Either is refused with a reason or read whole; a code
// that opens gives bytes that read as a save or are refused as one, never a crash.
#include "data/DataReader.h"
#include "data/DayRecord.h"
#include "data/SaveCode.h"
#include "formats/Base32.h"
#include "formats/Base64.h"
#include "formats/Crc32.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void OpenCode(const std::string& text) {
    const SaveCode::Opened opened = SaveCode::Open(text);
    if (opened.failure != SaveCode::Failure::None) return;
    if (opened.records.size() > SaveCode::kMaxRecordBytes) std::abort();
    std::string why;
    (void)DataReader::Read(Base64::Encode(opened.records), &why);
}

void ReadDay(const std::string& text) {
    try {
        const DayRecord record = DayRecord::FromText(text);
        if (DayRecord::FromText(record.ToText()) != record) std::abort();
    } catch (const DayRecordError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    OpenCode(text);
    ReadDay(text);

    // Bytes a mutation made almost never carry a matching check, which would keep everything
    // behind it out of reach: the same bytes again, sealed with the check each text carries.
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::uint32_t check = Crc32::Of(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
    OpenCode(Base32::Encode(bytes));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Crc32::Of(text));
    ReadDay(std::string(hex) + " " + text);
    return 0;
}
