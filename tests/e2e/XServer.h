// An X server of a test's own (Xvfb, 1280 x 720) on the first free display number. Servers of
// other tests may start at the same time: the number is read past the server's complaints about
// numbers taken, and a server that cannot be reached is started again. It is asked to end
// (SIGTERM) so it removes its socket and lock, which a killed one leaves behind.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/XScreen.h"
#include "tests/support/ChildProcess.h"

inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class XServer {
public:
    XServer() = default;
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts the server and opens `screen` on it; false when neither of a few tries can.
    bool Start(XScreen& screen) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            // Servers started in the same instant race for the same numbers: back off a little
            // longer each time before trying again.
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(150 * attempt));
            Stop();
            m_process = std::make_unique<ChildProcess>(std::vector<std::string>{
                "/bin/sh", "-c",
                "exec Xvfb -displayfd 2 -screen 0 1280x720x24 -nolisten tcp 2>&2 3>&-"});
            const std::string number = ReadNumber();
            if (number.empty()) continue;
            m_display = ":" + number;
            if (screen.Open(m_display)) return true;
        }
        return false;
    }
    void Stop() {
        if (!m_process) return;
        if (m_process->Started()) {
            kill(m_process->pid(), SIGTERM);
            m_process->WaitForExit(std::chrono::seconds(3));
        }
        m_process.reset();
    }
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
    // The display number: the first line of digits alone.
    std::string ReadNumber() {
        for (int line = 0; line < 20; ++line) {
            std::string text = m_process->WaitForLine("");
            if (text.empty()) return {};
            text = text.substr(0, text.find_first_of("\r\n"));
            if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
                return text;
        }
        return {};
    }

    std::unique_ptr<ChildProcess> m_process;
    std::string m_display;
};
