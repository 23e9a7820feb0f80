// The ads end to end, with the house-ad service: the banner for the whole run, the full-screen
// card at the settlements from day 3, and the rewarded card behind the reward offer, with its
// reward, its cool-down and its failures. While a card is up the game stands still.
#include <string>

#include "platform/Device.h"
#include "tests/e2e/ProgressFixture.h"
#include "ui/LangMngr.h"

namespace {

class AdsTest : public ProgressTest {
protected:
    void TearDown() override {
        Device::SetNowOverride(std::nullopt);
        ProgressTest::TearDown();
    }
    // Takes the reward offer with real taps; the rewarded card, when there is one, is then up.
    void TakeOffer() {
        Run("tap Btn_Ad");
        Run("step 0.1");
        ASSERT_TRUE(Shown("Confirm_Ad")) << "the offer did not open";
        Run("tap Btn_Confirm");
        Run("step 0.1");
    }
    std::string Stored() { return Run("settings")["settings"].value("ad", ""); }
    nlohmann::json Ad() { return State()["ad"]; }
};

TEST_F(AdsTest, TheFullScreenAdFollowsTheSettlementsFromDayThreeOnly) {
    // Day 1's settlement is the day loop's; day 2's and day 3's are played here.
    SaveData save = NewSave(0);
    save.day = 2;
    StartWith(save);
    EXPECT_TRUE(State()["banner"]) << "the banner shows from the start";
    PlayToSettlement();
    EXPECT_EQ(Ad(), nullptr) << "no full-screen ad after day 2";

    Run("tap Btn_NextDay");
    Run("tap Btn_NextDay");
    ServeDay();
    for (int i = 0; i < 60 && Ad() == nullptr; ++i) Run("step 0.25");
    Run("step 0.05");  // the service's events reach the game on the next frame
    // The card came up at the settlement and holds the game still; the panel under it waits.
    EXPECT_EQ(Ad(), "interstitial");
    EXPECT_EQ(State()["timeScale"], 0.0);
    EXPECT_FALSE(Shown("Btn_AdClose")) << "the close button comes after a short delay";
    Run("step 3");
    ASSERT_TRUE(Shown("Btn_AdClose"));
    Run("tap Btn_AdClose");
    Run("step 0.1");
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(State()["timeScale"], 1.0);
    EXPECT_TRUE(StepUntilShown("Btn_NextDay", 10));
    EXPECT_TRUE(State()["banner"]) << "and it stays for the whole run";
}

TEST_F(AdsTest, TheRewardAddsExactlyAThousandSavesAtOnceAndStartsTheCoolDown) {
    StartWith(NewSave(250));
    Run("step 2");  // the rewarded ad loads after a short delay
    TakeOffer();
    EXPECT_EQ(Ad(), "rewarded");
    EXPECT_EQ(State()["timeScale"], 0.0) << "no countdown runs under the card";
    Run("step 5.2");
    Run("tap Btn_RewardClose");
    Run("step 0.1");
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(Money(), 1250);
    EXPECT_EQ(State()["hudMoney"], "1,250");
    EXPECT_TRUE(PopupHas(LangMngr::Get(428))) << Popups();
    EXPECT_TRUE(Device::ParseTime(Stored())) << "the cool-down starts: " << Stored();

    // A second offer within 30 minutes is refused and shows nothing.
    Run("step 5");
    TakeOffer();
    EXPECT_TRUE(PopupHas(LangMngr::Get(429))) << Popups();
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(Money(), 1250);

    Restart();
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(Money(), 1250) << "the reward was saved at once";
}

TEST_F(AdsTest, NoAdOrAFailedShowSaysSoAndChangesNothing) {
    for (const char* mode : {"failLoad", "failShow"}) {
        StartWith(NewSave(100), mode);
        Run("step 2");
        TakeOffer();
        EXPECT_TRUE(PopupHas(LangMngr::Get(430))) << mode << " " << Popups();
        EXPECT_EQ(Ad(), nullptr) << mode;
        Run("step 6");
        EXPECT_EQ(Money(), 100) << mode;
        EXPECT_EQ(Stored(), "") << mode;
    }
}

TEST_F(AdsTest, ClosingTheRewardedCardEarlyGrantsNothing) {
    StartWith(NewSave(100));
    Run("step 2");
    TakeOffer();
    ASSERT_EQ(Ad(), "rewarded");
    Run("step 2");
    Run("tap Btn_RewardClose");
    Run("step 6");
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(PopupHas(LangMngr::Get(428)));
    EXPECT_EQ(State()["timeScale"], 1.0) << "the game goes on";
}

TEST_F(AdsTest, ARewardReportedAfterTheCloseIsGrantedOnce) {
    StartWith(NewSave(100), "rewardAfterClose");
    Run("step 2");
    TakeOffer();
    Run("step 5.2");
    EXPECT_EQ(Money(), 100) << "not earned until the service says so";
    Run("tap Btn_RewardClose");
    Run("step 1");
    EXPECT_EQ(Money(), 1100);
}

TEST_F(AdsTest, TheRewardStopsAtTheMoneyCap) {
    StartWith(NewSave(9999500));
    Run("step 2");
    TakeOffer();
    Run("step 5.2");
    Run("tap Btn_RewardClose");
    Run("step 0.5");
    EXPECT_EQ(Money(), 9999999);
}

// What is left of the wait, for any stored time, is the unit table's (ads/RewardCoolDown); here,
// what only the running game shows: the offer counts down from the store's stamp, one frame
// already off, and a stamp ahead of the clock (it was set back) is moved to now in the store, so
// the wait ends within 30 minutes of here.
TEST_F(AdsTest, TheOfferCountsDownFromTheStoredStampAndPullsOneAheadOfTheClockToNow) {
    const std::int64_t now = 1'800'000'000;
    Device::SetNowOverride(now);
    StartWith(NewSave(0));
    Run("setstr ad " + Device::FormatTime(now + 3600));
    Run("tap Btn_Ad");
    Run("step 0.05");
    const nlohmann::json offer = Get("Confirm_Ad");
    EXPECT_NE(offer["texts"].dump().find("29:59"), std::string::npos) << offer["texts"].dump();
    EXPECT_EQ(Device::ParseTime(Stored()), now);
}

}  // namespace
