// The automation driver's line protocol on its own: a command line read into a command, and an
// answer written as one line of JSON. Neither side trusts its input: a line past the limit, an
// unknown verb or bytes that are not UTF-8 come back as a clear refusal, never a crash.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

struct DriverCommand {
    enum class Verb {
        Step,
        Tap,
        Down,
        Move,
        Up,
        Wheel,
        Get,
        State,
        Settings,
        SetStr,
        SetNum,
        Screenshot,
        Replay,
        Quit,
        Clipboard,  // what the clipboard holds
        SetClip     // puts the rest of the line on the clipboard
    };
    Verb verb = Verb::State;
    std::string target;  // the object or world point, the key, or the file
    std::string text;    // setstr's and setclip's text
    float number = 0;    // step's seconds, setnum's value, wheel's notches
};

struct ParsedCommand {
    std::optional<DriverCommand> command;
    std::string error;  // set when there is no command
};

namespace DriverProtocol {

// A command is a short line; anything longer is refused without being kept or echoed.
constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

enum class LineStatus { Line, TooLong, End };

// Reads one line (without its newline) of at most kMaxLineBytes; the rest of a longer line is
// read and dropped, so memory stays bounded whatever arrives.
LineStatus ReadLine(std::istream& in, std::string& line);

ParsedCommand Parse(const std::string& line);

// "verb rest of line" split at the first space, trailing spaces and CR dropped.
std::pair<std::string, std::string> SplitVerb(const std::string& line);
// A finite number written whole.
bool ParseFloat(const std::string& text, float& out);

nlohmann::json Ok();
nlohmann::json Fail(const std::string& why);
// The answer as one line of valid UTF-8 JSON: bytes that are not UTF-8 become U+FFFD.
std::string AnswerLine(const nlohmann::json& answer);

}  // namespace DriverProtocol
