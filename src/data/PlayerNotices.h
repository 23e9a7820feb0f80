// What the player must be told about their progress or their files, kept until a scene can show
// it: progress restored or started anew, a save that failed, a settings file moved aside. Each
// notice is a language key; one already waiting is not queued twice.
#pragma once

#include <vector>

class PlayerNotices {
public:
    static constexpr int kRestored = 431;    // the progress came back from the last good copy
    static constexpr int kReset = 432;       // no copy could be read: a new player
    static constexpr int kSaveFailed = 433;  // a save did not reach the disk
    static constexpr int kStoreMoved = 434;  // the settings file was damaged and moved aside
    static constexpr int kCannotSave = 640;  // the store can be read but not written
    // The settings file was moved aside and none of the progress could be read from it.
    static constexpr int kProgressLost = 644;
    // The stored day in progress could not be trusted: the day starts over.
    static constexpr int kDayIgnored = 820;

    static void Post(int langKey);
    // The waiting notices, oldest first; none wait afterwards.
    static std::vector<int> Take();
    static bool Pending() { return !s_pending.empty(); }
    static void Clear() { s_pending.clear(); }

private:
    static inline std::vector<int> s_pending;
};
