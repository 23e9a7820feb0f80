// The store's close: a quit leaves the WAL as it stands rather than folding it into the database,
// so what a session committed must be read back from there by the next session, however the
// first one ended after its commit, and by a session that may only read the folder.
#include "platform/SettingsStore.h"
#include "tests/support/ReadOnlyPath.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

namespace {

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
    // What the next session may not write: nothing, the database file, or the folder.
    enum class Locked { Nothing, File, Folder };
    struct Case {
        const char* name;
        End end;
        Locked locked;
    };
    const Case cases[] = {
        {"closed, then exited", End::CloseAndExit, Locked::Nothing},
        {"closed, then killed", End::CloseThenKilled, Locked::Nothing},
        {"killed with the store open", End::KilledOpen, Locked::Nothing},
        {"closed, then read from a read-only file", End::CloseAndExit, Locked::File},
        {"killed open, then read from a read-only file", End::KilledOpen, Locked::File},
        {"closed, then read from a read-only folder", End::CloseAndExit, Locked::Folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // An earlier session's value, so a lost commit would read back as the old one.
        {
            std::string error;
            auto store = SettingsStore::Open(dir.path(), &error);
            ASSERT_NE(store, nullptr) << error;
            ASSERT_TRUE(store->SetString("data", "before"));
        }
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

        std::optional<ReadOnlyPath> readOnly;
        if (c.locked != Locked::Nothing &&
            !readOnly.emplace(dir.path() + (c.locked == Locked::File ? "/settings.db" : "")).Done())
            GTEST_SKIP() << "this file system cannot be made read-only";
        std::string error;
        auto store = SettingsStore::Open(dir.path(), &error);
        ASSERT_NE(store, nullptr) << error;
        // A read-only folder still lets the files the last session left beside the database be
        // written; a read-only database file does not.
        EXPECT_EQ(store->ReadOnly(), c.locked == Locked::File);
        EXPECT_EQ(store->GetString("data"), value);
        EXPECT_FLOAT_EQ(store->GetFloat("sBgm"), 0.5f);
    }
}

}  // namespace
