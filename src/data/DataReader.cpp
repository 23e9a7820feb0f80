#include "data/DataReader.h"

#include "data/SaveDataCodec.h"
#include "engine/Log.h"
#include "formats/Base64.h"
#include "formats/NrbfError.h"
#include "platform/SettingsStore.h"

namespace {

// The record in `text`, or nothing with the reason in `*why`.
std::unique_ptr<SaveData> TryRead(const std::string& text, std::string* why) {
    try {
        return std::make_unique<SaveData>(SaveDataCodec::FromText(text));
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

bool DataReader::KeepDamaged(SettingsStore& store, const std::string& text) {
    for (int n = 1;; ++n) {
        const std::string key = kDamagedPrefix + std::to_string(n);
        if (store.HasKey(key)) continue;
        if (!store.SetString(key, text)) return false;
        Log::Warning("DataReader: the unreadable progress was kept under \"" + key + "\"");
        return true;
    }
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
    if (text.empty()) {
        data = std::make_unique<SaveData>();
        data->Init();
        Save();
        return *data;
    }
    std::string why;
    if ((data = TryRead(text, &why))) return *data;

    s_loadProblem = "the saved progress could not be read: " + why;
    Log::Error("DataReader: " + s_loadProblem);
    if (!KeepDamaged(*store, text)) {
        Log::Error("DataReader: could not keep the unreadable progress; \"data\" is left as it is");
        s_unkept = text;
    }
    const std::string good = store->GetString(kGoodKey);
    if (!good.empty() && good != text) {
        std::string goodWhy;
        if ((data = TryRead(good, &goodWhy))) {
            Log::Warning("DataReader: going on from the last good copy");
            Save();
            return *data;
        }
        Log::Error("DataReader: the last good copy cannot be read either: " + goodWhy);
        if (!KeepDamaged(*store, good)) s_unkept = s_unkept.value_or(good);
    }
    Log::Warning("DataReader: starting from a new player");
    data = std::make_unique<SaveData>();
    data->Init();
    Save();
    return *data;
}

bool DataReader::Save() {
    if (!data) return false;
    SettingsStore* store = Store();
    if (store == nullptr) return false;
    if (s_unkept) {
        if (!KeepDamaged(*store, *s_unkept)) return false;
        s_unkept.reset();
    }
    const std::string text = SaveDataCodec::ToText(*data);
    const bool saved = store->SetString(kKey, text);
    // The good copy only ever holds text that was written whole under "data" first.
    return saved && store->SetString(kGoodKey, text);
}

void DataReader::Forget() {
    data.reset();
    s_loadProblem.clear();
    s_unkept.reset();
}
