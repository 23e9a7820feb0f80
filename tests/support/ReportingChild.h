// A forked child that reports through a pipe while the test kills it at a moment of its
// choosing: the way a kill at any instant of a write is played.
#pragma once

#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class ReportingChild {
public:
    // Runs `body(reportFd)` in the child, which never returns from it; the child dies with the
    // test.
    template <typename Body>
    explicit ReportingChild(Body&& body) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            std::forward<Body>(body)(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    ~ReportingChild() {
        if (m_pid > 0 && !m_waited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0) ::close(m_fd);
    }
    ReportingChild(const ReportingChild&) = delete;
    ReportingChild& operator=(const ReportingChild&) = delete;

    bool Started() const { return m_pid > 0 && m_fd >= 0; }

    // The next report; false once the child is gone and every report was read.
    template <typename T>
    bool Read(T* report) {
        return ::read(m_fd, report, sizeof *report) == static_cast<ssize_t>(sizeof *report);
    }

    // Kills the child and waits for it; 0 when the kill ended it, else the status it ended with
    // by itself.
    int Kill() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_waited = true;
        return WIFSIGNALED(status) ? 0 : (WEXITSTATUS(status) == 0 ? -1 : WEXITSTATUS(status));
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_waited = false;
};
