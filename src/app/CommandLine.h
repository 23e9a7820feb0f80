// The program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    enum class Window { Default, Windowed, Fullscreen };
    Window window = Window::Default;
    bool headless = false;
    bool automation = false;
    bool help = false;
    bool version = false;
    std::string dataDir;  // empty: the user's data folder
    std::string dbUrl;    // empty: the build's endpoint
    std::string lang;     // empty: the stored or the device language
    std::optional<unsigned> seed;
    std::string replayFile;        // play this day's journal headless, then end
    std::string exportReplayFile;  // write the last played day's journal here, then end
};

struct ParseResult {
    Options options;
    std::string error;  // set when the command line cannot be used
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
