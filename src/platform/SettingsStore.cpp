#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/Log.h"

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

// SQLite would create the file with the process umask applied to 0644; creating it first makes
// it owner-only from its first byte. SQLite gives its -wal and -shm files the same mode.
bool CreatePrivateFile(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// The folder's lock: an flock on a file of its own, held by the store for its whole life.
// The kernel releases it when the process ends however it ends, so a killed game never leaves
// its folder locked.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (m_fd >= 0) ::close(m_fd);
    }

    // False with *error when it cannot be taken; *busy tells whether someone else holds it.
    bool Take(const std::string& path, std::string* error, bool* busy) {
        *busy = false;
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            *error = "cannot open \"" + path + "\": " + std::strerror(errno);
            return false;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
        *busy = errno == EWOULDBLOCK;
        *error = *busy ? std::string("another copy of the game is using this data folder")
                       : "cannot lock \"" + path + "\": " + std::strerror(errno);
        ::close(m_fd);
        m_fd = -1;
        return false;
    }

private:
    int m_fd = -1;
};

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

SettingsStore* g_instance = nullptr;

}  // namespace

struct SettingsStore::Impl {
    using Value = SettingsStore::Value;

    std::string path;
    FolderLock lock;  // taken first, released last
    DbHandle db;
    Statement get;
    Statement has;
    Statement put;
    Statement remove;
    Statement all;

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
        // Outside Commit the single statement is its own transaction, and with synchronous FULL
        // sqlite3_step returns only after the commit has reached the disk.
        if (sqlite3_step(stmt.get()) == SQLITE_DONE) return true;
        LogFailure(what, key);
        return false;
    }
};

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
    if (!impl->lock.Take(prefix + kLockName, &reason, &busy))
        return fail(reason, busy ? Failure::Busy : Failure::Other);
    if (!CreatePrivateFile(impl->path, &reason)) return fail(reason, Failure::Other);

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(impl->path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    impl->db.reset(raw);
    if (rc != SQLITE_OK)
        return fail(raw ? Cause(raw) : "cannot open the database (out of memory)", Failure::Other);
    sqlite3* db = impl->db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const auto failHere = [&] {
        return fail(Cause(db), IsDamage(db) ? Failure::Damaged : Failure::Other);
    };

    // A file that is not a database at all fails on its first read, here.
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", &mode, &reason)) return failHere();
    if (mode != "wal")
        return fail("the database refused the WAL journal (it is in " + mode + ")", Failure::Other);
    if (!Exec(db, "PRAGMA synchronous=FULL", &reason)) return failHere();

    // Damage inside a database that still has a valid header shows only when its pages are read;
    // checking once at open keeps it from surfacing as empty settings later on.
    std::string check;
    if (!QueryText(db, "PRAGMA quick_check", &check, &reason)) return failHere();
    if (check != "ok") {
        // The report spans lines; a log entry stays one line and names the first few faults.
        for (auto& c : check)
            if (c == '\n') c = ' ';
        constexpr std::size_t kShown = 160;
        if (check.size() > kShown) check = check.substr(0, kShown) + "...";
        return fail("the database is damaged: " + check, Failure::Damaged);
    }

    if (!Exec(db,
              "CREATE TABLE IF NOT EXISTS settings ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " kind INTEGER NOT NULL,"
              " text TEXT NOT NULL DEFAULT '',"
              " real REAL NOT NULL DEFAULT 0)",
              &reason))
        return failHere();

    const std::pair<Statement*, const char*> statements[] = {
        {&impl->get, "SELECT kind, text, real FROM settings WHERE key = ?1"},
        {&impl->has, "SELECT 1 FROM settings WHERE key = ?1"},
        {&impl->put,
         "INSERT INTO settings (key, kind, text, real) VALUES (?1, ?2, ?3, ?4)"
         " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text,"
         " real = excluded.real"},
        {&impl->remove, "DELETE FROM settings WHERE key = ?1"},
        {&impl->all, "SELECT key, kind, text, real FROM settings ORDER BY key"},
    };
    for (const auto& [stmt, sql] : statements) {
        *stmt = Statement(db, sql, &reason);
        if (!*stmt) return failHere();
    }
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

const std::string& SettingsStore::Path() const {
    return m_impl->path;
}
