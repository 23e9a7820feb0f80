#include "data/DayInProgress.h"

#include <utility>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "formats/Crc32.h"

void DayInProgress::Keep(DayRecord record, bool unsaved) {
    s_record = std::move(record);
    s_unsaved = unsaved;
}

DayRecord* DayInProgress::Current() {
    return s_record ? &*s_record : nullptr;
}

bool DayInProgress::Unsaved() {
    return s_record && s_unsaved;
}

void DayInProgress::Forget() {
    s_record.reset();
    s_unsaved = false;
}

SettingsStore::Entries DayInProgress::EntriesFor(const SaveData& save, const std::string& saveText,
                                                 const SettingsStore& store) {
    if (!s_record) {
        // Whether the stored record can be trusted is for the day's start to judge; here it only
        // follows the progress it was bound to.
        std::string why;
        std::optional<DayRecord> stored = Stored(store, &why);
        if (!stored || stored->day != save.day ||
            stored->saveCheck != Crc32::Of(store.GetString(DataReader::kKey)))
            return {};
        stored->saveCheck = Crc32::Of(saveText);
        return {{kKey, stored->ToText()}};
    }
    if (s_record->day != save.day) return {{kKey, std::string()}};
    DayRecord bound = *s_record;
    bound.saveCheck = Crc32::Of(saveText);
    return {{kKey, bound.ToText()}};
}

void DayInProgress::Committed(const SaveData& save) {
    if (!s_record) return;
    // The day was settled: its record went with that save.
    if (s_record->day != save.day) s_record.reset();
    s_unsaved = false;
}

std::optional<DayRecord> DayInProgress::Stored(const SettingsStore& store, std::string* why) {
    why->clear();
    const std::string text = store.GetString(kKey);
    if (text.empty()) return std::nullopt;
    try {
        return DayRecord::FromText(text);
    } catch (const DayRecordError& e) {
        *why = e.what();
    }
    return std::nullopt;
}
