// The day now being played, kept so that a quit (or a phone ending the app) loses none of it: the
// record lives in memory and goes into the store with every save of the progress, in the same
// transaction, under a key of its own. The settlement's save (the save's day has moved on) clears
// it in that same transaction. Main thread only.
#pragma once

#include "data/DayRecord.h"
#include "platform/SettingsStore.h"

#include <optional>
#include <string>

class SaveData;

class DayInProgress {
public:
    static constexpr const char* kKey = "dayInProgress";

    // The day as it stands; `unsaved` when it changed since the store last took it.
    static void Keep(DayRecord record, bool unsaved);
    // Null when no day is kept.
    static DayRecord* Current();
    static bool Unsaved();
    // Nothing kept: the next save leaves the stored record as it is.
    static void Forget();

    // What a save of `save` as `saveText` into `store` commits beside it: the kept record bound
    // to that text while it is of the save's day, an empty value once the save has moved on to
    // another day. With no day kept (the game scene has not taken the stored one up yet), the
    // stored record bound to the progress this save replaces is bound to the new text instead,
    // so the save does not leave it behind; nothing otherwise.
    static SettingsStore::Entries EntriesFor(const SaveData& save, const std::string& saveText,
                                             const SettingsStore& store);
    // The save of `save` has been committed with those entries.
    static void Committed(const SaveData& save);

    // The stored record, or none: with *why empty when there is none, or saying why the text is
    // not a record.
    static std::optional<DayRecord> Stored(const SettingsStore& store, std::string* why);

private:
    static inline std::optional<DayRecord> s_record;
    static inline bool s_unsaved = false;
};
