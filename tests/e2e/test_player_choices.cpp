// The player's choices in the settings panel, end to end by taps: each is stored the moment it
// is touched, acts at once and is there again after a restart; the relaxed pace takes the
// countdown away and nothing else; calm motion cuts between screens and keeps the café still;
// the text size sets the scale every label lays out at; and the way back to the title keeps
// everything the store holds.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextScale.h"
#include "service/GameMngr.h"
#include "tests/e2e/IceAndFruitsFixture.h"
#include "tests/e2e/ProgressFixture.h"
#include "tests/e2e/Shots.h"
#include "ui/PlayerChoices.h"
#include "ui/Timer.h"

namespace {

constexpr int kBaristasPick = 1010;  // an order any drink satisfies: a scoop of ice is perfect

// The panel's controls, opened and closed as a player does, and the store read back.
template <typename Base>
class ChoicesFixture : public Base {
protected:
    using Base::Get;
    using Base::Run;
    using Base::Shown;

    void OpenSettings() {
        Run("tap Btn_Setting");
        ASSERT_TRUE(Shown("Pn_Setting")) << "the settings button opens the panel";
    }
    void CloseSettings() {
        Run("tap Btn_SettingClose");
        ASSERT_FALSE(Shown("Pn_Setting"));
    }
    // Opens the panel, taps `control` in it and closes it again.
    void Choose(const std::string& control) {
        OpenSettings();
        Run("tap " + control);
        CloseSettings();
    }
    nlohmann::json Stored() { return Run("settings")["settings"]; }
    float StoredNumber(const std::string& key) {
        const nlohmann::json all = Stored();
        return all.contains(key) ? all[key].template get<float>() : 0.f;
    }
    // How far `read` wanders over `frames` steps of `seconds`, nobody touching anything.
    float Wander(int frames, float seconds, const std::function<float()>& read) {
        float low = read(), high = low;
        for (int frame = 0; frame < frames; ++frame) {
            Run("step " + std::to_string(seconds));
            low = std::min(low, read());
            high = std::max(high, read());
        }
        return high - low;
    }
    // What calm motion keeps still, and the usual motion moves by more than a unit.
    static void ExpectStillOnlyIfCalm(bool calm, float wander, const char* still,
                                      const char* moving) {
        if (calm)
            EXPECT_EQ(wander, 0.f) << still;
        else
            EXPECT_GT(wander, 1.f) << moving;
    }
    // A switch or a segment is on while its "On" look shows.
    bool IsOn(const std::string& control) {
        return Shown(Get(control)["path"].template get<std::string>() + "/On");
    }
};

using ChoicesTest = ChoicesFixture<ProgressTest>;
using PaceTest = ChoicesFixture<IceAndFruitsTest>;

TEST_F(ChoicesTest, EachChoiceIsStoredAsItIsTouchedAndKeptAfterARestart) {
    struct Tap {
        const char* control;
        const char* key;
        float stored;
    };
    struct Round {
        const char* name;
        std::vector<Tap> taps;
        bool relaxed, calm;
        int textSize, ticketHelp;
    };
    // The second round turns the switches back off and moves each row of segments on.
    const std::vector<Round> rounds = {
        {"every choice away from its default",
         {{"Switch_Pace", "sPace", 1},
          {"Switch_Calm", "sCalm", 1},
          {"TextSize_2", "sTextSize", 2},
          {"TicketHelp_1", "sTicketHelp", 1}},
         true,
         true,
         2,
         1},
        {"and changed again",
         {{"Switch_Pace", "sPace", 0},
          {"Switch_Calm", "sCalm", 0},
          {"TextSize_1", "sTextSize", 1},
          {"TicketHelp_2", "sTicketHelp", 2}},
         false,
         false,
         1,
         2},
    };
    // What the rest of the game reads.
    auto ExpectRead = [](const Round& round) {
        EXPECT_EQ(PlayerChoices::RelaxedPace(), round.relaxed);
        EXPECT_EQ(PlayerChoices::CalmMotion(), round.calm);
        EXPECT_EQ(PlayerChoices::TextSize(), round.textSize);
        EXPECT_EQ(static_cast<int>(PlayerChoices::TicketHelpMode()), round.ticketHelp);
    };
    StartWith(NewSave(0));
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        OpenSettings();
        for (const Tap& tap : round.taps) {
            Run(std::string("tap ") + tap.control);
            // Stored before the panel closes: a kill now keeps it.
            EXPECT_FLOAT_EQ(StoredNumber(tap.key), tap.stored) << tap.control;
            EXPECT_EQ(IsOn(tap.control), tap.stored != 0) << tap.control;
        }
        // Read by the rest of the game as soon as tapped.
        ExpectRead(round);
        CloseSettings();

        // A new run on the same data folder starts with them, and the panel shows them.
        Restart();
        ASSERT_TRUE(session.ToFirstOrder());
        ExpectRead(round);
        EXPECT_FLOAT_EQ(TextScale::Factor(), PlayerChoices::TextScaleFor(round.textSize));
        EXPECT_EQ(Shown("PaceMark"), round.relaxed);
        OpenSettings();
        EXPECT_EQ(IsOn("Switch_Pace"), round.relaxed);
        EXPECT_EQ(IsOn("Switch_Calm"), round.calm);
        for (int i = 0; i < PlayerChoices::kTextSizes; ++i)
            EXPECT_EQ(IsOn("TextSize_" + std::to_string(i)), i == round.textSize) << i;
        for (int i = 0; i < PlayerChoices::kTicketHelpModes; ++i)
            EXPECT_EQ(IsOn("TicketHelp_" + std::to_string(i)), i == round.ticketHelp) << i;
        CloseSettings();
    }
}

TEST_F(ChoicesTest, TheTextSizeSetsTheScaleEveryLabelLaysOutAt) {
    Shots::UseLanguage(session);
    StartWith(NewSave(0));
    EXPECT_FLOAT_EQ(TextScale::Factor(), 1.f) << "a new player starts at the normal size";
    OpenSettings();
    struct Case {
        int size;
        float factor;
    };
    for (const Case& c : {Case{1, 1.25f}, Case{2, 1.5f}, Case{0, 1.f}, Case{2, 1.5f}}) {
        const unsigned before = TextScale::Generation();
        Run("tap TextSize_" + std::to_string(c.size));
        EXPECT_FLOAT_EQ(TextScale::Factor(), c.factor) << "at once, with the panel still open";
        EXPECT_NE(TextScale::Generation(), before) << "the labels lay themselves out again";
        Run("step 0.1");
        Shots::Shot(session, "settings_text_size_" + std::to_string(c.size));
    }
    CloseSettings();
    // The title of the next run is laid out at the chosen size from its first frame.
    Restart();
    EXPECT_FLOAT_EQ(TextScale::Factor(), 1.5f);
    ASSERT_TRUE(session.ToFirstOrder());
    Shots::Shot(session, "lobby_text_size_2");
}

// A store written by another build or another program may hold any number under a choice's
// key: each reads as the choice nearest to it.
TEST_F(ChoicesTest, AStoredChoiceOutOfRangeReadsAsTheNearestOne) {
    struct Case {
        const char* stored;
        float factor;
        PlayerChoices::TicketHelp help;
    };
    const Case cases[] = {
        {"7", 1.5f, PlayerChoices::TicketHelp::Never},
        {"3e9", 1.5f, PlayerChoices::TicketHelp::Never},
        {"-1", 1.f, PlayerChoices::TicketHelp::Auto},
        {"-3e9", 1.f, PlayerChoices::TicketHelp::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Run(std::string("setnum ") + PlayerChoices::kTextSizeKey + " " + c.stored);
        Run(std::string("setnum ") + PlayerChoices::kTicketHelpKey + " " + c.stored);
        Restart();
        EXPECT_FLOAT_EQ(TextScale::Factor(), c.factor);
        EXPECT_EQ(PlayerChoices::TicketHelpMode(), c.help);
    }
}

// The same one-order day, timed and relaxed: a relaxed order is never late, however long it
// takes, and is graded and paid as a timed one served in time.
TEST_F(PaceTest, ARelaxedOrderLeftPastItsAllowanceIsNotLate) {
    struct Case {
        const char* name;
        bool relaxedFromTheStart;  // chosen in an earlier run (kept in the store)
        float switchAfter;         // seconds into the order to choose it (< 0: never)
        float wait;                // then left this long before the serve
        bool late;
        const char* grade;
    };
    // In this order: the two timed rows find the store as new, the third leaves the choice
    // stored for the fourth.
    const std::vector<Case> cases = {
        {"timed, served in time", false, -1, 10, false, "S"},
        {"timed, left past the allowance", false, -1, 85, true, "A"},
        {"relaxed during the order", false, 50, 60, false, "S"},
        {"relaxed from the start", true, -1, 120, false, "S"},
    };
    float inTimeRevenue = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(kBaristasPick, 2);
        EXPECT_EQ(State()["timer"], !c.relaxedFromTheStart);
        EXPECT_EQ(Shown("Timer"), !c.relaxedFromTheStart) << "the countdown in the work area";
        EXPECT_EQ(Shown("PaceMark"), c.relaxedFromTheStart) << "the HUD says the pace is relaxed";
        if (c.switchAfter >= 0) {
            Run("step " + std::to_string(c.switchAfter));
            Choose("Switch_Pace");
            EXPECT_FALSE(State()["timer"]) << "the countdown goes at once";
            EXPECT_FALSE(Shown("Timer"));
            EXPECT_TRUE(Shown("PaceMark"));
        }
        Run("step " + std::to_string(c.wait));
        EXPECT_EQ(State()["isTimeOut"], c.late);
        EXPECT_EQ(Shown("Canvas/P_Cooking/Ticket/TimeUp"), c.late) << "the ticket's time's-up mark";

        ScoopInto("Drop_Cup");
        for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
        Run("tap Btn_Serve");
        const nlohmann::json served = State();
        EXPECT_EQ(served["grade"], c.grade);
        const float revenue = served["turnRevenue"].get<float>();
        if (inTimeRevenue < 0) {
            inTimeRevenue = revenue;
        } else if (!c.late) {
            EXPECT_FLOAT_EQ(revenue, inTimeRevenue) << "paid as a timed order served in time";
        }
    }
}

// A still café: nothing moves that the rules do not move, and every step between screens is a
// cut. The first row is the café's usual life, to show what the second takes away.
TEST_F(ChoicesTest, CalmMotionCutsBetweenScreensAndKeepsTheCafeStill) {
    struct Case {
        bool calm;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.calm ? "calm motion" : "the usual motion");
        SaveData timed = NewSave(0);
        timed.day = 2;  // with the countdown, whose clock shakes in its last seconds
        StartWith(timed);
        if (c.calm) Choose("Switch_Calm");
        // Settled where they stand after the panel: from here on nothing should move them.
        Run("step 1.5");

        // The waiting customer, five seconds untouched.
        const GameMngr* game = GameMngr::Instance();
        ASSERT_NE(game, nullptr);
        const GameObject* customer = game->o_Customer.Get();
        ASSERT_NE(customer, nullptr);
        const float breath = Wander(100, 0.05f, [customer] { return customer->localPosition().y; });
        ExpectStillOnlyIfCalm(c.calm, breath, "the customer stands still", "the customer breathes");

        // Into the work area and on one place: the place stands at rest in the frame of the tap.
        for (const char* tap : {"Btn_OK", "Btn_Next"}) {
            Run(std::string("tap ") + tap);
            const int place = State()["curIdx"].get<int>();
            const float x =
                Get("Game/P_Making/Place_" + std::to_string(place))["localPosition"]["x"]
                    .get<float>();
            if (c.calm)
                EXPECT_EQ(x, 0.f) << "after " << tap << ": a cut";
            else
                EXPECT_NE(x, 0.f) << "after " << tap << ": the place slides in";
            Run("step 0.5");
        }

        // The countdown's last seconds: the clock beside the gauge.
        Run("step " + std::to_string(Timer::Allowance(0) - Timer::kWarnSeconds));
        ASSERT_TRUE(Shown("Canvas/P_Cooking/Timer/Warn")) << "the countdown warns";
        const GameObject* clock = World::Current()->Find("Canvas/P_Cooking/Timer/Clock");
        ASSERT_NE(clock, nullptr);
        const float shake = Wander(20, 0.05f, [clock] { return clock->localEulerAngles().z; });
        ExpectStillOnlyIfCalm(c.calm, shake, "the clock keeps still", "the clock shakes");

        // The title's little life: the sign on its chains.
        OpenSettings();
        Run("tap Btn_Title");
        Run("tap Btn_TitleYes");
        ASSERT_TRUE(WaitForStart());
        const GameObject* sign = World::Current()->Find("Title/Sign");
        ASSERT_NE(sign, nullptr);
        const float swing = Wander(30, 0.1f, [sign] { return sign->localEulerAngles().z; });
        ExpectStillOnlyIfCalm(c.calm, swing, "the sign hangs still", "the sign swings");
    }
}

// Back to the title in the middle of a day, with the music slider moved and the panel not yet
// closed: what the store held is all still there, the slider's volume with it, and a start
// plays on from it.
TEST_F(ChoicesTest, BackToTheTitleFromTheSettingsThenAStartLosesNothing) {
    StartWith(NewSave(500));
    for (int order = 0; order < 2; ++order) {
        ASSERT_TRUE(StepUntilShown("Btn_OK", 30)) << "no customer came";
        Run("tap Btn_OK");
        for (int place = 1; place <= 4; ++place) Run("tap Btn_Next");
        Run("tap Btn_Serve");
    }
    ASSERT_TRUE(StepUntilShown("Btn_OK", 30));
    // The save as the day has made it; the order weights move with every order drawn, and one
    // more is drawn after the start.
    nlohmann::json save = State()["save"];
    save.erase("weightDic");

    OpenSettings();
    Run("tap Switch_Calm");
    const nlohmann::json held = Stored();
    // The music slider at a quarter of its track.
    const nlohmann::json slider = Get("Slider_Bgm");
    const GameObject* track = World::Current()->Find("Canvas/Pn_Setting/Slider_Bgm");
    ASSERT_NE(track, nullptr);
    const float width = track->GetComponent<Slider>()->size.x * track->lossyScale().x;
    const float x = slider["position"]["x"].get<float>() - width / 2 + width / 4;
    Run("down " + std::to_string(x) + " " + std::to_string(slider["position"]["y"].get<float>()));
    Run("up");
    constexpr float volume = 0.25f;

    // The way back asks first; no leaves the panel as it was.
    Run("tap Btn_Title");
    EXPECT_TRUE(Shown("TitleAsk"));
    Run("tap Btn_TitleNo");
    Run("step 0.1");
    EXPECT_EQ(State()["scene"], "Game");
    EXPECT_TRUE(Shown("Pn_Setting"));
    EXPECT_TRUE(Shown("Btn_Title"));
    EXPECT_FALSE(Shown("TitleAsk"));

    Run("tap Btn_Title");
    Run("tap Btn_TitleYes");
    ASSERT_TRUE(WaitForStart()) << "the title offers the start";
    EXPECT_EQ(State()["scene"], "Title");
    EXPECT_EQ(State()["timeScale"], 1) << "the title does not stand still";
    EXPECT_FALSE(Shown("Pn_Setting"));
    // Every key as it was, but the music volume, which the panel held and now is stored.
    const nlohmann::json after = Stored();
    for (const auto& [key, value] : held.items()) {
        ASSERT_TRUE(after.contains(key)) << key << " was dropped";
        if (key == "sBgm") continue;
        EXPECT_EQ(after[key], value) << key;
    }
    EXPECT_NEAR(after["sBgm"].get<float>(), volume, 0.02f);

    Run("tap Btn_Start");
    ASSERT_TRUE(StepUntilShown("Btn_OK", 20)) << "the day goes on";
    nlohmann::json resumed = State()["save"];
    resumed.erase("weightDic");
    EXPECT_EQ(resumed, save) << "the save as it was before the title";
    EXPECT_EQ(State()["timeScale"], 1);
    EXPECT_TRUE(PlayerChoices::CalmMotion());
    const nlohmann::json played = Stored();
    for (const auto& [key, value] : held.items())
        EXPECT_TRUE(played.contains(key)) << key << " was dropped by the start";
    OpenSettings();
    EXPECT_NEAR(Get("Canvas/Pn_Setting/Slider_Bgm/Handle")["position"]["x"].get<float>(), x, 0.05f)
        << "the slider shows the stored volume";
}

}  // namespace
