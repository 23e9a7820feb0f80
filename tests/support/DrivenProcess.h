// The real program run as its own process and driven through its line protocol on pipes, so a
// test can end it as a phone ends an app: with SIGKILL, no clean exit, nothing flushed by it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class DrivenProcess {
public:
    // Starts daybrew headless with the automation driver on `dataDir`, seeded, in English.
    DrivenProcess(const std::string& dataDir, unsigned seed) {
        int in[2], out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::vector<std::string> args = {DAYBREW_EXE,          "--headless", "--automation",
                                               "--data-dir",         dataDir,      "--seed",
                                               std::to_string(seed), "--lang",     "English"};
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = fdopen(in[1], "w");
        m_out = fdopen(out[0], "r");
    }
    ~DrivenProcess() {
        Kill();
        if (m_in) std::fclose(m_in);
        if (m_out) std::fclose(m_out);
    }
    DrivenProcess(const DrivenProcess&) = delete;
    DrivenProcess& operator=(const DrivenProcess&) = delete;

    bool Started() const { return m_pid > 0; }

    // One command and its answer; a null answer when the program is gone.
    nlohmann::json Execute(const std::string& command) {
        if (!m_in || !m_out) return nullptr;
        std::fputs((command + "\n").c_str(), m_in);
        std::fflush(m_in);
        std::string line;
        char buffer[1 << 16];
        while (std::fgets(buffer, sizeof buffer, m_out)) {
            line += buffer;
            if (!line.empty() && line.back() == '\n') break;
        }
        return nlohmann::json::parse(line, nullptr, false);
    }
    bool Shown(const std::string& name) {
        const nlohmann::json answer = Execute("get " + name);
        return answer.is_object() && answer["ok"] == true && answer["shown"] == true;
    }
    bool StepUntilShown(const std::string& name, float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            if (Shown(name)) return true;
            Execute("step 0.25");
        }
        return Shown(name);
    }
    // The catalog arrives from a worker thread in real time.
    bool WaitForStart() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            if (Shown("Btn_Start")) return true;
            Execute("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Ends it at once, as the system ends an app it wants gone.
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};
