// A day's journal from an outside file: it is refused with a reason or read whole, and what is
// read writes back to a journal that reads the same.
#include "app/DayJournal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<DayJournal> journal = DayJournal::FromText(text, &error);
    if (!journal) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string again = journal->ToText();
    const std::optional<DayJournal> back = DayJournal::FromText(again, &error);
    if (!back || back->ToText() != again) std::abort();
    return 0;
}
