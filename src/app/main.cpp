// Daybrew: the command line, then the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/Log.h"

#ifndef DAYBREW_VERSION
#define DAYBREW_VERSION "dev"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "daybrew: " << parsed.error << "\n\n" << UsageText();
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "daybrew " << DAYBREW_VERSION << '\n';
        return 0;
    }
    // Automation answers on standard output; keep the log to warnings so stderr stays readable.
    if (options.automation) Log::SetLevel(Log::Level::Warning);

    // A headless run with no driver has no other way to end.
    if (options.headless && !options.automation) App::CatchStopSignals();
    App app(options);
    std::string error;
    if (!app.Init(&error)) {
        std::cerr << "daybrew: " << error << '\n';
        return 1;
    }
    return app.Run();
}
