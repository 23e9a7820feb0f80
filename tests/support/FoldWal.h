// The settings store leaves its WAL beside the database when it closes (every commit is on the
// disk there already). A test that damages or locks the database file as a closed session left
// it folds the WAL in first, so the file alone holds everything, as a copy of it would.
#pragma once

#include <sqlite3.h>

#include <string>

inline bool FoldWal(const std::string& file) {
    sqlite3* db = nullptr;
    const bool opened =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const bool folded = opened && sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr,
                                               nullptr, nullptr) == SQLITE_OK;
    // The last connection to close removes the emptied WAL and its index.
    sqlite3_close(db);
    return folded;
}
