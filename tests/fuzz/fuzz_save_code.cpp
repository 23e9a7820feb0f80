// The texts a player or a store hands the game beside its save: a travelling code pasted from the
// clipboard and a stored day in progress. Either is refused with a reason or read whole; a code
// that opens gives bytes that read as a save or are refused as one, never a crash.
#include "data/DataReader.h"
#include "data/DayRecord.h"
#include "data/SaveCode.h"
#include "formats/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SaveCode::Opened opened = SaveCode::Open(text);
    if (opened.failure == SaveCode::Failure::None) {
        if (opened.records.size() > SaveCode::kMaxRecordBytes) std::abort();
        std::string why;
        (void)DataReader::Read(Base64::Encode(opened.records), &why);
    }
    try {
        const DayRecord record = DayRecord::FromText(text);
        if (DayRecord::FromText(record.ToText()) != record) std::abort();
    } catch (const DayRecordError&) {
    }
    return 0;
}
