#include "data/DataReader.h"

#include "data/DayInProgress.h"
#include "data/PlayerNotices.h"
#include "data/SaveDataCodec.h"
#include "engine/Log.h"
#include "formats/Base64.h"
#include "formats/NrbfError.h"
#include "platform/SettingsStore.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

// The record in `text`, or nothing with the reason in `*why`.
std::unique_ptr<SaveData> TryRead(const std::string& text, std::string* why) {
    try {
        auto record = std::make_unique<SaveData>(SaveDataCodec::FromText(text));
        // A record that decodes but could never have been written by play is damage too.
        if (record->day < 1) {
            *why = "day " + std::to_string(record->day) + " is below 1";
            return nullptr;
        }
        return record;
    } catch (const Base64Error& e) {
        *why = e.what();
    } catch (const NrbfError& e) {
        *why = e.what();
    }
    return nullptr;
}

}  // namespace

SettingsStore* DataReader::Store() {
    return s_store != nullptr ? s_store : SettingsStore::Instance();
}

SaveData& DataReader::GetData() {
    if (!data) LoadData();
    return *data;
}

std::vector<long long> DataReader::DamagedNumbers(const SettingsStore& store,
                                                  const std::string& prefix) {
    std::vector<long long> numbers;
    for (const auto& entry : store.All()) {
        const std::string& key = entry.first;
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        try {
            std::size_t used = 0;
            const long long n = std::stoll(key.substr(prefix.size()), &used);
            if (used == key.size() - prefix.size()) numbers.push_back(n);
        } catch (const std::exception&) {
            // Not one of ours; left alone.
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool DataReader::KeepDamaged(SettingsStore& store, const std::string& text) {
    std::vector<long long> numbers = DamagedNumbers(store);
    // A number no earlier copy took, so nothing is ever written over.
    const std::string key =
        kDamagedPrefix + std::to_string(numbers.empty() ? 1 : numbers.back() + 1);
    if (!store.SetString(key, text)) return false;
    Log::Warning("DataReader: the unreadable progress was kept under \"" + key + "\"");
    KeepNewest(store, kDamagedPrefix);
    return true;
}

void DataReader::KeepNewest(SettingsStore& store, const std::string& prefix) {
    // Called once the new copy is written, so an old one goes only after it.
    const std::vector<long long> numbers = DamagedNumbers(store, prefix);
    for (std::size_t i = 0; i + kMaxDamaged < numbers.size(); ++i)
        store.DeleteKey(prefix + std::to_string(numbers[i]));
}

std::unique_ptr<SaveData> DataReader::Read(const std::string& text, std::string* why) {
    return TryRead(text, why);
}

bool DataReader::Replace(std::unique_ptr<SaveData> incoming, const std::string& text) {
    SettingsStore* store = Store();
    if (store == nullptr || store->ReadOnly() || !incoming) return false;
    const std::vector<long long> numbers = DamagedNumbers(*store, kReplacedPrefix);
    const std::string aside =
        kReplacedPrefix + std::to_string(numbers.empty() ? 1 : numbers.back() + 1);
    // The progress as it was last stored: what a return to it needs.
    std::string now = store->GetString(kKey);
    if (now.empty() && data) now = SaveDataCodec::ToText(*data);
    if (!store->Commit(
            {{aside, now}, {kKey, text}, {kGoodKey, text}, {DayInProgress::kKey, std::string()}}))
        return false;
    Log::Info("DataReader: the progress was replaced; the one before is kept under \"" + aside +
              "\"");
    KeepNewest(*store, kReplacedPrefix);
    data = std::move(incoming);
    DayInProgress::Forget();
    s_unkept.reset();
    return true;
}

SaveData& DataReader::StartNew() {
    data = std::make_unique<SaveData>();
    data->Init();
    Save();
    return *data;
}

SaveData& DataReader::LoadData() {
    s_loadProblem.clear();
    SettingsStore* store = Store();
    if (store == nullptr) {
        Log::Error("DataReader: no settings store; progress will not be kept");
        data = std::make_unique<SaveData>();
        data->Init();
        return *data;
    }
    const std::string text = store->GetString(kKey);
    const std::string good = store->GetString(kGoodKey);
    // Nothing under either key: a first run, or progress cleared on purpose.
    if (text.empty() && good.empty()) return StartNew();

    std::string why = "it is empty";
    if (!text.empty()) {
        if ((data = TryRead(text, &why))) return *data;
        if (!KeepDamaged(*store, text)) {
            Log::Error(
                "DataReader: could not keep the unreadable progress; \"data\" is left as it is");
            s_unkept = text;
        }
    }
    // An empty "data" beside a good copy was never written by a save: it is damage as well.
    s_loadProblem = "the saved progress could not be read: " + why;
    Log::Error("DataReader: " + s_loadProblem);

    if (!good.empty() && good != text) {
        std::string goodWhy;
        if ((data = TryRead(good, &goodWhy))) {
            Log::Warning("DataReader: going on from the last good copy");
            PlayerNotices::Post(PlayerNotices::kRestored);
            Save();
            return *data;
        }
        Log::Error("DataReader: the last good copy cannot be read either: " + goodWhy);
        if (!KeepDamaged(*store, good)) s_unkept = s_unkept.value_or(good);
    }
    Log::Warning("DataReader: starting from a new player");
    PlayerNotices::Post(PlayerNotices::kReset);
    return StartNew();
}

bool DataReader::Save(const SettingsStore::Entries& alongside) {
    if (!data) return false;
    SettingsStore* store = Store();
    if (store == nullptr) return false;
    // A store that may only be read was named to the player at start; each save is not.
    if (store->ReadOnly()) return false;
    if (s_unkept) {
        if (!KeepDamaged(*store, *s_unkept)) return false;
        s_unkept.reset();
    }
    const std::string text = SaveDataCodec::ToText(*data);
    // Both copies and what goes with them are one commit: when it fails the store keeps the last
    // good save whole, and the next save tries again.
    SettingsStore::Entries entries = {{kKey, text}, {kGoodKey, text}};
    // The day in progress goes with the progress it belongs to.
    const SettingsStore::Entries day = DayInProgress::EntriesFor(*data, text, *store);
    entries.insert(entries.end(), day.begin(), day.end());
    entries.insert(entries.end(), alongside.begin(), alongside.end());
    const bool saved = store->Commit(entries);
    if (saved) DayInProgress::Committed(*data);
    if (!saved && !s_saveFailing) {
        Log::Error("DataReader: the progress could not be saved; the last good save is kept");
        PlayerNotices::Post(PlayerNotices::kSaveFailed);
    }
    s_saveFailing = !saved;
    return saved;
}

bool DataReader::ClearStored() {
    SettingsStore* store = Store();
    if (store == nullptr) return false;
    // The good copy goes too: a cleared save is not damage to recover from. So does the day in
    // progress, which belonged to the cleared save.
    DayInProgress::Forget();
    return store->Commit(
        {{kKey, std::string()}, {kGoodKey, std::string()}, {DayInProgress::kKey, std::string()}});
}

void DataReader::Forget() {
    data.reset();
    DayInProgress::Forget();
    s_loadProblem.clear();
    s_unkept.reset();
    s_saveFailing = false;
}
