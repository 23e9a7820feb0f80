/*
 * Turns the program's arguments into Options or a message saying why they cannot be used, and
 * supplies the help text. ParseCommandLine goes through the arguments once from left to right,
 * stops at the first one it cannot accept, and checks combinations only after the last. It prints
 * nothing and ends nothing. The caller has to look at error first, because the options returned
 * beside it may be only partly filled.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/CatalogClient.h"

namespace {

// Accepts the text only if all of it is one unsigned number. "42" passes; "12x" stops before the
// end, "-1" and " 7" do not start with a digit, and a number too large for unsigned sets ec, so
// these are all refused.
bool ParseSeed(const std::string& text, unsigned& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// The list is kept by hand, so an option added to ParseCommandLine needs its line here too.
// Neighbouring literals are joined, and only those ending in \n finish a line of the help.
std::string UsageText() {
    return "Usage: daybrew [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --windowed             play in a window (the default on the desktop)\n"
           "  --fullscreen           play full screen\n"
           "  --headless             run with no window and no audio device, at a fixed 1/60 s "
           "step\n"
           "  --automation           read driver commands on standard input, answer in JSON lines\n"
           "  --data-dir DIR         keep the settings store in DIR instead of the user's data "
           "folder\n"
           "  --db-url URL           read the catalog from URL (embedded: uses the bundled one)\n"
           "  --lang LANGUAGE        Korean, English or Japanese\n"
           "  --seed N               fix the random source so a run repeats exactly\n"
           "  --replay FILE          play a day's journal again headless and say whether it "
           "ended the same\n"
           "  --export-replay FILE   write the last played day's journal (of --data-dir) to "
           "FILE\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Every element is read as an option, so args must not include the program's name; it would be
    // refused as unknown.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the value after a flag and moves i past it, so the loop does not read it as an
        // option. The next argument is taken as it stands, even if it begins with dashes. On null
        // the error is already set and the caller just returns.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Parsing goes on after help or version, so a bad argument further along still sets an
        // error beside the flag.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--windowed") {
            // The two window options write the same field, so the later one on the line wins.
            o.window = Options::Window::Windowed;
        } else if (a == "--fullscreen") {
            o.window = Options::Window::Fullscreen;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--automation") {
            o.automation = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return r;
            o.dataDir = *v;
        } else if (a == "--db-url") {
            const std::string* v = value("--db-url");
            if (!v) return r;
            // The catalog is read over http(s) or from the bundled copy, nothing else.
            const std::string scheme = CatalogClient::SchemeOf(*v);
            // The embedded marker must match as a whole, while an address is judged by its scheme
            // alone.
            if (*v != CatalogClient::kEmbedded && scheme != "http" && scheme != "https") {
                r.error = "--db-url must be an http:// or https:// address, or embedded:";
                return r;
            }
            o.dbUrl = *v;
        } else if (a == "--lang") {
            const std::string* v = value("--lang");
            if (!v) return r;
            // The match is exact, including case: "english" is refused.
            if (*v != "Korean" && *v != "English" && *v != "Japanese") {
                r.error = "--lang must be Korean, English or Japanese, not \"" + *v + "\"";
                return r;
            }
            o.lang = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return r;
            unsigned seed = 0;
            if (!ParseSeed(*v, seed)) {
                r.error = "--seed needs a whole number, not \"" + *v + "\"";
                return r;
            }
            // The field is optional, so a given seed of 0 stays distinct from no seed at all.
            o.seed = seed;
        } else if (a == "--replay") {
            const std::string* v = value("--replay");
            if (!v) return r;
            o.replayFile = *v;
        } else if (a == "--export-replay") {
            const std::string* v = value("--export-replay");
            if (!v) return r;
            o.exportReplayFile = *v;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    // Tested after the loop so that the order of the options makes no difference. The first
    // conflict found is the one reported, and a file option with an empty value counts as not
    // given. Export may be combined with --data-dir, which selects the store it reads.
    if (!o.replayFile.empty() && !o.exportReplayFile.empty())
        r.error = "--replay and --export-replay cannot be used together";
    else if (!o.replayFile.empty() && o.automation)
        r.error = "--replay runs by itself; it takes no --automation";
    else if (!o.replayFile.empty() && !o.dataDir.empty())
        r.error = "--replay plays in a folder of its own; it takes no --data-dir";
    else if (!o.replayFile.empty() || !o.exportReplayFile.empty())
        o.headless = true;  // neither shows anything: no window, no audio device
    return r;
}
