// The settings store: a small key-value table of strings and floats in an SQLite file in the
// user's data folder. Every write is one committed transaction, so a kill at any instant leaves
// either the old or the new value.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class SettingsStore {
public:
    using Value = std::variant<std::string, float>;

    // Why a store could not be opened.
    enum class Failure {
        None,
        Busy,     // another program (a second copy of the game) holds the folder
        Damaged,  // the file is not a settings database, or its pages are damaged
        Other,    // the folder or the disk refused (permissions, a full disk, ...)
    };

    static constexpr const char* kFileName = "settings.db";
    static constexpr const char* kLockName = "settings.lock";

    // Opens (creating with owner-only permissions, tightening an existing file to them)
    // "<dir>/settings.db" and holds the folder's lock while it lives, so two programs never share
    // one store. A file that can be read but not written opens read-only (see ReadOnly). On
    // failure returns null, sets *error to the real cause and *failure to its kind. A damaged
    // file is left as it is.
    static std::unique_ptr<SettingsStore> Open(const std::string& dir, std::string* error,
                                               Failure* failure = nullptr);

    // The store the running game uses (set by the app at start-up; null before).
    static SettingsStore* Instance();
    static void SetInstance(SettingsStore* store);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A missing key (or one holding the other kind) reads "" or 0.
    std::string GetString(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    // Each returns false (and logs) when the write could not be committed.
    bool SetString(const std::string& key, const std::string& value);
    bool SetFloat(const std::string& key, float value);
    bool DeleteKey(const std::string& key);
    // Writes every entry in one transaction: after a kill or a failed write the store holds all
    // of them or none. False (and logged) when it could not be committed.
    using Entries = std::vector<std::pair<std::string, Value>>;
    bool Commit(const Entries& entries);

    std::map<std::string, Value> All() const;
    // The file can be read but not written (a read-only file or folder, a full disk): every
    // write is refused. Why, in words for the log.
    bool ReadOnly() const;
    const std::string& ReadOnlyReason() const;
    const std::string& Path() const;

private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
