/*
 * Copies a database file and its WAL into a fresh temporary folder; a failed copy or the
 * destructor deletes that folder again.
 */
#include "platform/SettingsStoreCopy.h"

#include <cstdlib>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

SettingsStoreCopy::~SettingsStoreCopy() {
    Remove();
}

bool SettingsStoreCopy::Make(const std::string& file, std::string* error) {
    // Drops an earlier copy first, since m_dir can name just one folder to delete.
    Remove();
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        *error = "no temporary folder for a copy of the store: " + ec.message();
        return false;
    }
    // mkdtemp makes the folder owner-only: the copy is the player's data as much as the store.
    std::string pattern = (temp / "daybrew-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        *error = "cannot make a folder for a copy of the store under \"" + temp.string() + "\"";
        return false;
    }
    // mkdtemp has filled in the X's in place. Storing the folder before copying lets Remove clean
    // up when a copy fails.
    m_dir = pattern;
    const std::string copy = (fs::path(m_dir) / fs::path(file).filename()).string();
    fs::copy_file(file, copy, ec);
    // SQLite looks for the WAL under the database's own name plus "-wal", so the two must match.
    if (!ec && fs::exists(file + "-wal")) fs::copy_file(file + "-wal", copy + "-wal", ec);
    if (ec) {
        *error = "cannot copy the store to \"" + m_dir + "\": " + ec.message();
        Remove();
        return false;
    }
    m_file = copy;
    return true;
}

void SettingsStoreCopy::Remove() {
    if (m_dir.empty()) return;
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    m_dir.clear();
    m_file.clear();
}
