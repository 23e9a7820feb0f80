// The rewarded ad's cool-down, kept as the time of the last reward under the settings key "ad".
// The time is written with its zone, so a change of daylight saving time does not move it, and
// what is left is always within 0..30 minutes: a clock set back, or a stored time ahead of now,
// never shows a negative or huge figure.
#pragma once

#include <cstdint>
#include <string>

class RewardCoolDown {
public:
    static constexpr const char* kKey = "ad";
    static constexpr int kSeconds = 1800;

    // The text stored for a reward granted at `now` (seconds since the epoch).
    static std::string Stamp(std::int64_t now);
    // Seconds left at `now` of the cool-down begun at `stored`, within 0..kSeconds; 0 for a
    // text that cannot be read.
    static int SecondsLeft(const std::string& stored, std::int64_t now);
    // Whether `stored` names a moment after `now` (the clock was set back since).
    static bool InFuture(const std::string& stored, std::int64_t now);
};
