#include "platform/SettingsRecovery.h"
#include "platform/SettingsStore.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/FoldWal.h"
#include "tests/support/ReadOnlyPath.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<SettingsStore> OpenOrFail(const std::string& dir) {
    std::string error;
    auto store = SettingsStore::Open(dir, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A connection of the test's own to `file`, after running `sql` on it; closed when dropped.
std::shared_ptr<sqlite3> RawDb(const std::string& file, const char* sql) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    std::shared_ptr<sqlite3> db(raw, sqlite3_close);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    return db;
}

}  // namespace

// Each case acts on a fresh store, then checks what a later session sees after reopening it.
TEST(SettingsStore, ReadsBackAcrossSessions) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> act;
        std::function<void(const SettingsStore&)> check;
    };
    const std::string unicode = "한국어 日本語 — café ☕";
    const std::string withNul("a\0b", 3);
    const std::vector<Case> cases = {
        {"missing key reads empty and zero", [](SettingsStore&) {},
         [](const SettingsStore& s) {
             EXPECT_EQ(s.GetString("data"), "");
             EXPECT_EQ(s.GetFloat("sBgm"), 0.0f);
             EXPECT_FALSE(s.HasKey("data"));
         }},
        {"string", [](SettingsStore& s) { EXPECT_TRUE(s.SetString("lang", "Korean")); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.GetString("lang"), "Korean");
             EXPECT_TRUE(s.HasKey("lang"));
         }},
        {"float", [](SettingsStore& s) { EXPECT_TRUE(s.SetFloat("sBgm", 0.37f)); },
         [](const SettingsStore& s) { EXPECT_EQ(s.GetFloat("sBgm"), 0.37f); }},
        {"float extremes keep every bit",
         [](SettingsStore& s) {
             s.SetFloat("tiny", 1.17549435e-38f);
             s.SetFloat("neg", -123456.789f);
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.GetFloat("tiny"), 1.17549435e-38f);
             EXPECT_EQ(s.GetFloat("neg"), -123456.789f);
         }},
        {"NaN is written and reads as zero",
         [](SettingsStore& s) { EXPECT_TRUE(s.SetFloat("sEft", std::nanf(""))); },
         [](const SettingsStore& s) {
             EXPECT_TRUE(s.HasKey("sEft"));
             EXPECT_EQ(s.GetFloat("sEft"), 0.0f);
         }},
        {"delete",
         [](SettingsStore& s) {
             s.SetString("ad", "x");
             s.SetString("keep", "y");
             EXPECT_TRUE(s.DeleteKey("ad"));
             EXPECT_TRUE(s.DeleteKey("never-there"));
         },
         [](const SettingsStore& s) {
             EXPECT_FALSE(s.HasKey("ad"));
             EXPECT_EQ(s.GetString("ad"), "");
             EXPECT_EQ(s.GetString("keep"), "y");
         }},
        {"overwrite keeps the last value",
         [](SettingsStore& s) {
             s.SetString("data", "first");
             s.SetString("data", "second");
         },
         [](const SettingsStore& s) { EXPECT_EQ(s.GetString("data"), "second"); }},
        {"a key of the other kind reads empty or zero",
         [](SettingsStore& s) {
             s.SetFloat("sBgm", 0.5f);
             s.SetString("lang", "12.5");
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.GetString("sBgm"), "");
             EXPECT_EQ(s.GetFloat("lang"), 0.0f);
         }},
        {"changing the kind of a key replaces it",
         [](SettingsStore& s) {
             s.SetString("v", "text");
             s.SetFloat("v", 2.0f);
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.GetFloat("v"), 2.0f);
             EXPECT_EQ(s.GetString("v"), "");
         }},
        {"unicode text, unicode keys and embedded NUL",
         [&](SettingsStore& s) {
             s.SetString("데이터", unicode);
             s.SetString("nul", withNul);
         },
         [&](const SettingsStore& s) {
             EXPECT_EQ(s.GetString("데이터"), unicode);
             EXPECT_EQ(s.GetString("nul"), withNul);
         }},
        {"a long value (a whole save)",
         [](SettingsStore& s) { s.SetString("data", std::string(300000, 'Q')); },
         [](const SettingsStore& s) { EXPECT_EQ(s.GetString("data"), std::string(300000, 'Q')); }},
        {"the empty key and the empty value are values like any other",
         [](SettingsStore& s) { s.SetString("", ""); },
         [](const SettingsStore& s) { EXPECT_TRUE(s.HasKey("")); }},
        {"All lists every key with its kind",
         [](SettingsStore& s) {
             s.SetString("lang", "English");
             s.SetFloat("sBgm", 1.0f);
         },
         [](const SettingsStore& s) {
             const std::map<std::string, SettingsStore::Value> expected = {
                 {"lang", std::string("English")}, {"sBgm", 1.0f}};
             EXPECT_EQ(s.All(), expected);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            auto store = OpenOrFail(dir.path());
            ASSERT_NE(store, nullptr);
            c.act(*store);
            c.check(*store);
        }
        auto reopened = OpenOrFail(dir.path());
        ASSERT_NE(reopened, nullptr);
        c.check(*reopened);
    }
}

TEST(SettingsStore, FilesAreOwnerOnly) {
    TempDir dir;
    const std::string nested = dir.path() + "/a/b";
    auto store = OpenOrFail(nested);
    ASSERT_NE(store, nullptr);
    store->SetString("data", "x");
    EXPECT_EQ(store->Path(), nested + "/settings.db");
    EXPECT_EQ(ModeOf(store->Path()), 0600u);
    EXPECT_EQ(ModeOf(store->Path() + "-wal"), 0600u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(dir.path() + "/a"), 0700u);
}

TEST(SettingsStore, InstanceIsClearedWhenItsStoreCloses) {
    TempDir dir;
    auto store = OpenOrFail(dir.path());
    SettingsStore::SetInstance(store.get());
    EXPECT_EQ(SettingsStore::Instance(), store.get());
    store.reset();
    EXPECT_EQ(SettingsStore::Instance(), nullptr);
}

// A file that cannot be used is reported with its path and left as it was: it may hold the only
// copy of a player's progress.
TEST(SettingsStore, UnusableFilesAreReportedNotTouched) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> prepare;
        const char* expectedWords;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& d) { std::ofstream(d + "/settings.db") << std::string(8192, 'z'); },
         "not a readable settings database"},
        {"damaged page inside a valid database",
         [](const std::string& d) {
             {
                 auto store = OpenOrFail(d);
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             ASSERT_TRUE(FoldWal(d + "/settings.db"));
             // Page 1 holds the header and the schema; scribble over the table's root page.
             std::fstream f(d + "/settings.db", std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);
             const std::string junk(4096, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         "damaged"},
        {"the database path is a folder",
         [](const std::string& d) { fs::create_directory(d + "/settings.db"); }, "is a folder"},
        {"the database path links to a device",
         [](const std::string& d) { fs::create_symlink("/dev/null", d + "/settings.db"); },
         "not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir.path());
        const std::string file = dir.path() + "/settings.db";
        const std::string before = fs::is_regular_file(file) ? ReadBytes(file) : "";
        std::string error;
        auto store = SettingsStore::Open(dir.path(), &error);
        EXPECT_EQ(store, nullptr);
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expectedWords), std::string::npos) << error;
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(ReadBytes(file), before);
        }
    }
}

TEST(SettingsStore, ASecondOpenOfTheSameFolderIsRefusedWhileTheFirstLives) {
    TempDir dir;
    auto first = OpenOrFail(dir.path());
    std::string error;
    SettingsStore::Failure failure = SettingsStore::Failure::None;
    EXPECT_EQ(SettingsStore::Open(dir.path(), &error, &failure), nullptr);
    EXPECT_EQ(failure, SettingsStore::Failure::Busy);
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
    first.reset();
    EXPECT_NE(OpenOrFail(dir.path()), nullptr) << "free again once the first has closed";
}

TEST(SettingsStore, AFullDiskIsNamedAsSuch) {
    TempDir dir;
    FailingDisk disk;
    FailingDisk::SetFailing(true);
    std::string error;
    SettingsStore::Failure failure = SettingsStore::Failure::None;
    EXPECT_EQ(SettingsStore::Open(dir.path(), &error, &failure), nullptr);
    EXPECT_EQ(failure, SettingsStore::Failure::Other) << "a full disk is not damage";
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
    EXPECT_EQ(error.find("not a readable"), std::string::npos) << error;
}

// A damaged file is moved aside whole, what can be read of it is carried over, and the game
// gets a working store.
TEST(SettingsRecovery, MovesADamagedFileAsideAndKeepsWhatCanBeRead) {
    const std::string save(3000, 'S');
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> damage;
        bool dataSurvives;
    };
    const std::vector<Case> cases = {
        {"zero-filled",
         [](const std::string& f) {
             const auto size = fs::file_size(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         },
         false},
        {"truncated", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }, true},
        {"a scribbled page",
         [](const std::string& f) {
             std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
             out.seekp(static_cast<std::streamoff>(fs::file_size(f) - 4096));
             const std::string junk(4096, '\xA5');
             out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         true},
        {"a settings table of another shape",
         [](const std::string& f) {
             fs::remove(f);
             RawDb(f, "create table settings(a,b); insert into settings values(1,2)");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.path() + "/settings.db";
        {
            auto store = OpenOrFail(dir.path());
            // The progress is written first, so it sits in the table's first pages.
            ASSERT_TRUE(store->SetString("data", save));
            ASSERT_TRUE(store->SetFloat("sBgm", 0.5f));
            for (int i = 0; i < 300; ++i)
                ASSERT_TRUE(store->SetString("filler" + std::to_string(i), std::string(200, 'f')));
        }
        ASSERT_TRUE(FoldWal(file));
        c.damage(file);
        const std::string damaged = ReadBytes(file);

        std::string error;
        SettingsStore::Failure failure = SettingsStore::Failure::None;
        std::optional<SettingsRecovery::Report> report;
        auto store = SettingsRecovery::Open(dir.path(), &error, &failure, &report);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->movedTo, dir.path() + "/settings.damaged.1.db");
        EXPECT_EQ(ReadBytes(report->movedTo), damaged) << "kept as it was";
        EXPECT_EQ(store->GetString("data"), c.dataSurvives ? save : "");
        if (c.dataSurvives) {
            EXPECT_FLOAT_EQ(store->GetFloat("sBgm"), 0.5f);
        }
        EXPECT_TRUE(store->SetString("after", "works"));
        store.reset();
        ASSERT_TRUE(FoldWal(file));

        // A second damage later takes a name of its own.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'z');
        store = SettingsRecovery::Open(dir.path(), &error, &failure, &report);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(report->movedTo, dir.path() + "/settings.damaged.2.db");
        EXPECT_EQ(ReadBytes(dir.path() + "/settings.damaged.1.db"), damaged);
    }
}

TEST(SettingsRecovery, LeavesASoundStoreAndOtherFailuresAlone) {
    TempDir dir;
    std::string error;
    SettingsStore::Failure failure = SettingsStore::Failure::None;
    std::optional<SettingsRecovery::Report> report;
    auto store = SettingsRecovery::Open(dir.path(), &error, &failure, &report);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(report.has_value());
    EXPECT_EQ(SettingsRecovery::Open(dir.path(), &error, &failure, &report), nullptr);
    EXPECT_EQ(failure, SettingsStore::Failure::Busy);
    EXPECT_FALSE(report.has_value());
    EXPECT_FALSE(fs::exists(dir.path() + "/settings.damaged.1.db"));
}

TEST(SettingsStore, FolderThatCannotBeCreatedIsReported) {
    TempDir dir;
    std::ofstream(dir.path() + "/plain") << "a file, not a folder";
    std::string error;
    EXPECT_EQ(SettingsStore::Open(dir.path() + "/plain/sub", &error), nullptr);
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    // No error sink is allowed too.
    EXPECT_EQ(SettingsStore::Open(dir.path() + "/plain/sub", nullptr), nullptr);
}

namespace {

// The writer of the kill test: counts up from whatever the store holds, writing the counter as
// text and as a float, and reports each value through the pipe once both writes have returned.
[[noreturn]] void CountForever(const std::string& dir, int reportFd) {
    std::string error;
    auto store = SettingsStore::Open(dir, &error);
    if (!store) ::_exit(3);
    const std::string start = store->GetString("counter");
    long long value = start.empty() ? 0 : std::stoll(start);
    // A kill between the two writes left the float one behind; it catches up first.
    if (!store->SetFloat("counterf", static_cast<float>(value))) ::_exit(5);
    for (;;) {
        ++value;
        if (!store->SetString("counter", std::to_string(value))) ::_exit(4);
        if (!store->SetFloat("counterf", static_cast<float>(value))) ::_exit(5);
        if (::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(6);
    }
}

}  // namespace

// A kill at any instant leaves a store that opens and holds, whole, either the value being
// written or the last one whose write had returned.
TEST(SettingsStore, SurvivesKillAtAnyMoment) {
    TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 25000);
    long long confirmedText = 0;  // what the store held after the previous kill
    float confirmedFloat = 0.0f;
    long long highest = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ReportingChild child([&](int reportFd) { CountForever(dir.path(), reportFd); });
        ASSERT_TRUE(child.Started());
        long long acknowledged = confirmedText;
        bool anyReport = false;
        const auto takeReport = [&]() {
            long long reported;
            if (!child.Read(&reported)) return false;
            EXPECT_EQ(reported, acknowledged + 1);
            acknowledged = reported;
            anyReport = true;
            return true;
        };
        // Every fifth round kills the writer while it may still be opening (in round 0:
        // creating) the database; the others let it commit at least once, however slow the
        // disk, and then kill it at a random moment among its writes.
        const bool early = round % 5 == 0;
        if (!early) {
            ASSERT_TRUE(takeReport()) << "the writer stopped before its first write";
        }
        ::usleep(static_cast<useconds_t>(early ? delayUs(random) / 10 : delayUs(random)));
        ASSERT_EQ(child.Kill(), 0) << "the writer stopped by itself";
        while (takeReport()) {
        }

        auto store = OpenOrFail(dir.path());
        ASSERT_NE(store, nullptr);
        const std::string text = store->GetString("counter");
        long long stored = 0;
        if (!text.empty()) {
            std::size_t used = 0;
            stored = std::stoll(text, &used);
            ASSERT_EQ(used, text.size()) << "torn text \"" << text << "\"";
        }
        EXPECT_GE(stored, acknowledged);
        EXPECT_LE(stored, acknowledged + 1);
        // The float follows the text in its own write, so it may lag it by the one in flight.
        const float storedFloat = store->GetFloat("counterf");
        const float floatFloor = anyReport ? static_cast<float>(acknowledged) : confirmedFloat;
        EXPECT_GE(storedFloat, floatFloor);
        EXPECT_GE(storedFloat, static_cast<float>(stored - 1));
        EXPECT_LE(storedFloat, static_cast<float>(stored));
        confirmedText = stored;
        confirmedFloat = storedFloat;
        highest = std::max(highest, stored);
    }
    // Each round that waited for a report added at least one value.
    EXPECT_GE(highest, kRounds - kRounds / 5);
}

// Several keys in one commit: a refused write leaves every one of them as it was, and the store
// goes on working.
TEST(SettingsStore, ACommitOfSeveralKeysIsAllOrNothing) {
    TempDir dir;
    FailingDisk disk;
    auto store = OpenOrFail(dir.path());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Commit({{"a", std::string("1")}, {"b", 1.0f}}));
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_EQ(store->GetFloat("b"), 1.0f);

    FailingDisk::SetFailing(true);
    EXPECT_FALSE(store->Commit({{"a", std::string("2")}, {"b", 2.0f}, {"c", std::string("x")}}));
    FailingDisk::SetFailing(false);
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_EQ(store->GetFloat("b"), 1.0f);
    EXPECT_FALSE(store->HasKey("c"));

    EXPECT_TRUE(store->Commit({{"a", std::string("3")}}));
    store.reset();
    EXPECT_EQ(OpenOrFail(dir.path())->GetString("a"), "3");
}

// A file that another build, a copy or a backup tool left readable by others is made owner-only
// again when the store opens it, its companions too.
TEST(SettingsStore, AnExistingFileIsTightenedToOwnerOnly) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.db";
    // A connection of the test's own keeps the companions in place while the store opens.
    const auto other =
        RawDb(file, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1)");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ASSERT_TRUE(fs::exists(file + suffix)) << suffix;
        ASSERT_EQ(::chmod((file + suffix).c_str(), 0644), 0);
    }
    auto store = OpenOrFail(dir.path());
    ASSERT_NE(store, nullptr);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(ModeOf(file + suffix), 0600u) << suffix;
}

// Where the kept store can be read but not written, it opens read-only: everything kept reads
// back, every write is refused, and the file is as it was.
TEST(SettingsStore, AStoreThatCannotBeWrittenOpensReadOnly) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a read-only file", "/settings.db"},
        {"a read-only folder", ""},
    };
    for (const auto& [name, target] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string file = dir.path() + "/settings.db";
        {
            auto store = OpenOrFail(dir.path());
            ASSERT_TRUE(store->SetString("data", "kept"));
            ASSERT_TRUE(store->SetFloat("sBgm", 0.25f));
        }
        ASSERT_TRUE(FoldWal(file));
        const std::string before = ReadBytes(file);
        {
            ReadOnlyPath readOnly(dir.path() + target);
            if (!readOnly.Done()) GTEST_SKIP() << "this file system cannot be made read-only";
            std::string error;
            auto store = SettingsStore::Open(dir.path(), &error);
            ASSERT_NE(store, nullptr) << error;
            EXPECT_TRUE(store->ReadOnly());
            EXPECT_FALSE(store->ReadOnlyReason().empty());
            EXPECT_EQ(store->GetString("data"), "kept");
            EXPECT_FLOAT_EQ(store->GetFloat("sBgm"), 0.25f);
            EXPECT_FALSE(store->SetString("data", "new"));
            EXPECT_FALSE(store->Commit({{"data", std::string("new")}}));
            EXPECT_FALSE(store->DeleteKey("data"));
            EXPECT_EQ(store->GetString("data"), "kept");
        }
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was written";
        auto store = OpenOrFail(dir.path());
        EXPECT_FALSE(store->ReadOnly());
        EXPECT_EQ(store->GetString("data"), "kept");
    }
}

// A lock file that is not a plain file still locks the folder: the store opens, and a second
// copy is still refused.
TEST(SettingsStore, ALockThatIsAFolderStillLocks) {
    TempDir dir;
    fs::create_directory(dir.path() + "/settings.lock");
    auto first = OpenOrFail(dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->SetString("data", "x"));
    SettingsStore::Failure failure = SettingsStore::Failure::None;
    std::string error;
    EXPECT_EQ(SettingsStore::Open(dir.path(), &error, &failure), nullptr);
    EXPECT_EQ(failure, SettingsStore::Failure::Busy);
}
