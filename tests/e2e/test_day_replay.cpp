// A day played by gestures is kept as a journal, and the journal played again ends the same:
// the same save bytes and the same state, headless in a folder of its own (the program's
// --export-replay and --replay) or through the driver's `replay`. A journal that was tampered
// with ends otherwise and says so; one of another catalog is refused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DayJournal.h"
#include "tests/e2e/DrinkFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    int exitCode = -1;
    std::string out, errors;
};

// The real program with `args`, its standard output caught in a file beside the journal.
ProgramRun RunProgram(const std::string& args, const std::string& dir) {
    const std::string out = dir + "/out.json";
    ChildProcess child(
        {"/bin/sh", "-c", std::string("exec '") + DAYBREW_EXE + "' " + args + " > '" + out + "'"});
    ProgramRun run;
    run.exitCode = child.WaitForExit(std::chrono::seconds(120));
    run.errors = child.RestOfErrors();
    run.out = ReadFile(out);
    return run;
}

class DayReplayTest : public DrinkTest {
protected:
    // The first day, each order made to its recipe, up to the settlement's next-day button.
    void PlayTheDay() {
        ASSERT_TRUE(WaitForStart());
        Run("tap Btn_Start");
        for (int n = 1; n <= 4; ++n) {
            ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
            Run("tap Btn_OK");
            MakeAndServe(OrderedUnits());
        }
        ASSERT_TRUE(StepUntilShown("Btn_NextDay", 20));
    }
    std::string Save() { return session.app->store().GetString("data"); }
};

TEST_F(DayReplayTest, TheProgramPlaysTheExportedDayAgainToTheSameEnd) {
    ASSERT_NO_FATAL_FAILURE(PlayTheDay());
    const nlohmann::json played = State();
    const std::string save = Save();
    ASSERT_FALSE(save.empty());
    session.Stop();

    TempDir out("daybrew-replay-test");
    const std::string journal = out.path() + "/day.json";
    const ProgramRun exported = RunProgram(
        "--headless --data-dir '" + session.dir() + "' --export-replay '" + journal + "'",
        out.path());
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;
    std::string error;
    const std::optional<DayJournal> day = DayJournal::Load(journal, &error);
    ASSERT_TRUE(day) << error;
    EXPECT_EQ(day->endSave, save);
    EXPECT_EQ(day->seed, 7u);
    EXPECT_FALSE(day->events.empty());

    const ProgramRun replayed = RunProgram("--replay '" + journal + "'", out.path());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors << replayed.out;
    const nlohmann::json answer = nlohmann::json::parse(replayed.out, nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << replayed.out;
    EXPECT_EQ(answer["saveMatches"], true);
    EXPECT_EQ(answer["stateMatches"], true);
    EXPECT_EQ(answer["frames"], day->FrameCount());
    EXPECT_EQ(answer["state"]["save"], played["save"]);
    EXPECT_EQ(answer["state"]["totalRevenue"], played["totalRevenue"]);
}

TEST_F(DayReplayTest, TheDriverPlaysTheKeptDayAgainAndATamperedOneEndsOtherwise) {
    ASSERT_NO_FATAL_FAILURE(PlayTheDay());
    const std::string save = Save();
    const std::string text = session.app->store().GetString(DayJournal::kKey);
    std::string error;
    std::optional<DayJournal> day = DayJournal::FromText(text, &error);
    ASSERT_TRUE(day) << error;

    TempDir out("daybrew-replay-test");
    const std::string kept = out.path() + "/kept.json";
    ASSERT_TRUE(day->Write(kept, &error)) << error;
    const nlohmann::json again = Run("replay " + kept);
    EXPECT_EQ(again["saveMatches"], true);
    EXPECT_EQ(again["stateMatches"], true) << again.dump();
    EXPECT_EQ(Save(), save);

    // Every press of the day lands a little to the right: the day goes otherwise.
    for (DayJournal::Event& e : day->events) e.input.screen.x += 40;
    const std::string moved = out.path() + "/moved.json";
    ASSERT_TRUE(day->Write(moved, &error)) << error;
    const nlohmann::json otherwise = Run("replay " + moved);
    EXPECT_EQ(otherwise["saveMatches"], false);
    EXPECT_EQ(otherwise["stateMatches"], false);

    day->catalog = "0000000000000000:1";
    const std::string foreign = out.path() + "/foreign.json";
    ASSERT_TRUE(day->Write(foreign, &error)) << error;
    const nlohmann::json refused = session.Execute("replay " + foreign);
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("another catalog"), std::string::npos);
}

TEST_F(DayReplayTest, NoDayIsKeptBeforeOneEndsAndExportSaysSo) {
    ASSERT_TRUE(session.ToFirstOrder());
    EXPECT_EQ(session.app->store().GetString(DayJournal::kKey), "");
    session.Stop();
    TempDir out("daybrew-replay-test");
    const ProgramRun exported = RunProgram("--headless --data-dir '" + session.dir() +
                                               "' --export-replay '" + out.path() + "/day.json'",
                                           out.path());
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_NE(exported.errors.find("no day has been played"), std::string::npos) << exported.errors;
}

}  // namespace
