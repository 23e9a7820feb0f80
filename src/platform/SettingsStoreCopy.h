// A private copy of a settings database and its WAL, in a folder of its own under the system's
// temporary directory, removed with everything in it when the copy goes. For reading a store
// where SQLite cannot read it in place: a WAL is read only beside an index file that can be made
// or shared, and a read-only folder that lost its index can make none.
#pragma once

#include <string>

class SettingsStoreCopy {
public:
    SettingsStoreCopy() = default;
    SettingsStoreCopy(const SettingsStoreCopy&) = delete;
    SettingsStoreCopy& operator=(const SettingsStoreCopy&) = delete;
    ~SettingsStoreCopy();

    // Copies `file` and its "-wal" (when there is one; never the index, which SQLite rebuilds
    // from the WAL and checks as it goes). False with *error when the copy cannot be made.
    bool Make(const std::string& file, std::string* error);
    // The copied database; empty until Make succeeds.
    const std::string& Path() const { return m_file; }

private:
    void Remove();

    std::string m_dir;
    std::string m_file;
};
