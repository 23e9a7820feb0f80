// The driver's line protocol on its own: what a line reads as, and how long a line may be.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/DriverCommand.h"

namespace {

using Verb = DriverCommand::Verb;

// Accepted lines are checked field by field; for refused ones only the presence of an error
// counts, so their remaining columns are fillers.
TEST(DriverProtocol, ParsesCommandsAndRefusesWhatCannotRun) {
    struct Case {
        std::string line;
        bool ok;
        Verb verb;
        std::string target;
        std::string text;
        float number;
    };
    // A pointer position stays one target string, "0.5 -2". For setstr the first word is the
    // target and the rest, spaces included, is the text. setnum fills both text and number. A
    // trailing space and carriage return are dropped, and 1e39 is refused because it is beyond a
    // float's range.
    const Case cases[] = {
        {"step 1.5", true, Verb::Step, "", "", 1.5f},
        {"step 1.5 \r", true, Verb::Step, "", "", 1.5f},
        {"tap Game/P_Making", true, Verb::Tap, "Game/P_Making", "", 0},
        {"down 0.5 -2", true, Verb::Down, "0.5 -2", "", 0},
        {"setstr note hello world", true, Verb::SetStr, "note", "hello world", 0},
        {"setnum sBgm 0.25", true, Verb::SetNum, "sBgm", "0.25", 0.25f},
        {"screenshot out.png", true, Verb::Screenshot, "out.png", "", 0},
        {"quit", true, Verb::Quit, "", "", 0},
        {"", false, Verb::State, "", "", 0},
        {"step", false, Verb::State, "", "", 0},
        {"step -1", false, Verb::State, "", "", 0},
        {"step 1e39", false, Verb::State, "", "", 0},
        {"step nan", false, Verb::State, "", "", 0},
        {"setnum sBgm loud", false, Verb::State, "", "", 0},
        {"setstr", false, Verb::State, "", "", 0},
        {"screenshot", false, Verb::State, "", "", 0},
        {"frobnicate", false, Verb::State, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommand p = DriverProtocol::Parse(c.line);
        // Has to stop the test on a mismatch, as the checks below dereference the command.
        ASSERT_EQ(p.command.has_value(), c.ok) << p.error;
        if (!c.ok) {
            EXPECT_FALSE(p.error.empty());
            continue;
        }
        EXPECT_EQ(p.command->verb, c.verb);
        EXPECT_EQ(p.command->target, c.target);
        EXPECT_EQ(p.command->text, c.text);
        EXPECT_FLOAT_EQ(p.command->number, c.number);
    }
}

// The error stays under 100 bytes even for a verb of 10,000, so a garbled line cannot flood the
// answer.
TEST(DriverProtocol, AnUnknownVerbIsEchoedOnlyInPart) {
    const ParsedCommand p = DriverProtocol::Parse(std::string(10000, 'z'));
    ASSERT_FALSE(p.command);
    EXPECT_LT(p.error.size(), 100u);
}

TEST(DriverProtocol, LinesPastTheLimitAreDroppedAndReadingGoesOn) {
    // The two lengths sit on either side of the limit: kMaxLineBytes is still read, one byte more
    // is not.
    const std::string longLine(DriverProtocol::kMaxLineBytes + 1, 'a');
    const std::string exact(DriverProtocol::kMaxLineBytes, 'b');
    // The last line has no newline, yet it must still be returned as a line before End is
    // reported.
    std::istringstream in("state\n" + longLine + "\n" + exact + "\nquit");
    std::string line;
    using S = DriverProtocol::LineStatus;
    EXPECT_EQ(DriverProtocol::ReadLine(in, line), S::Line);
    EXPECT_EQ(line, "state");
    EXPECT_EQ(DriverProtocol::ReadLine(in, line), S::TooLong);
    // The buffer is left empty, and the next read returns the line after, so the long one was
    // consumed up to its newline.
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(DriverProtocol::ReadLine(in, line), S::Line);
    EXPECT_EQ(line, exact);
    EXPECT_EQ(DriverProtocol::ReadLine(in, line), S::Line);
    EXPECT_EQ(line, "quit");
    EXPECT_EQ(DriverProtocol::ReadLine(in, line), S::End);
}

TEST(DriverProtocol, AnswersReplaceBytesThatAreNotUtf8) {
    const std::string out = DriverProtocol::AnswerLine(DriverProtocol::Fail("no \xff object\n"));
    const nlohmann::json back = nlohmann::json::parse(out);
    // The lone 0xff comes back as U+FFFD, which is ef bf bd in UTF-8, while the newline in the
    // message survives parsing.
    EXPECT_EQ(back["error"], "no \xef\xbf\xbd object\n");
    // JSON writes that newline as an escape, which keeps the answer on one line.
    EXPECT_EQ(out.find('\n'), std::string::npos);
}

}  // namespace
