// What the player is told, and in which language, played from the title as a player would.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/e2e/DriverFixture.h"
#include "tests/support/FoldWal.h"
#include "tests/support/ReadOnlyPath.h"

namespace {

using nlohmann::json;

// Each test drives the game through the same cycle: run it until the title offers the start,
// change the store, launch again, and look for the whole text of a notice among the popups the
// state reports. Changes to the file itself are made only while the session is stopped, and after
// FoldWal, because SQLite in WAL mode can keep recent commits in a second file beside the
// database.
class PlayerNoticeTest : public DriverTest {
protected:
    bool PopupsHold(const std::string& text) { return Holds(State()["popups"], text); }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The damaged copy with the highest number beside the store.
    std::string LastDamagedCopy() const {
        // Counts up from 1 and stops at the first number not on disk, so a gap would hide later
        // copies. With copies 1 and 2 present it returns the path of 2; with none it returns an
        // empty string.
        std::string last;
        for (int n = 1; std::filesystem::exists(Damaged(n)); ++n) last = Damaged(n);
        return last;
    }
    std::string Damaged(int n) const {
        return session.dir() + "/settings.damaged." + std::to_string(n) + ".db";
    }
    // Matches a whole element, not a part of one, so an expected notice must be given in full,
    // line break included. An empty list holds nothing.
    static bool Holds(const json& texts, const std::string& text) {
        for (const json& t : texts)
            if (t == text) return true;
        return false;
    }
};

TEST_F(PlayerNoticeTest, DamagedProgressIsToldOnceInThePlayersLanguage) {
    ASSERT_TRUE(WaitForStart());  // the first run stores a new player and its good copy
    // Only the value under this key is spoiled; the database file stays sound, so this is not the
    // set-aside path of the next test.
    Run("setstr data not a save");
    Restart();
    ASSERT_TRUE(WaitForStart());
    Run("step 0.1");
    EXPECT_TRUE(
        PopupsHold("Your saved progress could not be read.\n"
                   "The game goes on from the last good copy."))
        << State()["popups"].dump();

    // The test does not mend the store between the runs, so the silence rests on what the previous
    // run left there.
    Restart();
    ASSERT_TRUE(WaitForStart());
    Run("step 0.1");
    EXPECT_TRUE(State()["popups"].empty()) << "told once: " << State()["popups"].dump();
}

// The damaged file is set aside and the game starts; what the player is told depends on whether
// the progress could be read from it.
TEST_F(PlayerNoticeTest, ADamagedSettingsFileIsSetAsideAndTheGameStillStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> damage;
        const char* told;
    };
    const Case cases[] = {
        {"the whole file zeroed: the progress is gone",
         [](const std::string& f) {
             // The size is taken before the stream truncates the file. Read afterwards it would be
             // 0, and SQLite accepts an empty file as a new database.
             const auto size = std::filesystem::file_size(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         },
         "The settings file was damaged and has been set aside.\n"
         "Your progress could not be read from it, so a new café was started."},
        {"a table of another shape: the progress is gone",
         [](const std::string& f) {
             // Removed first so that SQLite creates a fresh database: a sound file whose settings
             // table has the wrong columns.
             std::filesystem::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "create table settings(a,b)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "The settings file was damaged and has been set aside.\n"
         "Your progress could not be read from it, so a new café was started."},
        {"cut short behind the progress: it is kept",
         [](const std::string& f) {
             // Takes off 4096 bytes, one page at SQLite's default size. The filler is 60 values of
             // 300 characters, 18000 bytes, so more than four such pages lie beside the progress.
             std::filesystem::resize_file(f, std::filesystem::file_size(f) - 4096);
         },
         "The settings file was damaged and has been set aside.\n"
         "Everything that could be read was kept."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one session, so each starts from the store the last one left, and the
        // newest damaged copy is the one to compare.
        Restart();
        ASSERT_TRUE(WaitForStart());
        // Enough beside the progress that the file has pages after it to lose.
        for (int i = 0; i < 60; ++i)
            Run("setstr filler" + std::to_string(i) + " " + std::string(300, 'f'));
        session.Stop();
        const std::string file = session.dir() + "/settings.db";
        ASSERT_TRUE(FoldWal(file));
        c.damage(file);
        // Read after the damage but before the launch, which sets the file aside.
        const std::string damaged = ReadBytes(file);
        Launch();
        ASSERT_TRUE(WaitForStart()) << "the game starts on a new store";
        Run("step 0.1");
        EXPECT_TRUE(PopupsHold(c.told)) << State()["popups"].dump();
        const std::string kept = LastDamagedCopy();
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
        EXPECT_TRUE(ReadBytes(kept) == damaged) << kept << " is not the damaged file as it was";
    }
}

// A store that may be read but not written: the game starts on what it holds, says that progress
// cannot be saved, and leaves the file as it was.
TEST_F(PlayerNoticeTest, AStoreThatCannotBeWrittenStillStartsAndSaysSo) {
    ASSERT_TRUE(WaitForStart());
    // The notice is expected in English, so the language is stored while writing still works.
    Run("setstr lang English");
    const nlohmann::json saved = State()["save"];
    session.Stop();
    const std::string file = session.dir() + "/settings.db";
    ASSERT_TRUE(FoldWal(file));
    const std::string before = ReadBytes(file);
    {
        // Covers the folder, not just the file, since SQLite also creates files beside its
        // database. The session is stopped before this scope ends.
        ReadOnlyPath readOnly(session.dir());
        if (!readOnly.Done()) GTEST_SKIP() << "this file system cannot be made read-only";
        Launch();
        ASSERT_TRUE(WaitForStart());
        Run("step 0.1");
        EXPECT_TRUE(
            PopupsHold("Your progress cannot be saved: the save file can be read but not "
                       "written.\nYou can play on, but nothing from this session will be kept."))
            << State()["popups"].dump();
        EXPECT_EQ(State()["save"], saved) << "the progress kept is the one played with";
        EXPECT_EQ(session.Execute("setstr data x")["ok"], false) << "a write is refused";
        session.Stop();
    }
    // Checked before the next launch, which may write to the store again.
    EXPECT_TRUE(ReadBytes(file) == before) << "the file was written";
    Launch();
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(State()["save"], saved);
}

TEST_F(PlayerNoticeTest, TheSettingsAndThePlacesSpeakThePlayersLanguage) {
    // Stored before the restart so that the new run begins in this language.
    Run("setstr lang Korean");
    Restart();
    ASSERT_TRUE(session.ToFirstOrder());
    Run("tap Btn_Setting");
    const json panel = Get("Pn_Setting")["texts"];
    for (const char* text : {"설정", "배경음악", "효과음"})
        EXPECT_TRUE(Holds(panel, text)) << text << " in " << panel.dump();
    Run("tap Btn_SettingClose");
    Run("tap Btn_OK");
    EXPECT_EQ(State()["placeTitle"], "얼음 & 과일");
    Run("tap Btn_Next");
    EXPECT_EQ(State()["placeTitle"], "시럽");
}

}  // namespace
