// The store's close: a quit leaves the WAL as it stands rather than folding it into the database,
// so what a session committed must be read back from there by the next session, however the
// first one ended after its commit, and by a session that may only read the folder. The next
// session that may write folds the WAL into the file, and checks the file's own pages first.
#include "platform/SettingsStore.h"
#include "tests/support/FoldWal.h"
#include "tests/support/ReadOnlyPath.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A long text in a failure message: its length and how it starts.
std::string Brief(const std::string& text) {
    return std::to_string(text.size()) + " chars \"" + text.substr(0, 12) + "...\"";
}

// One session that commits `entries` and closes; false (and reported) when it could not.
bool Session(const std::string& dir, const SettingsStore::Entries& entries) {
    std::string error;
    auto store = SettingsStore::Open(dir, &error);
    EXPECT_NE(store, nullptr) << error;
    return store && store->Commit(entries);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The database file alone, as a copy of it without its WAL would be read: the quick check's
// report, and the text under `key` ("" when absent or unreadable).
struct FileAlone {
    std::string check;
    std::string text;
};
FileAlone ReadFileAlone(const std::string& file, const char* key) {
    FileAlone out;
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + file + "?immutable=1";
    sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        out.check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT text FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            out.text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return out;
}

// The system's temporary folder pointed at a folder of the test's own while this lives, so
// whatever the store puts there can be seen.
class OwnTempFolder {
public:
    OwnTempFolder() : m_before(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
        ::setenv("TMPDIR", m_dir.path().c_str(), 1);
    }
    ~OwnTempFolder() {
        if (m_before.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_before.c_str(), 1);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

    bool Empty() const { return fs::is_empty(m_dir.path()); }

private:
    TempDir m_dir;
    std::string m_before;
};

// How the writing session ends once its commit has returned.
enum class End { CloseAndExit, CloseThenKilled, KilledOpen };

// Opens the store, commits `value` under "data" with a float beside it, reports, and ends as
// `end` says; a session killed waits for the kill after its report.
[[noreturn]] void CommitAndEnd(const std::string& dir, const std::string& value, End end,
                               int reportFd) {
    std::string error;
    auto store = SettingsStore::Open(dir, &error);
    if (!store) ::_exit(3);
    if (!store->Commit({{"data", value}, {"sBgm", 0.5f}})) ::_exit(4);
    if (end != End::KilledOpen) store.reset();
    const char done = 1;
    if (::write(reportFd, &done, 1) != 1) ::_exit(5);
    if (end == End::CloseAndExit) ::_exit(0);
    for (;;) ::pause();
}

TEST(SettingsStoreClose, WhatWasCommittedIsReadBackHoweverTheSessionEnded) {
    // What the next session may not write: nothing, the database file, the folder, or the folder
    // and every file in it (a copy restored read-only, a read-only disk).
    enum class Locked { Nothing, File, Folder, Everything };
    struct Case {
        const char* name;
        End end;
        Locked locked;
        bool indexLost;  // the WAL's index file is gone (a copy that left it behind)
        bool readOnly;   // how the store must open
    };
    const Case cases[] = {
        {"closed, then exited", End::CloseAndExit, Locked::Nothing, false, false},
        {"closed, then killed", End::CloseThenKilled, Locked::Nothing, false, false},
        {"killed with the store open", End::KilledOpen, Locked::Nothing, false, false},
        {"closed, its index lost", End::CloseAndExit, Locked::Nothing, true, false},
        {"closed, then read from a read-only file", End::CloseAndExit, Locked::File, false, true},
        {"killed open, then read from a read-only file", End::KilledOpen, Locked::File, false,
         true},
        // A read-only folder still lets the files the last session left beside the database be
        // written, so the store may write; without the index it cannot make one there.
        {"closed, then read from a read-only folder", End::CloseAndExit, Locked::Folder, false,
         false},
        {"closed, its index lost, then read from a read-only folder", End::CloseAndExit,
         Locked::Folder, true, true},
        {"closed, then read from a read-only folder and files", End::CloseAndExit,
         Locked::Everything, false, true},
        {"killed open, then read from a read-only folder and files", End::KilledOpen,
         Locked::Everything, false, true},
        {"closed, its index lost, then read from a read-only folder and files", End::CloseAndExit,
         Locked::Everything, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/settings.db";
        // An earlier session's value, so a lost commit would read back as the old one.
        ASSERT_TRUE(Session(dir.path(), {{"data", std::string("before")}}));
        ASSERT_TRUE(FoldWal(file));
        const std::string value(20000, 'x');  // a save's size: several pages of the WAL
        {
            ReportingChild child(
                [&](int reportFd) { CommitAndEnd(dir.path(), value, c.end, reportFd); });
            ASSERT_TRUE(child.Started());
            char done = 0;
            ASSERT_TRUE(child.Read(&done)) << "the writer stopped before its commit";
            if (c.end == End::CloseAndExit) {
                EXPECT_FALSE(child.Read(&done)) << "the writer's report channel closes at its exit";
                EXPECT_EQ(child.Kill(), -1) << "the writer ended by itself";
            } else {
                EXPECT_EQ(child.Kill(), 0) << "the writer stopped by itself";
            }
        }
        ASSERT_GT(fs::file_size(file + "-wal"), 0u) << "the commit waits in the WAL";
        ASSERT_EQ(ReadFileAlone(file, "data").text, "before") << "the commit is not in the file";
        if (c.indexLost) {
            ASSERT_TRUE(fs::remove(file + "-shm"));
        }

        std::vector<std::unique_ptr<ReadOnlyPath>> locks;
        std::vector<std::string> lockedPaths;
        if (c.locked == Locked::File || c.locked == Locked::Everything) lockedPaths.push_back(file);
        if (c.locked == Locked::Everything)
            for (const char* companion : {"-wal", "-shm"})
                if (fs::exists(file + companion)) lockedPaths.push_back(file + companion);
        if (c.locked == Locked::Folder || c.locked == Locked::Everything)
            lockedPaths.push_back(dir.path());
        for (const std::string& path : lockedPaths) {
            locks.push_back(std::make_unique<ReadOnlyPath>(path));
            if (!locks.back()->Done()) {
                GTEST_SKIP() << "this file system cannot be made read-only";
            }
        }
        const std::string fileBefore = ReadBytes(file), walBefore = ReadBytes(file + "-wal");
        OwnTempFolder temp;
        {
            std::string error;
            auto store = SettingsStore::Open(dir.path(), &error);
            ASSERT_NE(store, nullptr) << error;
            EXPECT_EQ(store->ReadOnly(), c.readOnly);
            EXPECT_EQ(store->ReadOnlyReason().empty(), !c.readOnly);
            const std::string data = store->GetString("data");
            EXPECT_TRUE(data == value) << Brief(data);
            EXPECT_FLOAT_EQ(store->GetFloat("sBgm"), 0.5f);
            if (c.readOnly) {
                EXPECT_FALSE(store->SetString("data", "refused"));
                EXPECT_TRUE(store->GetString("data") == value);
            }
        }
        EXPECT_TRUE(temp.Empty()) << "a copy of the store was left behind";
        if (c.readOnly) {
            EXPECT_TRUE(ReadBytes(file) == fileBefore) << "the file was written";
            EXPECT_TRUE(ReadBytes(file + "-wal") == walBefore) << "the WAL was written";
        } else {
            // The session that may write took the WAL into the file at its open.
            const FileAlone alone = ReadFileAlone(file, "data");
            EXPECT_EQ(alone.check, "ok");
            EXPECT_TRUE(alone.text == value) << Brief(alone.text);
        }
    }
}

// Pages of the database file that its WAL holds newer copies of, read through the WAL, hide
// whatever the file holds under them. The store checks the file's own pages apart from the WAL:
// the one that may write folds the WAL over them and says so; the one that may only read reads
// through the WAL and says the file does not check alone. Nothing committed is lost either way.
TEST(SettingsStoreClose, DamageUnderTheWalIsFoundAndFoldedOver) {
    struct Case {
        const char* name;
        bool readOnly;
    };
    const Case cases[] = {{"a store that may write", false}, {"a read-only file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/settings.db";
        SettingsStore::Entries first = {{"data", std::string(3000, 'a')}};
        for (int i = 0; i < 100; ++i)
            first.emplace_back("filler" + std::to_string(i), std::string(200, 'f'));
        ASSERT_TRUE(Session(dir.path(), first));
        ASSERT_TRUE(FoldWal(file));
        const std::string newer(3000, 'b');
        ASSERT_TRUE(Session(dir.path(), {{"data", newer}}));

        // Every page the WAL holds (but the header page) is scribbled over in the file.
        const std::string wal = ReadBytes(file + "-wal");
        ASSERT_GT(wal.size(), 32u);
        const auto u32 = [&](std::size_t at) {
            return std::uint32_t{static_cast<unsigned char>(wal[at])} << 24 |
                   std::uint32_t{static_cast<unsigned char>(wal[at + 1])} << 16 |
                   std::uint32_t{static_cast<unsigned char>(wal[at + 2])} << 8 |
                   std::uint32_t{static_cast<unsigned char>(wal[at + 3])};
        };
        const std::uint32_t pageSize = u32(8);
        std::set<std::uint32_t> pages;
        for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize)
            if (u32(at) > 1) pages.insert(u32(at));
        ASSERT_FALSE(pages.empty());
        {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            const std::string junk(pageSize, '\xA5');
            for (std::uint32_t page : pages) {
                f.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
                f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
            }
        }
        ASSERT_NE(ReadFileAlone(file, "data").check, "ok") << "the file alone is damaged";
        const std::string damaged = ReadBytes(file);

        std::optional<ReadOnlyPath> readOnly;
        if (c.readOnly && !readOnly.emplace(file).Done())
            GTEST_SKIP() << "this file system cannot be made read-only";
        testing::internal::CaptureStderr();
        std::string error;
        auto store = SettingsStore::Open(dir.path(), &error);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->ReadOnly(), c.readOnly);
        const std::string data = store->GetString("data");
        EXPECT_TRUE(data == newer) << Brief(data);
        EXPECT_EQ(store->GetString("filler99"), std::string(200, 'f'));
        EXPECT_NE(log.find("check without its WAL"), std::string::npos) << log;
        store.reset();
        const FileAlone alone = ReadFileAlone(file, "data");
        if (c.readOnly) {
            EXPECT_TRUE(ReadBytes(file) == damaged) << "a read-only file was written";
        } else {
            EXPECT_EQ(alone.check, "ok");
            EXPECT_TRUE(alone.text == newer) << Brief(alone.text);
        }
    }
}

}  // namespace
