// A player who taps anywhere, drags at random and presses whatever shows, for several days'
// worth of play: the game must neither crash nor wedge, every answer stays well formed, and the
// progress it saved is there, whole, after a restart.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/DriverFixture.h"

namespace {

// Every button the scenes name; a tap on one that is hidden or named twice is simply refused.
// Those that move play on come three times, so that a careless player still gets through days.
const std::vector<std::string> kButtons = {
    "Btn_Start",     "Btn_OK",      "Btn_NO",           "Btn_Next",         "Btn_Prev",
    "Btn_Serve",     "Btn_NextDay", "Btn_Setting",      "Btn_SettingClose", "Btn_MenuBook",
    "Btn_BookClose", "Btn_Ad",      "Btn_Tuto",         "Btn_TutoClose",    "Btn_Close",
    "Btn_Confirm",   "Btn_Lang",    "Btn_LangOk",       "Btn_Retry",        "Btn_Steam",
    "Btn_Start",     "Btn_OK",      "Btn_Next",         "Btn_Serve",        "Btn_NextDay",
    "Btn_Start",     "Btn_OK",      "Btn_Next",         "Btn_Serve",        "Btn_NextDay",
    "Btn_Next",      "Btn_Next",    "Btn_SettingClose", "Btn_TutoClose",    "Btn_BookClose",
    "Btn_Gold",      "Btn_Buy",     "Btn_AdClose",      "Btn_RewardClose",  "Toggle_Menu",
};

class WildTaps : public DriverTest, public testing::WithParamInterface<unsigned> {
protected:
    // A point anywhere on the 16:9 view, a little beyond its edges too.
    std::string AnyPoint() {
        std::uniform_real_distribution<float> x(-9.5f, 9.5f), y(-5.5f, 5.5f);
        return std::to_string(x(rng)) + " " + std::to_string(y(rng));
    }

    // One action of a careless player; the answer must be a well-formed line either way.
    void Act() {
        std::uniform_int_distribution<int> pick(0, 99);
        const int roll = pick(rng);
        std::string command;
        if (roll < 45) {
            command = "tap " + kButtons[rng() % kButtons.size()];
        } else if (roll < 70) {
            command = "tap " + AnyPoint();
        } else if (roll < 80) {
            // A drag that may start on anything and end anywhere, or not end this frame.
            Check(session.Execute("down " + AnyPoint()), "down");
            for (int i = rng() % 4; i > 0; --i) {
                Check(session.Execute("move " + AnyPoint()), "move");
                Check(session.Execute("step 0.05"), "step");
            }
            command = rng() % 5 == 0 ? "step 0.1" : "up";
        } else {
            std::uniform_real_distribution<float> seconds(0.f, roll < 97 ? 1.f : 6.f);
            command = "step " + std::to_string(seconds(rng));
        }
        Check(session.Execute(command), command);
    }

    void Check(const nlohmann::json& answer, const std::string& command) {
        ASSERT_TRUE(answer.is_object()) << command;
        ASSERT_TRUE(answer.contains("ok")) << command << " -> " << answer.dump();
        if (answer["ok"] != true) {
            ASSERT_TRUE(answer.contains("error")) << command << " -> " << answer.dump();
        }
    }

    // The day the save holds, or 0 before the save is read.
    int SavedDay() {
        const nlohmann::json state = State();
        EXPECT_EQ(state["ok"], true) << state.dump();
        const nlohmann::json& save = state["save"];
        return save.is_object() ? save["day"].get<int>() : 0;
    }

    // How many saves a pasted code has replaced (each is kept aside under a key of its own).
    std::size_t ImportsTaken() {
        std::size_t n = 0;
        const nlohmann::json answer = session.Execute("settings");
        for (const auto& [key, value] : answer["settings"].items())
            if (key.rfind("data.replaced.", 0) == 0) ++n;
        return n;
    }

    std::mt19937 rng;
};

TEST_P(WildTaps, NeitherCrashesNorLosesTheDay) {
    rng.seed(GetParam());
    ASSERT_TRUE(WaitForStart());
    int lastDay = 1;
    std::size_t imports = 0;
    for (int i = 0; i < 4000 && !HasFatalFailure(); ++i) {
        Act();
        if (i % 50 != 0) continue;
        // A save code copied and later pasted back (confirmed) returns the café to where it was
        // copied, the café it replaced kept aside: the count goes on from there.
        const int day = SavedDay();
        if (const std::size_t taken = ImportsTaken(); taken != imports) {
            imports = taken;
            lastDay = day;
            continue;
        }
        // Otherwise the day only ever moves on, one at a time.
        EXPECT_GE(day, lastDay);
        EXPECT_LE(day, lastDay + 1);
        lastDay = std::max(lastDay, day);
    }
    if (imports == 0) {
        EXPECT_GE(lastDay, 2) << "four serves of anything end a day, even a careless player's";
    }

    // What was settled survives a new process.
    const int settledDay = SavedDay();
    Restart();
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(SavedDay(), settledDay);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WildTaps, testing::Values(1u, 2u, 3u));

}  // namespace
