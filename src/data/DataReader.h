// Owner of the one SaveData of the run and of the catalog text the title scene fetched.
// Progress is kept in the settings store under "data" (Base64 of the record stream). Every
// save also refreshes a second copy under "data.good"; stored text that cannot be read (or an
// empty "data" beside a good copy) is damage: it is moved aside under "data.damaged.<n>" (a
// number no earlier copy took; only the newest few are kept), and the game goes on from the
// good copy, or from a new player when there is none. The player is told either way, and when a
// save fails.
#pragma once

#include "data/SaveData.h"
#include "platform/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataReader {
public:
    static constexpr const char* kKey = "data";
    static constexpr const char* kGoodKey = "data.good";
    static constexpr const char* kDamagedPrefix = "data.damaged.";

    // The kept record; loads it on first use.
    static SaveData& GetData();
    // Reads the stored progress (see above) and keeps it; a missing or empty text makes and
    // stores the new player's.
    static SaveData& LoadData();
    // Writes the kept record under both keys, the day in progress (DayInProgress) and
    // `alongside` with them in the same transaction (a kill leaves all of it or none). False when
    // there is none or the write failed.
    static bool Save(const SettingsStore::Entries& alongside = {});
    // Clears the stored progress on purpose (both copies): the next run starts a new player.
    static bool ClearStored();

    // How many damaged copies are kept at most.
    static constexpr std::size_t kMaxDamaged = 5;

    // The record in a stored text, checked as a load checks it; null with the reason in *why.
    static std::unique_ptr<SaveData> Read(const std::string& text, std::string* why);
    // Puts `text` (a text Read accepted as `incoming`) in place of the progress, in one
    // transaction: the progress replaced is kept aside under "data.replaced.<n>" (as a damaged
    // copy is kept, the newest few), both copies take the new text, the day in progress goes.
    // False, with nothing changed, when the store refuses.
    static bool Replace(std::unique_ptr<SaveData> incoming, const std::string& text);
    static constexpr const char* kReplacedPrefix = "data.replaced.";

    // Drops the kept record, so the next GetData() reads the store again.
    static void Forget();
    // What went wrong with the stored text at the last load, or "" when nothing did.
    static const std::string& LoadProblem() { return s_loadProblem; }

    // The store to use instead of SettingsStore::Instance() (tests; null to go back).
    static void UseStore(SettingsStore* store) { s_store = store; }

    static inline std::unique_ptr<SaveData> data;
    // The catalog document fetched at start; absent until a fetch succeeds.
    static inline std::optional<std::string> fbData;

private:
    static SettingsStore* Store();
    static bool KeepDamaged(SettingsStore& store, const std::string& text);
    static std::vector<long long> DamagedNumbers(const SettingsStore& store,
                                                 const std::string& prefix = kDamagedPrefix);
    // Removes all but the newest kMaxDamaged copies under `prefix`.
    static void KeepNewest(SettingsStore& store, const std::string& prefix);
    static SaveData& StartNew();

    static inline SettingsStore* s_store = nullptr;
    static inline std::string s_loadProblem;
    // Damaged text not yet moved aside (its write failed): "data" must not be replaced first.
    static inline std::optional<std::string> s_unkept;
    // The last save failed (the player has been told; they are told again after a success).
    static inline bool s_saveFailing = false;
};
