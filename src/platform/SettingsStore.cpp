#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "platform/SettingsLock.h"
#include "platform/SettingsStoreCopy.h"

namespace {

// A writer that finds the file locked (another copy of the game, a backup tool) waits this long
// before the write is reported as failed.
constexpr int kBusyTimeoutMs = 3000;

// How a row says which of the two kinds it holds.
enum class Kind : int { String = 0, Float = 1 };

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// One prepared statement, reset after every use so it never holds a read transaction open
// between calls (an open read would pin the WAL and block checkpoints).
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql, std::string* error) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db);
        }
        m_stmt.reset(raw);
    }

    explicit operator bool() const { return m_stmt != nullptr; }
    [[nodiscard]] sqlite3_stmt* get() const { return m_stmt.get(); }

    void BindText(int index, const std::string& text) const {
        sqlite3_bind_text(m_stmt.get(), index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

private:
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> m_stmt;
};

// Resets on every way out of a use of the statement.
class StatementUse {
public:
    explicit StatementUse(const Statement& stmt) : m_stmt(stmt.get()) {}
    ~StatementUse() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// Runs a statement that answers with one text row (the PRAGMAs below).
bool QueryText(sqlite3* db, const char* sql, std::string* out, std::string* error) {
    Statement stmt(db, sql, error);
    if (!stmt) return false;
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    const auto* text = sqlite3_column_text(stmt.get(), 0);
    *out = text ? reinterpret_cast<const char*>(text) : "";
    return true;
}

// The settings table: its columns as made, and their names in order as TableColumns lists them.
constexpr const char* kTableColumns =
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '',"
    " real REAL NOT NULL DEFAULT 0";
constexpr const char* kColumns = "key, kind, text, real";

// The settings table's column names, comma-separated in their order.
bool TableColumns(sqlite3* db, std::string* out, std::string* error) {
    Statement stmt(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", error);
    if (!stmt) return false;
    out->clear();
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* name = sqlite3_column_text(stmt.get(), 0);
        if (!out->empty()) *out += ", ";
        *out += name ? reinterpret_cast<const char*>(name) : "";
    }
    if (rc == SQLITE_DONE) return true;
    *error = sqlite3_errmsg(db);
    return false;
}

// The folder is created private to the user; its parents too when the whole chain is new.
bool MakeDirs(const std::string& dir, std::string* error) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        *error = "\"" + dir + "\" exists and is not a folder";
        return false;
    }
    const auto slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash), error))
        return false;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot create folder \"" + dir + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

// What the store's file allows.
enum class FileAccess { Write, ReadOnly, None };

// SQLite would create the file with the process umask applied to 0644; creating it first makes
// it owner-only from its first byte. SQLite gives its -wal and -shm files the same mode. An
// existing file that may be read but not written is ReadOnly, with the reason in *error.
FileAccess OpenPrivateFile(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return FileAccess::Write;
    }
    *error = "cannot open \"" + path + "\": " + std::strerror(errno);
    if (::access(path.c_str(), R_OK) == 0) {
        *error = "the file may not be written (" + std::string(std::strerror(errno)) + ")";
        return FileAccess::ReadOnly;
    }
    return FileAccess::None;
}

// Only a plain file holds a store: a folder or a device (or a link to one) would take the writes
// and keep nothing.
bool IsPlainFileOrMissing(const std::string& path, std::string* error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    if (S_ISREG(st.st_mode)) return true;
    *error = S_ISDIR(st.st_mode) ? "it is a folder, not a file"
                                 : "it is not a plain file (a device, or a link to one)";
    return false;
}

// Owner-only whatever an older build, a copy or a backup tool left: the file and its companions
// are tightened to 0600 when the store opens them.
void TightenToOwner(const std::string& path) {
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0777) == 0600)
            continue;
        if (::chmod(file.c_str(), 0600) != 0)
            Log::Warning("settings: cannot make \"" + file + "\" private: " + std::strerror(errno));
    }
}

bool HasWalContent(const std::string& path) {
    struct stat st {};
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

// The path as an SQLite URI (its own escapes for the characters a URI gives a meaning).
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%')
            uri += "%25";
        else if (c == '?')
            uri += "%3f";
        else if (c == '#')
            uri += "%23";
        else
            uri += c;
    }
    return uri + "?" + query;
}

// What an SQLite failure means, in words a player or a log reader can act on.
std::string Cause(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    const int err = sqlite3_system_errno(db);
    std::string detail =
        std::string(sqlite3_errmsg(db)) + (err != 0 ? std::string(", ") + std::strerror(err) : "");
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full (" + detail + ")";
        case SQLITE_NOTADB:
            return "not a readable settings database (" + detail + ")";
        case SQLITE_CORRUPT:
            return "the database is damaged (" + detail + ")";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the file may not be written (" + detail + ")";
        case SQLITE_CANTOPEN:
            return "cannot open the file (" + detail + ")";
        case SQLITE_IOERR:
            if (err == ENOSPC || err == EDQUOT) return "the disk is full (" + detail + ")";
            return "the disk could not be read or written (" + detail + ")";
        default:
            return detail;
    }
}

bool IsDamage(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// A check's report on one line with the first few faults, for the log and for *reason.
std::string OneLine(std::string report) {
    for (auto& c : report)
        if (c == '\n') c = ' ';
    constexpr std::size_t kShown = 160;
    if (report.size() > kShown) report = report.substr(0, kShown) + "...";
    return report;
}

// The database file's own pages, as a copy of the file alone would hold them: the check that
// reads through the WAL takes a page from there wherever the WAL has a newer copy of it, so it
// never sees the file's page under it. "ok", or what the check found.
std::string CheckFileAlone(const std::string& path) {
    sqlite3* raw = nullptr;
    // immutable: no locks, no index, and no WAL; only the bytes of the file itself.
    const int rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const DbHandle db(raw);
    if (rc != SQLITE_OK) return db ? Cause(db.get()) : "cannot open it (out of memory)";
    std::string report, error;
    if (!QueryText(db.get(), "PRAGMA quick_check", &report, &error)) return Cause(db.get());
    return report;
}

// Everything the WAL holds goes into the database file and the WAL is emptied: the file alone
// then holds every commit. False with *error when some of it stays in the WAL.
bool FoldWal(sqlite3* db, std::string* error) {
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
        SQLITE_OK)
        return true;
    *error = Cause(db);
    return false;
}

SettingsStore* g_instance = nullptr;

}  // namespace

struct SettingsStore::Impl {
    using Value = SettingsStore::Value;

    std::string path;
    SettingsLock lock;  // taken first, released last
    // Where the store is read from a private copy (see Connect): removed after the connection.
    SettingsStoreCopy copy;
    DbHandle db;
    // The file may be read but not written: every write is refused, and says so.
    bool readOnly = false;
    std::string readOnlyWhy;
    Statement get;
    Statement has;
    Statement put;
    Statement remove;
    Statement all;

    bool Connect(bool asReadOnly, std::string* reason, Failure* why);
    bool TakeInWal(bool asReadOnly, std::string* reason, Failure* why);

    void LogFailure(const char* what, const std::string& key) const {
        Log::Error(std::string("settings: ") + what + " \"" + key +
                   "\" failed: " + sqlite3_errmsg(db.get()));
    }

    // Reads the row of a key; false when there is none (or the read failed, which is logged).
    template <typename OnRow>
    bool Lookup(const std::string& key, OnRow&& onRow) const {
        StatementUse use(get);
        get.BindText(1, key);
        const int rc = sqlite3_step(get.get());
        if (rc == SQLITE_ROW) {
            onRow(get.get());
            return true;
        }
        if (rc != SQLITE_DONE) LogFailure("reading", key);
        return false;
    }

    // One row, its own transaction unless one is open.
    bool Put(const std::string& key, const Value& value) {
        StatementUse use(put);
        put.BindText(1, key);
        if (const auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_int(put.get(), 2, static_cast<int>(Kind::String));
            put.BindText(3, *text);
            sqlite3_bind_double(put.get(), 4, 0.0);
        } else {
            const float real = std::get<float>(value);
            sqlite3_bind_int(put.get(), 2, static_cast<int>(Kind::Float));
            put.BindText(3, std::string());
            // SQLite stores a NaN as NULL, which the NOT NULL column refuses; 0 is what a reader
            // of a missing value gets anyway.
            sqlite3_bind_double(put.get(), 4, real == real ? static_cast<double>(real) : 0.0);
        }
        return Write(put, "writing", key);
    }

    bool Write(const Statement& stmt, const char* what, const std::string& key) {
        if (readOnly) {
            Log::Error(std::string("settings: ") + what + " \"" + key +
                       "\" refused: the store is read-only, " + readOnlyWhy);
            return false;
        }
        // Outside Commit the single statement is its own transaction, and with synchronous FULL
        // sqlite3_step returns only after the commit has reached the disk.
        if (sqlite3_step(stmt.get()) == SQLITE_DONE) return true;
        LogFailure(what, key);
        return false;
    }
};

// Connects to the file at `path`, checks it and makes it ready; false with *reason and *why.
// Read-only, nothing is written: no journal mode is set and a missing table is a temporary one.
bool SettingsStore::Impl::Connect(bool asReadOnly, std::string* reason, Failure* why) {
    readOnly = asReadOnly;
    for (Statement* stmt : {&get, &has, &put, &remove, &all}) *stmt = Statement();
    db.reset();
    const auto open = [&](const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
        db.reset(raw);
        if (raw) {
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        }
        return rc == SQLITE_OK;
    };
    const auto failHere = [&] {
        *reason = db ? Cause(db.get()) : "cannot open the database (out of memory)";
        *why = db && IsDamage(db.get()) ? Failure::Damaged : Failure::Other;
        return false;
    };
    if (!open(path, asReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)) return failHere();

    // Damage inside a database that still has a valid header shows only when its pages are read;
    // checking once at open keeps it from surfacing as empty settings later on. It is the first
    // read, so a file that is not a database at all fails here, before anything is written.
    std::string check, scratch;
    if (!QueryText(db.get(), "PRAGMA quick_check", &check, &scratch)) {
        // A folder that cannot hold the shared-memory file (the WAL's index) still lets the
        // database be read: as it stands when nothing waits in the WAL, and otherwise from a
        // private copy of both files, where SQLite can make the index it reads the WAL through.
        const int code = sqlite3_extended_errcode(db.get()) & 0xff;
        if (!asReadOnly || (code != SQLITE_CANTOPEN && code != SQLITE_READONLY)) return failHere();
        if (HasWalContent(path)) {
            if (!copy.Make(path, reason)) {
                *why = Failure::Other;
                return false;
            }
            if (!open(copy.Path(), SQLITE_OPEN_READONLY)) return failHere();
        } else if (!open(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
            return failHere();
        }
        if (!QueryText(db.get(), "PRAGMA quick_check", &check, &scratch)) return failHere();
    }
    if (check != "ok") {
        *reason = "the database is damaged: " + OneLine(check);
        *why = Failure::Damaged;
        return false;
    }

    // A table of that name made by something else is not ours to read or write: it is damage,
    // to be set aside whole like any other.
    std::string columns;
    if (!TableColumns(db.get(), &columns, reason)) return failHere();
    if (!columns.empty() && columns != kColumns) {
        *reason = "the settings table has columns (" + columns + "), not (" + kColumns + ")";
        *why = Failure::Damaged;
        return false;
    }

    if (!asReadOnly) {
        std::string mode;
        if (!QueryText(db.get(), "PRAGMA journal_mode=WAL", &mode, reason)) return failHere();
        if (mode != "wal") {
            *reason = "the database refused the WAL journal (it is in " + mode + ")";
            *why = Failure::Other;
            return false;
        }
        if (!Exec(db.get(), "PRAGMA synchronous=FULL", reason)) return failHere();
        // Every commit has reached the disk in the WAL before it returns, so folding the WAL
        // into the database at close adds nothing to what is kept: it only costs the quit two
        // more syncs and an unlink. The next open reads the WAL as it stands, and the automatic
        // checkpoint during play keeps it to about a thousand pages.
        if (sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK)
            return failHere();
    }
    if (!TakeInWal(asReadOnly, reason, why)) return false;
    const std::string create = std::string(asReadOnly ? "CREATE TEMP TABLE" : "CREATE TABLE") +
                               " settings (" + kTableColumns + ")";
    if (columns.empty() && !Exec(db.get(), create.c_str(), reason)) return failHere();

    const std::pair<Statement*, const char*> sql[] = {
        {&get, "SELECT kind, text, real FROM settings WHERE key = ?1"},
        {&has, "SELECT 1 FROM settings WHERE key = ?1"},
        {&put,
         "INSERT INTO settings (key, kind, text, real) VALUES (?1, ?2, ?3, ?4)"
         " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text,"
         " real = excluded.real"},
        {&remove, "DELETE FROM settings WHERE key = ?1"},
        {&all, "SELECT key, kind, text, real FROM settings ORDER BY key"},
    };
    for (const auto& [stmt, text] : sql) {
        *stmt = Statement(db.get(), text, reason);
        if (!*stmt) return failHere();
    }
    return true;
}

// What the last session left in the WAL (a quit leaves it there, and so does a kill) is folded
// into the database file at once, so the file alone holds every commit again and the WAL starts
// empty. Before that the file's own pages are checked apart from the WAL: where the WAL holds a
// newer copy of a damaged page the check through the WAL cannot see the damage, and the fold
// replaces that page whole. A file that fails alone but checks whole once folded lost nothing
// (the same shows after a fold cut short by a kill), and goes on with a warning; one that still
// fails is damaged. Read-only, nothing is folded: the store is read through the WAL, which
// checked whole, and a file that fails alone is only named in the log.
bool SettingsStore::Impl::TakeInWal(bool asReadOnly, std::string* reason, Failure* why) {
    if (!copy.Path().empty() || !HasWalContent(path)) return true;
    const std::string alone = CheckFileAlone(path);
    if (asReadOnly) {
        if (alone != "ok")
            Log::Warning("settings: \"" + path + "\" does not check without its WAL (" +
                         OneLine(alone) + "); it is read through the WAL, which checks whole");
        return true;
    }
    std::string error;
    if (!FoldWal(db.get(), &error)) {
        // Nothing is lost: the WAL is read as it stands, and the next open tries again.
        Log::Warning("settings: the WAL of \"" + path + "\" could not be folded in: " + error);
        return true;
    }
    if (alone == "ok") return true;
    std::string check;
    if (!QueryText(db.get(), "PRAGMA quick_check", &check, reason)) {
        *reason = Cause(db.get());
        *why = IsDamage(db.get()) ? Failure::Damaged : Failure::Other;
        return false;
    }
    if (check != "ok") {
        *reason = "the database is damaged: " + OneLine(check);
        *why = Failure::Damaged;
        return false;
    }
    Log::Warning("settings: \"" + path + "\" did not check without its WAL (" + OneLine(alone) +
                 "); the WAL's newer pages were folded in over it, and it checks whole now");
    return true;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& dir, std::string* error,
                                                   Failure* failure) {
    std::string scratch;
    std::string& message = error ? *error : scratch;
    Failure kindScratch = Failure::None;
    Failure& kind = failure ? *failure : kindScratch;
    kind = Failure::None;
    const std::string folder = dir.empty() ? std::string(".") : dir;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    auto impl = std::make_unique<Impl>();
    impl->path = prefix + kFileName;

    const auto fail = [&](const std::string& reason, Failure why) {
        message = "settings store \"" + impl->path + "\": " + reason;
        kind = why;
        Log::Error(message);
        return std::unique_ptr<SettingsStore>();
    };

    std::string reason;
    if (!MakeDirs(folder, &reason)) return fail(reason, Failure::Other);
    bool busy = false;
    if (!impl->lock.Take(prefix + kLockName, folder, &reason, &busy))
        return fail(reason, busy ? Failure::Busy : Failure::Other);
    if (!IsPlainFileOrMissing(impl->path, &reason)) return fail(reason, Failure::Other);
    struct stat st {};
    const bool held = ::stat(impl->path.c_str(), &st) == 0 && st.st_size > 0;
    TightenToOwner(impl->path);

    const FileAccess access = OpenPrivateFile(impl->path, &reason);
    if (access == FileAccess::None) return fail(reason, Failure::Other);
    Failure why = Failure::None;
    if (access == FileAccess::Write && impl->Connect(false, &reason, &why))
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
    if (why == Failure::Damaged) return fail(reason, why);

    // What was kept may still be read where it cannot be written (a read-only file or folder, a
    // full disk): the game then starts on it and saves nothing.
    if (access == FileAccess::Write && !held) return fail(reason, why);
    const std::string writeRefused = reason;
    if (!impl->Connect(true, &reason, &why))
        return fail(why == Failure::Damaged ? reason : writeRefused, why);
    impl->readOnlyWhy = impl->copy.Path().empty()
                            ? writeRefused
                            : "the folder may not be written and has lost the WAL's index file, "
                              "so the store is read from a copy (" +
                                  writeRefused + ")";
    Log::Warning("settings store \"" + impl->path + "\" is read-only: " + writeRefused);
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

SettingsStore* SettingsStore::Instance() {
    return g_instance;
}
void SettingsStore::SetInstance(SettingsStore* store) {
    g_instance = store;
}

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SettingsStore::~SettingsStore() {
    if (g_instance == this) g_instance = nullptr;
}

namespace {

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

}  // namespace

std::string SettingsStore::GetString(const std::string& key) const {
    std::string value;
    m_impl->Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) == static_cast<int>(Kind::String))
            value = ColumnText(row, 1);
    });
    return value;
}

float SettingsStore::GetFloat(const std::string& key) const {
    float value = 0.0f;
    m_impl->Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) == static_cast<int>(Kind::Float))
            value = static_cast<float>(sqlite3_column_double(row, 2));
    });
    return value;
}

bool SettingsStore::HasKey(const std::string& key) const {
    const Statement& has = m_impl->has;
    StatementUse use(has);
    has.BindText(1, key);
    const int rc = sqlite3_step(has.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) m_impl->LogFailure("looking up", key);
    return rc == SQLITE_ROW;
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    return m_impl->Put(key, value);
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
    return m_impl->Put(key, value);
}

bool SettingsStore::Commit(const Entries& entries) {
    if (m_impl->readOnly) {
        Log::Error("settings: a commit refused: the store is read-only, " + m_impl->readOnlyWhy);
        return false;
    }
    sqlite3* db = m_impl->db.get();
    std::string reason;
    if (!Exec(db, "BEGIN IMMEDIATE", &reason)) {
        Log::Error("settings: a transaction could not begin: " + reason);
        return false;
    }
    bool written = true;
    for (const auto& [key, value] : entries) {
        written = m_impl->Put(key, value);
        if (!written) break;
    }
    if (written && Exec(db, "COMMIT", &reason)) return true;
    if (written) Log::Error("settings: a transaction could not be committed: " + reason);
    // A failed COMMIT may leave the transaction open; whatever it wrote goes.
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK", &reason);
    return false;
}

bool SettingsStore::DeleteKey(const std::string& key) {
    const Statement& remove = m_impl->remove;
    StatementUse use(remove);
    remove.BindText(1, key);
    return m_impl->Write(remove, "deleting", key);
}

std::map<std::string, SettingsStore::Value> SettingsStore::All() const {
    std::map<std::string, Value> values;
    const Statement& all = m_impl->all;
    StatementUse use(all);
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        std::string key = ColumnText(all.get(), 0);
        if (sqlite3_column_int(all.get(), 1) == static_cast<int>(Kind::Float))
            values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(all.get(), 3)));
        else
            values.emplace(std::move(key), ColumnText(all.get(), 2));
    }
    if (rc != SQLITE_DONE) m_impl->LogFailure("listing", "*");
    return values;
}

bool SettingsStore::ReadOnly() const {
    return m_impl->readOnly;
}

const std::string& SettingsStore::ReadOnlyReason() const {
    return m_impl->readOnlyWhy;
}

const std::string& SettingsStore::Path() const {
    return m_impl->path;
}
