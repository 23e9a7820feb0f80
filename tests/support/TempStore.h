// A settings store in a fresh folder, made the one the game reads, with no progress in memory;
// both are undone when it goes.
#pragma once

#include <memory>
#include <string>

#include "data/DataReader.h"
#include "data/PlayerNotices.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

class TempStore {
public:
    explicit TempStore(const std::string& prefix) : m_dir(prefix) {
        m_store = SettingsStore::Open(m_dir.path(), &m_error);
        SettingsStore::SetInstance(m_store.get());
        DataReader::UseStore(nullptr);
        DataReader::Forget();
        PlayerNotices::Clear();
    }
    ~TempStore() {
        DataReader::Forget();
        SettingsStore::SetInstance(nullptr);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Null, with error() saying why, when the store could not be opened.
    SettingsStore* store() const { return m_store.get(); }
    const std::string& error() const { return m_error; }

private:
    TempDir m_dir;  // outlives the store it holds
    std::string m_error;
    std::unique_ptr<SettingsStore> m_store;
};
