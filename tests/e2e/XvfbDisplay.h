// The display an X server of the test's own took: started with -displayfd 2, it writes the
// number on its standard error once it listens. Servers started side by side (tests run in
// parallel) try the same numbers first, and the one that loses a number says so on the same
// stream before it goes on to the next: only a line that is a number names the display.
#pragma once

#include <cctype>
#include <string>

#include "tests/support/ChildProcess.h"

// ":N", or empty when the server ended without listening.
inline std::string XvfbDisplay(ChildProcess& server) {
    for (std::string line; !(line = server.WaitForLine("")).empty();) {
        const std::string number = line.substr(0, line.find_first_of("\r\n"));
        bool digits = !number.empty();
        for (char c : number) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) return ":" + number;
    }
    return {};
}
