#include "platform/SettingsRecovery.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database in WAL mode; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// The keys the game cannot do without, looked up one by one when a scan of the table breaks
// off at a damaged page: a lookup by key may reach a row the scan could not.
constexpr const char* kKeysWorthALookup[] = {"data", "data.good", "lang", "sBgm", "sEft", "ad"};

struct Row {
    std::string key;
    bool isFloat = false;
    std::string text;
    double real = 0;
};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Stmt(raw);
}

// kind, text, real from the current row, starting at `first`.
Row ReadRow(sqlite3_stmt* stmt, std::string key, int first) {
    Row row;
    row.key = std::move(key);
    row.isFloat = sqlite3_column_int(stmt, first) == 1;
    row.text = Text(stmt, first + 1);
    row.real = sqlite3_column_double(stmt, first + 2);
    return row;
}

bool Has(const std::vector<Row>& rows, const std::string& key) {
    for (const Row& row : rows)
        if (row.key == key) return true;
    return false;
}

// Everything that can still be read from the database at `path` (a copy: reading may write).
std::vector<Row> Salvage(const std::string& path) {
    std::vector<Row> rows;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK) return rows;

    // In storage order, so every row before the first damaged page is found.
    if (Stmt scan = Prepare(db.get(), "SELECT key, kind, text, real FROM settings NOT INDEXED"))
        while (sqlite3_step(scan.get()) == SQLITE_ROW)
            rows.push_back(ReadRow(scan.get(), Text(scan.get(), 0), 1));

    if (Stmt lookup = Prepare(db.get(), "SELECT kind, text, real FROM settings WHERE key = ?1")) {
        for (const char* key : kKeysWorthALookup) {
            if (Has(rows, key)) continue;
            sqlite3_reset(lookup.get());
            sqlite3_bind_text(lookup.get(), 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(lookup.get()) == SQLITE_ROW)
                rows.push_back(ReadRow(lookup.get(), key, 0));
        }
    }
    return rows;
}

// The first "settings.damaged.<n>.db" beside `file` that no file has taken yet.
std::string FreeName(const std::string& file) {
    const fs::path dir = fs::path(file).parent_path();
    for (int n = 1;; ++n) {
        const fs::path candidate = dir / ("settings.damaged." + std::to_string(n) + ".db");
        std::error_code ec;
        bool taken = fs::exists(candidate, ec);
        for (const char* companion : kCompanions)
            taken = taken || fs::exists(candidate.string() + companion, ec);
        if (!taken) return candidate.string();
    }
}

// Renames the file and its companions; false with *error when the file itself cannot move.
bool MoveAside(const std::string& file, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::rename(file, to, ec);
    if (ec) {
        *error = "cannot move the damaged \"" + file + "\" aside: " + ec.message();
        return false;
    }
    for (const char* companion : kCompanions)
        if (fs::exists(file + companion, ec)) fs::rename(file + companion, to + companion, ec);
    return true;
}

// A file cut short still says in its header how many pages it had, and SQLite then refuses it
// whole; the copy is told the pages it really has, so every row on them can be read.
void FitHeaderToFile(const std::string& copy) {
    constexpr std::size_t kHeader = 100;
    constexpr char kMagic[] = "SQLite format 3";
    std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char h[kHeader] = {};
    if (!f.read(reinterpret_cast<char*>(h), kHeader)) return;
    if (std::memcmp(h, kMagic, sizeof kMagic) != 0) return;
    std::uint32_t pageSize = (std::uint32_t{h[16]} << 8) | h[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512) return;
    std::error_code ec;
    const auto pages = static_cast<std::uint32_t>(fs::file_size(copy, ec) / pageSize);
    const std::uint32_t stated = (std::uint32_t{h[28]} << 24) | (std::uint32_t{h[29]} << 16) |
                                 (std::uint32_t{h[30]} << 8) | h[31];
    if (ec || pages == 0 || stated <= pages) return;
    const char fitted[4] = {static_cast<char>(pages >> 24), static_cast<char>(pages >> 16),
                            static_cast<char>(pages >> 8), static_cast<char>(pages)};
    f.seekp(28);
    f.write(fitted, sizeof fitted);
}

// A throw-away copy of the moved file to read from, so the kept one is never written.
std::string CopyForReading(const std::string& kept, const std::string& dir) {
    std::string copy = (fs::path(dir) / "settings.salvage.db").string();
    std::error_code ec;
    fs::copy_file(kept, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return {};
    for (const char* companion : kCompanions)
        if (fs::exists(kept + companion, ec))
            fs::copy_file(kept + companion, copy + companion, fs::copy_options::overwrite_existing,
                          ec);
    FitHeaderToFile(copy);
    return copy;
}

void RemoveCopy(const std::string& copy) {
    std::error_code ec;
    fs::remove(copy, ec);
    for (const char* companion : kCompanions) fs::remove(copy + companion, ec);
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsRecovery::Open(const std::string& dir, std::string* error,
                                                      SettingsStore::Failure* failure,
                                                      std::optional<Report>* report) {
    report->reset();
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir, error, failure);
    if (store || *failure != SettingsStore::Failure::Damaged) return store;

    // 1. The damaged file goes aside, whole, under a name of its own.
    const std::string folder = dir.empty() ? std::string(".") : dir;
    const std::string file = (fs::path(folder) / SettingsStore::kFileName).string();
    Report r;
    r.movedTo = FreeName(file);
    std::string reason;
    if (!MoveAside(file, r.movedTo, &reason)) {
        *error += "; " + reason;
        return nullptr;
    }
    Log::Warning("settings: the damaged store was moved to \"" + r.movedTo + "\"");

    // 2. What can still be read of it.
    std::vector<Row> rows;
    if (const std::string copy = CopyForReading(r.movedTo, folder); !copy.empty()) {
        rows = Salvage(copy);
        RemoveCopy(copy);
    }

    // 3. A new store with what was read.
    store = SettingsStore::Open(dir, error, failure);
    if (!store) return nullptr;
    for (const Row& row : rows) {
        const bool kept = row.isFloat ? store->SetFloat(row.key, static_cast<float>(row.real))
                                      : store->SetString(row.key, row.text);
        if (!kept) continue;
        ++r.salvaged;
        r.keptKeys.push_back(row.key);
    }
    Log::Warning("settings: " + std::to_string(r.salvaged) + " of the damaged store's keys kept");
    *report = std::move(r);
    return store;
}
