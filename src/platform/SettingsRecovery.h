// Opening the settings store when its file is damaged: the damaged file is moved aside under a
// name of its own (never deleted, never written over), whatever can still be read of it is
// carried into a new store, and the game starts on that.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

class SettingsRecovery {
public:
    struct Report {
        std::string movedTo;                // where the damaged file lies now
        std::size_t salvaged = 0;           // keys read back into the new store
        std::vector<std::string> keptKeys;  // which ones, in the order read

        bool Kept(const std::string& key) const {
            return std::find(keptKeys.begin(), keptKeys.end(), key) != keptKeys.end();
        }
    };

    // SettingsStore::Open, and on damage the recovery above; *report is set when it ran.
    // Any other failure (a second copy of the game, a full disk) is returned as it is.
    static std::unique_ptr<SettingsStore> Open(const std::string& dir, std::string* error,
                                               SettingsStore::Failure* failure,
                                               std::optional<Report>* report);
};
