// The reward cool-down as the offer's countdown reads it: what is left of 30 minutes from the
// stored time, never below 0 or above 1800 s, whatever the clock or the stored text says.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ads/RewardCoolDown.h"
#include "platform/Device.h"

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

TEST(CoolDownStamp, WhatIsLeftStaysWithinHalfAnHour) {
    struct Case {
        std::string stored;
        int left;
        bool ahead;
    };
    const Case cases[] = {
        {RewardCoolDown::Stamp(kNow), 1800, false},
        {RewardCoolDown::Stamp(kNow - 10), 1790, false},
        {RewardCoolDown::Stamp(kNow - 1799), 1, false},
        {RewardCoolDown::Stamp(kNow - 1800), 0, false},
        {RewardCoolDown::Stamp(kNow - 86400), 0, false},
        // The clock was set back after the reward: the full wait, not more.
        {RewardCoolDown::Stamp(kNow + 1), 1800, true},
        {RewardCoolDown::Stamp(kNow + 7200), 1800, true},
        // A text nobody can read holds nothing back.
        {"", 0, false},
        {"yesterday", 0, false},
        {"2027-02-30T10:00:00Z", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewardCoolDown::SecondsLeft(c.stored, kNow), c.left) << c.stored;
        EXPECT_EQ(RewardCoolDown::InFuture(c.stored, kNow), c.ahead) << c.stored;
    }
}

TEST(CoolDownStamp, TheStampKeepsItsZoneSoTheMomentReadsBackTheSame) {
    EXPECT_EQ(Device::ParseTime(RewardCoolDown::Stamp(kNow)), kNow);
    const std::string stamp = RewardCoolDown::Stamp(kNow);
    EXPECT_TRUE(stamp.find('+') != std::string::npos || stamp.find('-', 10) != std::string::npos)
        << stamp << " carries its offset";
    // The same moment written in two zones is the same moment.
    const std::int64_t noon = *Device::ParseTime("2027-01-15T01:00:00Z");
    EXPECT_EQ(RewardCoolDown::SecondsLeft("2027-01-15T10:00:00+09:00", noon + 10), 1790);
    EXPECT_EQ(RewardCoolDown::SecondsLeft("2027-01-14T20:00:00-05:00", noon + 10), 1790);
}

}  // namespace
