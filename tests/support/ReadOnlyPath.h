// A file or folder made read-only for as long as this lives: its write bits go, and where the
// test runs as root (whom the mode does not stop) the file system's immutable flag is set too.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class ReadOnlyPath {
public:
    explicit ReadOnlyPath(std::string path) : m_path(std::move(path)) {
        struct stat st {};
        if (::stat(m_path.c_str(), &st) != 0) return;
        m_mode = st.st_mode & 07777;
        if (::chmod(m_path.c_str(), m_mode & ~0222) != 0) return;
        m_done = ::geteuid() != 0 || SetImmutable(true);
    }
    ~ReadOnlyPath() {
        if (::geteuid() == 0) SetImmutable(false);
        if (m_mode != 0) ::chmod(m_path.c_str(), m_mode);
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    // False where the file system cannot make it read-only for this user.
    bool Done() const { return m_done; }

private:
    bool SetImmutable(bool on) const {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    std::string m_path;
    mode_t m_mode = 0;
    bool m_done = false;
};
