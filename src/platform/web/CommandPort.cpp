#include "platform/CommandPort.h"

#include <emscripten.h>

#include <utility>

namespace {

CommandPort::Handler& TheHandler() {
    static CommandPort::Handler handler;
    return handler;
}

}  // namespace

// The page's automation entry: one command line in, one JSON line out. The answer lives until
// the next call (the page's script copies it into a string at once).
extern "C" EMSCRIPTEN_KEEPALIVE const char* daybrew_command(const char* line) {
    static std::string answer;
    const CommandPort::Handler& handler = TheHandler();
    answer = handler
                 ? handler(line ? line : "")
                 : std::string(R"({"ok":false,"error":"the page was not started for automation"})");
    return answer.c_str();
}

bool CommandPort::Open(Handler handler) {
    TheHandler() = std::move(handler);
    return true;
}
