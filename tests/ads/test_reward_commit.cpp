// The reward and its cool-down reach the disk together: a kill at any instant of a grant leaves
// either neither or both, so a restart never finds the money without the stamp that keeps the
// next reward away.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <unistd.h>

#include "ads/AdMngr.h"
#include "ads/RewardCoolDown.h"
#include "data/DataReader.h"
#include "data/SaveDataCodec.h"
#include "platform/SettingsStore.h"
#include "tests/support/ReportingChild.h"
#include "tests/support/TempDir.h"

namespace {

// Where the granting child notes the money at which the last cool-down ended.
constexpr const char* kClearedAt = "test.clearedAt";

// The child: one reward after another, each cool-down ended before the next offer (noted with the
// money it ended at, in the same commit), each grant reported once it has returned.
[[noreturn]] void GrantForever(const std::string& dir, int reportFd) {
    std::string error;
    auto store = SettingsStore::Open(dir, &error);
    if (!store) ::_exit(3);
    SettingsStore::SetInstance(store.get());
    DataReader::Forget();
    AdMngr ads;
    AdMngr::Sender sender = 1;
    for (;;) {
        const std::int32_t money = DataReader::GetData().money;
        if (!store->Commit(
                {{RewardCoolDown::kKey, std::string()}, {kClearedAt, std::to_string(money)}}))
            ::_exit(4);
        ads.HandleUserEarnedReward(sender++, AdMngr::kReward);
        if (::write(reportFd, &money, sizeof money) != sizeof money) ::_exit(5);
    }
}

TEST(RewardCommit, AKillNeverLeavesTheMoneyWithoutTheCoolDown) {
    TempDir dir("daybrew-reward-kill");
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int withStamp = 0, withoutStamp = 0;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ReportingChild child([&](int reportFd) { GrantForever(dir.path(), reportFd); });
        ASSERT_TRUE(child.Started());
        std::int32_t reported = 0;
        ASSERT_TRUE(child.Read(&reported)) << "the child stopped before its first grant";
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(child.Kill(), 0) << "the child stopped by itself";

        std::string error;
        auto store = SettingsStore::Open(dir.path(), &error);
        ASSERT_NE(store, nullptr) << error;
        const std::string data = store->GetString(DataReader::kKey);
        ASSERT_EQ(data, store->GetString(DataReader::kGoodKey)) << "the two copies differ";
        const std::int32_t money = SaveDataCodec::FromText(data).money;
        const std::int32_t clearedAt = std::stoi(store->GetString(kClearedAt));
        if (store->GetString(RewardCoolDown::kKey).empty()) {
            ++withoutStamp;
            EXPECT_EQ(money, clearedAt) << "the reward was kept without its cool-down";
        } else {
            ++withStamp;
            EXPECT_EQ(money, clearedAt + AdMngr::kReward);
        }
    }
    RecordProperty("killsAfterTheGrant", withStamp);
    RecordProperty("killsBeforeTheGrant", withoutStamp);
}

}  // namespace
