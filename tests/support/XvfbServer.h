// An X server of the test's own (Xvfb) on the first free display number, 1280 x 720 like the
// game's window, and the xdotool commands a player's mouse is played with.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class XvfbServer {
public:
    static bool OnPath(const std::string& tool) {
        return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
    }

    // False when the server did not come up.
    bool Start() {
        m_server = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/bin/sh", "-c",
            "exec Xvfb -displayfd 2 -screen 0 1280x720x24 -nolisten tcp 2>&2 3>&-"});
        // The server may warn before it names its display; the number is a line of digits.
        for (;;) {
            std::string line = m_server->WaitForLine("");
            if (line.empty()) return false;
            line = line.substr(0, line.find_first_of("\r\n"));
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                m_display = ":" + line;
                return true;
            }
        }
    }
    void Stop() { m_server.reset(); }

    const std::string& display() const { return m_display; }

    // Runs xdotool `actions` against the window named `name` (its geometry in $WIDTH and
    // $HEIGHT, its id in $w); true when they ran.
    bool Xdo(const std::string& name, const std::string& actions) const {
        const std::string cmd = "DISPLAY=" + m_display +
                                " sh -c 'w=$(xdotool search --sync --onlyvisible --name " + name +
                                " | head -1) && eval $(xdotool getwindowgeometry --shell $w) && " +
                                actions + "' >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
};
