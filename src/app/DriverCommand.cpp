/*
 * Reads the driver's text commands and writes its answers. ReadLine takes a bounded line from the
 * stream, Parse splits off the verb, looks it up in kVerbs and checks the arguments that verb
 * needs, and AnswerLine turns a JSON answer into one line. Parse gives back either a command or an
 * error, never both. Whether a target exists is not decided here: object names, keys and files are
 * passed on as text.
 */
#include "app/DriverCommand.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace DriverProtocol {

namespace {

constexpr float kMaxStepSeconds = 3600;
constexpr float kMaxWheelNotches = 100;

struct VerbName {
    const char* name;
    DriverCommand::Verb verb;
};
// A verb missing here is refused as unknown. One listed without its own case in Parse has the rest
// of its line passed on unchecked as the target.
constexpr VerbName kVerbs[] = {
    {"step", DriverCommand::Verb::Step},
    {"tap", DriverCommand::Verb::Tap},
    {"down", DriverCommand::Verb::Down},
    {"move", DriverCommand::Verb::Move},
    {"up", DriverCommand::Verb::Up},
    {"wheel", DriverCommand::Verb::Wheel},
    {"get", DriverCommand::Verb::Get},
    {"state", DriverCommand::Verb::State},
    {"settings", DriverCommand::Verb::Settings},
    {"setstr", DriverCommand::Verb::SetStr},
    {"setnum", DriverCommand::Verb::SetNum},
    {"screenshot", DriverCommand::Verb::Screenshot},
    {"replay", DriverCommand::Verb::Replay},
    {"quit", DriverCommand::Verb::Quit},
    {"clipboard", DriverCommand::Verb::Clipboard},
    {"setclip", DriverCommand::Verb::SetClip},
};

// An unknown verb is echoed in the refusal; a short piece of it is enough to recognise it.
constexpr std::size_t kEchoedVerbBytes = 40;

ParsedCommand Refuse(std::string why) {
    ParsedCommand p;
    p.error = std::move(why);
    return p;
}

}  // namespace

LineStatus ReadLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    bool tooLong = false;
    // Reading the buffer directly leaves the stream's state alone, which is why eofbit is set by
    // hand. A last line without a newline is still returned, and the next call gives End.
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineStatus::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        // 65,536 bytes still fit; one more marks the line too long, but reading goes on to the
        // newline so that the next call starts on a fresh command.
        if (line.size() < kMaxLineBytes)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (tooLong) {
        line.clear();
        return LineStatus::TooLong;
    }
    return LineStatus::Line;
}

// "step 1\r" gives "step" and "1", but a leading space is kept and leaves the verb empty.
std::pair<std::string, std::string> SplitVerb(const std::string& line) {
    std::string trimmed = line;
    while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' '))
        trimmed.pop_back();
    const auto space = trimmed.find(' ');
    if (space == std::string::npos) return {trimmed, ""};
    return {trimmed.substr(0, space), trimmed.substr(space + 1)};
}

// from_chars takes neither leading spaces nor a plus sign. "1.5x" stops before the end and fails;
// "inf" parses, so isfinite is needed. out may have been changed even when the result is false.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

ParsedCommand Parse(const std::string& line) {
    const auto [verbText, args] = SplitVerb(line);
    if (verbText.empty()) return Refuse("empty command");
    const VerbName* found = nullptr;
    for (const VerbName& v : kVerbs)
        if (verbText == v.name) found = &v;
    if (!found) {
        // The cut counts bytes and may split a character; AnswerLine replaces such a broken piece.
        std::string shown = verbText.substr(0, kEchoedVerbBytes);
        if (shown.size() < verbText.size()) shown += "...";
        return Refuse("unknown command \"" + shown + "\"");
    }

    DriverCommand c;
    c.verb = found->verb;
    switch (c.verb) {
        case DriverCommand::Verb::Step:
            if (!ParseFloat(args, c.number) || c.number < 0 || c.number > kMaxStepSeconds)
                return Refuse("step needs seconds between 0 and 3600");
            break;
        case DriverCommand::Verb::SetStr:
        case DriverCommand::Verb::SetNum: {
            // The same split applied again: "setstr name hello world" gives the key "name" and the
            // text "hello world".
            auto [key, value] = SplitVerb(args);
            if (key.empty()) return Refuse(verbText + " needs a key");
            c.target = std::move(key);
            if (c.verb == DriverCommand::Verb::SetNum && !ParseFloat(value, c.number))
                return Refuse("setnum needs a number");
            c.text = std::move(value);
            break;
        }
        case DriverCommand::Verb::Wheel: {
            // "wheel NAME N" or "wheel X Y N": the notches are the last word.
            const auto last = args.find_last_of(' ');
            // "wheel 10 20 -3" gives the target "10 20" and -3 notches. Splitting at the last
            // space lets object names contain spaces.
            if (last == std::string::npos || !ParseFloat(args.substr(last + 1), c.number) ||
                std::fabs(c.number) > kMaxWheelNotches)
                return Refuse("wheel needs a place and a number of notches up to 100");
            c.target = args.substr(0, last);
            break;
        }
        case DriverCommand::Verb::SetClip:
            c.text = args;
            break;
        case DriverCommand::Verb::Screenshot:
            if (args.empty()) return Refuse("screenshot needs a file");
            c.target = args;
            break;
        case DriverCommand::Verb::Replay:
            if (args.empty()) return Refuse("replay needs a journal file");
            c.target = args;
            break;
        default:
            c.target = args;
            break;
    }
    ParsedCommand p;
    p.command = std::move(c);
    return p;
}

nlohmann::json Ok() {
    return {{"ok", true}};
}

nlohmann::json Fail(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

std::string AnswerLine(const nlohmann::json& answer) {
    // The dump escapes control characters, so the answer never spans two lines.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace DriverProtocol
