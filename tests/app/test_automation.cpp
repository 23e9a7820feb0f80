// The real program driven through its line protocol, as a test script or a CI job would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

struct RunResult {
    std::vector<std::string> lines;
    int exitCode = -1;
};

// Runs daybrew with `args`, writes `input` to its standard input and collects its standard output
// (and its standard error after it, `withErrors`).
RunResult RunDaybrew(const std::string& args, const std::string& input, bool withErrors = false) {
    // Each run has its own input file: ctest runs these tests side by side.
    const TempDir inputDir("daybrew-input");
    const std::string inputPath = inputDir.path() + "/input";
    if (FILE* f = std::fopen(inputPath.c_str(), "w")) {
        std::fputs(input.c_str(), f);
        std::fclose(f);
    }
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                            DAYBREW_EXE + " " + args + " < " + inputPath +
                            (withErrors ? " 2>&1" : " 2>/dev/null");
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buffer[1 << 16];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            r.lines.push_back(line);
            line.clear();
        }
    }
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Each answer line read as JSON; a line that is not valid JSON (or not UTF-8) fails the test.
std::vector<nlohmann::json> Answers(const RunResult& r) {
    std::vector<nlohmann::json> answers;
    for (const auto& line : r.lines) {
        SCOPED_TRACE(line.substr(0, 200));
        EXPECT_NO_THROW(answers.push_back(nlohmann::json::parse(line)));
    }
    return answers;
}

}  // namespace

TEST(Automation, AnswersOneJsonLinePerCommand) {
    const TempDir data("daybrew-automation");
    const std::string& dir = data.path();
    const std::string script =
        "step 1\n"
        "state\n"
        "setstr lang English\n"
        "setnum sBgm 0.25\n"
        "settings\n"
        "get No_Such_Object\n"
        "tap No_Such_Object\n"
        "down 0 0\n"
        "move 1 1\n"
        "step 0.1\n"
        "up\n"
        "frobnicate\n"
        "step banana\n"
        "quit\n";
    const RunResult r = RunDaybrew("--headless --automation --data-dir " + dir, script);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 14u);
    const std::vector<nlohmann::json> answers = Answers(r);
    ASSERT_EQ(answers.size(), 14u);

    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_NEAR(answers[0]["time"].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_TRUE(answers[1]["scene"].is_string());
    EXPECT_EQ(answers[1]["timeScale"], 1);
    EXPECT_TRUE(answers[1].contains("order"));
    EXPECT_EQ(answers[2]["ok"], true);
    EXPECT_EQ(answers[3]["ok"], true);
    EXPECT_EQ(answers[4]["settings"]["lang"], "English");
    EXPECT_FLOAT_EQ(answers[4]["settings"]["sBgm"].get<float>(), 0.25f);
    for (int i : {5, 6, 11, 12}) {
        SCOPED_TRACE(r.lines[i]);
        EXPECT_EQ(answers[i]["ok"], false);
        EXPECT_TRUE(answers[i]["error"].is_string());
    }
    for (int i : {7, 8, 9, 10, 13}) EXPECT_EQ(answers[i]["ok"], true) << r.lines[i];
}

TEST(Automation, SettingsWrittenByOneRunAreReadByTheNext) {
    const TempDir data("daybrew-automation");
    const std::string& dir = data.path();
    RunDaybrew("--headless --automation --data-dir " + dir, "setstr note hello world\nquit\n");
    const RunResult r = RunDaybrew("--headless --automation --data-dir " + dir, "settings\nquit\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(r.lines[0])["settings"]["note"], "hello world");
}

// Whatever bytes come in or were stored, every answer is one line of valid JSON and the process
// goes on to the next command.
TEST(Automation, AnswersStayValidJsonForAnyBytes) {
    const TempDir data("daybrew-automation");
    const std::string& dir = data.path();
    const std::string longLine = "get " + std::string(1 << 20, 'x');
    const std::string script =
        "\xff\xfe\n"
        "setstr note caf\xc3 \xff\n"
        "settings\n"
        "get Btn_\xff\n" +
        longLine +
        "\n"
        "quit\n";
    const RunResult r = RunDaybrew("--headless --automation --data-dir " + dir, script);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 6u);
    const std::vector<nlohmann::json> answers = Answers(r);
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(answers[2]["settings"]["note"], "caf\xef\xbf\xbd \xef\xbf\xbd");
    EXPECT_EQ(answers[3]["ok"], false);
    // A line past the limit is refused without being echoed back.
    EXPECT_EQ(answers[4]["ok"], false);
    EXPECT_LT(r.lines[4].size(), 200u);
    EXPECT_EQ(answers[5]["ok"], true);
}

// Two games on one data folder would write over each other's progress: the second refuses to
// start and says why, and the first plays on.
TEST(Automation, ASecondCopyOnTheSameFolderRefusesToStart) {
    const TempDir work("daybrew-automation");
    const std::string dir = work.path() + "/data";
    std::filesystem::create_directory(dir);
    const std::string answers = work.path() + "/first.out";
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                            DAYBREW_EXE + " --headless --automation --data-dir " + dir + " > " +
                            answers + " 2>/dev/null";
    FILE* first = popen(cmd.c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs("state\n", first);
    std::fflush(first);
    // The first copy holds the folder once it has answered.
    for (int wait = 0; wait < 400 && !(std::filesystem::exists(answers) &&
                                       std::filesystem::file_size(answers) > 0);
         ++wait)
        usleep(50000);
    ASSERT_GT(std::filesystem::file_size(answers), 0u) << "the first copy never answered";

    const RunResult second =
        RunDaybrew("--headless --automation --data-dir " + dir, "quit\n", true);
    EXPECT_EQ(second.exitCode, 1);
    std::string said;
    for (const std::string& line : second.lines) said += line + "\n";
    EXPECT_NE(said.find("already running on this data folder"), std::string::npos) << said;
    std::fputs("quit\n", first);
    EXPECT_EQ(pclose(first), 0);

    const RunResult after = RunDaybrew("--headless --automation --data-dir " + dir, "quit\n");
    EXPECT_EQ(after.exitCode, 0) << "the folder is free once the first copy has ended";
}

TEST(Automation, UnknownFlagExitsWithTwo) {
    const RunResult r = RunDaybrew("--no-such-flag", "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.lines.empty());
}

// A picture that cannot be written is an error, never an ok beside an empty file; one that can
// is a whole PNG.
TEST(Automation, AScreenshotThatCannotBeWrittenAnswersAnError) {
    const TempDir data("daybrew-automation");
    const std::string shot = data.path() + "/shot.png";
    const RunResult r = RunDaybrew("--headless --automation --data-dir " + data.path() + "/data",
                                   "step 0.5\nscreenshot /dev/full\nscreenshot " + data.path() +
                                       "/no/such/folder/shot.png\nscreenshot " + shot + "\nquit\n");
    const std::vector<nlohmann::json> answers = Answers(r);
    ASSERT_EQ(answers.size(), 5u);
    for (int i : {1, 2}) {
        SCOPED_TRACE(r.lines[i]);
        EXPECT_EQ(answers[i]["ok"], false);
        EXPECT_FALSE(answers[i].value("error", "").empty());
    }
    EXPECT_EQ(answers[3]["ok"], true);
    std::ifstream png(shot, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(png), {}};
    EXPECT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}
