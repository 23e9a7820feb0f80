/*
 * Turns a reward's time into text and parses it back to measure the remaining cool-down.
 */
#include "ads/RewardCoolDown.h"

#include <algorithm>
#include <optional>

#include "platform/Device.h"

std::string RewardCoolDown::Stamp(std::int64_t now) {
    return Device::FormatTime(now);
}

int RewardCoolDown::SecondsLeft(const std::string& stored, std::int64_t now) {
    const std::optional<std::int64_t> granted = Device::ParseTime(stored);
    if (!granted) return 0;
    // Elapsed is truncated to whole seconds, and nothing before the grant counts as less.
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - *granted);
    // A grant 600 seconds ago leaves 1800 - 600 = 1200.
    return static_cast<int>(std::clamp<std::int64_t>(kSeconds - elapsed, 0, kSeconds));
}

bool RewardCoolDown::InFuture(const std::string& stored, std::int64_t now) {
    const std::optional<std::int64_t> granted = Device::ParseTime(stored);
    // Unreadable text gives false, as does a grant exactly at now.
    return granted && *granted > now;
}
