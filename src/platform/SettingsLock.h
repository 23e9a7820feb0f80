// The data folder's lock: an flock held by the settings store for its whole life, so two
// programs never share one store. The kernel releases it when the process ends however it ends,
// so a killed game never leaves its folder locked.
#pragma once

#include <string>

class SettingsLock {
public:
    SettingsLock() = default;
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    ~SettingsLock();

    // Locks the file at `path` (created when missing). Where it cannot be opened for writing (a
    // read-only folder, a folder of that name) it is locked as it stands, and where it does not
    // exist and cannot be made, the folder itself is: every copy of the game that could share
    // the store then contends for the same lock. False with *error when it cannot be taken;
    // *busy tells whether someone else holds it.
    bool Take(const std::string& path, const std::string& folder, std::string* error, bool* busy);

private:
    int m_fd = -1;
};
