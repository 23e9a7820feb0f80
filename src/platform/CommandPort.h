// Where the automation driver reads its commands when the program has no standard input: a page
// calls an exported function with one command line and gets one JSON line back. Exposes no
// machine type.
#pragma once

#include <functional>
#include <string>

namespace CommandPort {

// Answers one command line with one line of JSON.
using Handler = std::function<std::string(const std::string&)>;

// Serves `handler` where the machine has such a port (a page) and says so; the desktop has none
// (its driver reads standard input) and answers false.
bool Open(Handler handler);

}  // namespace CommandPort
