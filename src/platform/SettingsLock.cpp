/*
 * Takes an exclusive flock on the first candidate that opens and keeps its descriptor in m_fd, so
 * the lock lasts until the destructor closes it.
 */
#include "platform/SettingsLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

SettingsLock::~SettingsLock() {
    if (m_fd >= 0) ::close(m_fd);
}

bool SettingsLock::Take(const std::string& path, const std::string& folder, std::string* error,
                        bool* busy) {
    *busy = false;
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // This errno is from the second open, which cannot create: ENOENT means there is still no file
    // to lock.
    if (m_fd < 0 && errno == ENOENT) m_fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        *error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB fails at once with EWOULDBLOCK instead of waiting for the holder.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
    *busy = errno == EWOULDBLOCK;
    *error = *busy ? std::string("another copy of the game is using this data folder")
                   : "cannot lock \"" + path + "\": " + std::strerror(errno);
    ::close(m_fd);
    m_fd = -1;
    return false;
}
