// The real program run headless under the automation driver in a process of its own, driven
// line by line through its standard input and output as a script would (standard error goes to
// /dev/null). Killed and reaped when this goes out of scope.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

class DriverProcess {
public:
    // Runs `exe --headless --automation --data-dir dir` with `extra` arguments after them; with
    // `windowed`, in a window instead (the driver still reads standard input, and a screenshot
    // draws through the window's renderer).
    DriverProcess(const std::string& exe, const std::string& dir,
                  const std::vector<std::string>& extra = {}, bool windowed = false) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {exe, windowed ? "--windowed" : "--headless",
                                         "--automation", "--data-dir", dir};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = ::fdopen(in[1], "w");
        m_out = ::fdopen(out[0], "r");
    }
    ~DriverProcess() {
        if (m_in) std::fclose(m_in);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out) std::fclose(m_out);
    }
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_in && m_out; }
    pid_t Pid() const { return m_pid; }

    // Sends one command and reads its answer; a JSON null when the program gave none.
    nlohmann::json Execute(const std::string& command) {
        if (!Started()) return nullptr;
        std::fputs((command + "\n").c_str(), m_in);
        std::fflush(m_in);
        std::string line;
        char chunk[4096];
        while (std::fgets(chunk, sizeof chunk, m_out)) {
            line += chunk;
            if (!line.empty() && line.back() == '\n') break;
        }
        return nlohmann::json::parse(line, nullptr, false);
    }

    // Waits for the program to end: its exit code, or -1 when a signal ended it.
    int WaitForExit() {
        if (m_pid <= 0) return -1;
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};
