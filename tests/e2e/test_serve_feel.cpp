// How serving and its rewards feel, end to end with real taps and drags: the served cup's trip
// to the customer before the reaction and the stamp, the sparkle of a perfect drink, the medal
// banners, the countdown's warning and its time's-up mark, and the moves held while a station
// works.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/DayInProgress.h"
#include "data/SaveDataCodec.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "scenes/DrinkArt.h"
#include "tests/e2e/DrinkFixture.h"
#include "tests/e2e/Shots.h"
#include "ui/CustomerIdle.h"
#include "ui/LangMngr.h"
#include "ui/SoundMngr.h"
#include "ui/Timer.h"

namespace {

constexpr const char* kServedCup = "Canvas/P_Order/Serve/ServedCup";
constexpr const char* kSpeech = "Canvas/P_Order/Conversation/Text";
constexpr const char* kBanner = "Canvas/Celebrations/MedalBanner";
constexpr const char* kWarn = "Canvas/P_Cooking/Timer/Warn";
constexpr const char* kTimeUp = "Canvas/P_Cooking/Ticket/TimeUp";
constexpr const char* kMoves[] = {"Canvas/P_Cooking/Btn_Next", "Canvas/P_Cooking/Btn_Prev"};
// The espresso: two shots, hot only.
constexpr int kEspresso = 1000;
// Canvas units per world unit, and the half widths of the stamp and the speech label.
constexpr float kCanvasPerWorld = 108.f;
constexpr float kStampHalf = 105.f, kSpeechHalf = 250.f;

class ServeFeelTest : public DrinkTest {
protected:
    // A save whose only order is `no` (its iced form when `iced`), counted `count` times, on
    // `day`; the game starts on it and the first order is accepted.
    void StartServing(int no, int count, int day = 1, bool iced = false) {
        SaveData save;
        save.Init();
        save.day = day;
        if (!save.cntDic.ContainsKey(no)) save.coffeeList.push_back(no);
        save.cntDic.Set(no, count);
        save.weightDic.Clear();
        save.weightDic.Add(iced ? no + SaveData::kIcedOffset : no, 10.0);
        Run("setstr data " + SaveDataCodec::ToText(save));
        Run(std::string("setstr ") + DayInProgress::kKey);  // no day of another save
        Shots::UseLanguage(session);
        Restart();
        ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
        Run("tap Btn_OK");
        Run("step 0.3");
    }
    void Shot(const std::string& name) { Shots::Shot(session, name); }
    int Played(Sound sound) { return State()["sounds"][static_cast<int>(sound)].get<int>(); }
    std::string Speech() { return Get(kSpeech)["text"].get<std::string>(); }
    // Steps to the last place and serves the cup as it is.
    void ServeAsItIs() {
        for (int place = State()["curIdx"].get<int>(); place < 4; ++place) Move("Btn_Next");
        Run("tap Btn_Serve");
    }

    // What the lobby shows at one moment after the serve.
    struct Moment {
        float at;
        bool cup;
        std::string picture;  // the document the served cup shows
        bool sparkle, stamp, banner;
        float cupX;
        std::string speech;
    };
    // Samples the lobby every tenth of a second; a screenshot named `shot` + "_" + the
    // moment's tenth for each tenth listed in `shots`.
    std::vector<Moment> Watch(float seconds, const std::string& shot = "",
                              const std::vector<int>& shots = {}) {
        std::vector<Moment> out;
        const int tenths = static_cast<int>(std::lround(seconds * 10));
        for (int tenth = 0; tenth <= tenths; ++tenth) {
            const float t = static_cast<float>(tenth) / 10;
            for (int s : shots)
                if (s == tenth) Shot(shot + "_" + std::to_string(tenth));
            const nlohmann::json cup = Get(kServedCup);
            out.push_back({t, cup["shown"] == true, ServedPicture(),
                           Shown("Canvas/Celebrations/Sparkles/Sparkle_0"),
                           Get("Canvas/P_Order/Conversation/Stamp")["ok"] == true, Shown(kBanner),
                           cup["localPosition"]["x"].get<float>(), Speech()});
            Run("step 0.1");
        }
        return out;
    }
    static std::string ServedPicture() {
        const GameObject* cup = World::Current()->Find(kServedCup);
        const Image* look = cup ? cup->GetComponent<Image>() : nullptr;
        return look && look->sprite ? look->sprite->impl().svg : std::string();
    }
    // The serving cup's own picture of `units` in a cup of the order's size, closed for the trip.
    std::string Closed(const std::vector<Ingredients>& units, bool iced, bool gold = false) {
        return DrinkArt::ServedSvg(units, State()["cup"]["capacity"].get<int>(), iced, gold);
    }
    static std::optional<float> First(const std::vector<Moment>& moments, bool Moment::*what) {
        for (const Moment& m : moments)
            if (m.*what) return m.at;
        return std::nullopt;
    }
};

TEST_F(ServeFeelTest, TheCupGoesToTheCustomerThenTheReactionTheSparkleAndTheStamp) {
    StartServing(kEspresso, 0);
    const int serves = Played(Sound::SERVE), sparkles = Played(Sound::SPARKLE);
    const std::string closed = Closed({Ingredients::COFFEE, Ingredients::COFFEE}, false);
    MakeAndServe(OrderedUnits());
    ASSERT_EQ(State()["grade"], "S");
    EXPECT_EQ(State()["save"]["cntDic"][std::to_string(kEspresso)], 1) << "counted as before";
    EXPECT_EQ(Played(Sound::SERVE), serves + 1) << "the cup is set down with a sound";

    const std::vector<Moment> moments = Watch(4.f, "serve", {2, 8, 14, 21, 37});
    // The cup is there at once, the two shots the player pulled in it under its lid (a hot
    // drink), and the bubble is silent meanwhile.
    ASSERT_TRUE(moments.front().cup) << "no gap: the cup shows as the lobby comes back";
    EXPECT_EQ(moments.front().picture, closed) << "the cup as the player made it, with its lid";
    EXPECT_EQ(moments[5].picture, closed);
    float lastX = moments.front().cupX;
    for (const Moment& m : moments) {
        if (!m.cup) break;
        EXPECT_LE(m.cupX, lastX + 0.01f) << "the cup only slides towards the customer";
        lastX = m.cupX;
        EXPECT_TRUE(m.speech.empty()) << "the customer answers once the cup is taken, at " << m.at;
    }
    EXPECT_LT(lastX, moments.front().cupX - 300.f) << "it reached the customer";

    // Taken before the reaction; the reaction, the sparkle, then the stamp.
    std::optional<float> gone;
    for (const Moment& m : moments)
        if (!m.cup && !gone) gone = m.at;
    std::optional<float> words;
    for (const Moment& m : moments)
        if (!m.speech.empty() && !words) words = m.at;
    const std::optional<float> sparkle = First(moments, &Moment::sparkle);
    const std::optional<float> stamp = First(moments, &Moment::stamp);
    ASSERT_TRUE(gone && words && sparkle && stamp);
    EXPECT_LE(*gone, 2.f);
    // The reaction types in from 2 s on (a short text shows its first letter a little later).
    EXPECT_GE(*words, 1.95f);
    EXPECT_LE(*words, 2.35f) << "the reaction keeps its time";
    EXPECT_NEAR(*sparkle, 2.f, 0.15f) << "a perfect drink sparkles with the reaction";
    EXPECT_NEAR(*stamp, 3.5f, 0.15f) << "the stamp keeps its time";
    EXPECT_EQ(Played(Sound::SPARKLE), sparkles + 1);
    EXPECT_FALSE(First(moments, &Moment::banner)) << "the first serve earns no medal";

    // The stamp lands clear of the customer's words.
    const float stampX = Get("Canvas/P_Order/Conversation/Stamp")["position"]["x"].get<float>();
    const float wordsX = Get(kSpeech)["position"]["x"].get<float>();
    EXPECT_GT(stampX - kStampHalf / kCanvasPerWorld, wordsX + kSpeechHalf / kCanvasPerWorld);
}

TEST_F(ServeFeelTest, AnIcedCupGetsItsStrawAndAPoorDrinkNoSparkle) {
    StartServing(1002, 0, 1, true);
    const int sparkles = Played(Sound::SPARKLE);
    const std::string closed = Closed({}, true);
    ServeAsItIs();
    ASSERT_EQ(State()["grade"], "D");
    const std::vector<Moment> moments = Watch(3.f, "serve_iced", {5, 10});
    EXPECT_EQ(moments[5].picture, closed) << "the empty glass served as it is, with a straw";
    EXPECT_NE(moments[5].picture, Closed({}, false)) << "a glass, not the hot cup's lid";
    EXPECT_FALSE(First(moments, &Moment::sparkle));
    EXPECT_EQ(Played(Sound::SPARKLE), sparkles);
}

TEST_F(ServeFeelTest, AMedalReachedShowsItsBannerAfterTheStamp) {
    struct Case {
        int before;
        int banner;  // its language key; none when 0
    };
    for (const Case& c : {Case{9, 661}, Case{24, 662}, Case{49, 663}, Case{10, 0}}) {
        SCOPED_TRACE(c.before);
        StartServing(kEspresso, c.before);
        MakeAndServe(OrderedUnits());
        ASSERT_EQ(State()["grade"], "S");
        const std::vector<Moment> moments = Watch(4.5f, "medal_" + std::to_string(c.before), {38});
        const std::optional<float> banner = First(moments, &Moment::banner);
        if (c.banner == 0) {
            EXPECT_FALSE(banner);
            continue;
        }
        ASSERT_TRUE(banner);
        EXPECT_NEAR(*banner, 3.5f, 0.15f);
        const nlohmann::json texts = Get(kBanner)["texts"];
        EXPECT_EQ(texts[0], LangMngr::Get(c.banner));
        EXPECT_EQ(texts[1], LangMngr::Get(kEspresso)) << "the banner names the drink";
        Run("step 3");
        EXPECT_FALSE(Shown(kBanner)) << "a short banner";
    }
}

TEST_F(ServeFeelTest, TheCountdownWarnsInItsLastSecondsAndMarksTheTicketWhenTimeIsUp) {
    StartServing(kEspresso, 0, 2);
    ASSERT_TRUE(Shown("Timer"));
    const float allowance = Timer::Allowance(0);
    EXPECT_FALSE(Shown(kWarn));
    EXPECT_FALSE(Shown(kTimeUp));

    Run("step " + std::to_string(allowance - Timer::kWarnSeconds - 1.f));
    EXPECT_FALSE(Shown(kWarn)) << "not yet";
    Run("step 2");
    EXPECT_TRUE(Shown(kWarn)) << "the last ten seconds warn";
    Shot("countdown_warning");
    EXPECT_FALSE(Shown(kTimeUp));
    EXPECT_FALSE(State()["isTimeOut"]);

    Run("step " + std::to_string(Timer::kWarnSeconds));
    EXPECT_TRUE(State()["isTimeOut"]);
    EXPECT_TRUE(Shown(kTimeUp));
    EXPECT_EQ(Get(kTimeUp)["texts"][0], LangMngr::Get(670));
    Shot("time_up");
    EXPECT_FALSE(Shown(kWarn)) << "the warning gives way to the mark";

    // The mark belongs to the late order: the next one starts without it.
    ServeAsItIs();
    ASSERT_TRUE(StepUntilShown("Btn_OK", 20));
    Run("tap Btn_OK");
    Run("step 0.3");
    EXPECT_FALSE(State()["isTimeOut"]);
    EXPECT_FALSE(Shown(kTimeUp));
    EXPECT_FALSE(Shown(kWarn));
}

TEST_F(ServeFeelTest, TheMovesLookHeldWhileAStationWorksAndFreeAgainAfter) {
    StartServing(kEspresso, 0);
    ToPlace(3);
    for (const char* move : kMoves) EXPECT_FALSE(Shown(std::string(move) + "/Held")) << move;
    // How the next move is drawn when free: its face, and its soft shadow.
    auto alphas = [] {
        std::vector<float> out;
        for (const char* part : {"", "/Shadow", "/Disc"}) {
            GameObject* go = World::Current()->Find(std::string(kMoves[0]) + part);
            out.push_back(go ? go->GetComponent<Image>()->color.a : -1.f);
        }
        return out;
    };
    const std::vector<float> free = alphas();

    // A shot being pulled holds the place: both moves show it, and a tap goes nowhere.
    Run("tap Btn_Coffee_0");
    Run("step 0.1");
    for (const char* move : kMoves) EXPECT_TRUE(Shown(std::string(move) + "/Held")) << move;
    const std::vector<float> held = alphas();
    for (std::size_t i = 0; i < free.size(); ++i) EXPECT_LT(held[i], free[i]) << "faded";
    Shot("moves_held");
    Run("tap Btn_Next");
    EXPECT_EQ(State()["curIdx"], 3);

    // A popup opened meanwhile comes with its backdrop, over the held moves.
    Run("tap Btn_MenuBook");
    Run("step 0.1");
    EXPECT_TRUE(Shown("o_Back"));
    EXPECT_TRUE(Shown(std::string(kMoves[0]) + "/Held"));
    Run("tap Btn_BookClose");
    Run("step 0.1");
    EXPECT_FALSE(Shown("o_Back"));

    // The shot is done: the moves are free again, and the machine steams for a while.
    Run("step 5.2");
    for (const char* move : kMoves) EXPECT_FALSE(Shown(std::string(move) + "/Held")) << move;
    const std::vector<float> again = alphas();
    for (std::size_t i = 0; i < free.size(); ++i)
        EXPECT_NEAR(again[i], free[i], 1e-4f) << "drawn as before the hold";
    EXPECT_TRUE(Shown("Game/P_Making/Place_3/MachineSteam/Wisps")) << "the machine has worked";
    Run("step 1");
    Shot("machine_steam");
    Move("Btn_Next");
    EXPECT_EQ(State()["curIdx"], 4);
    Move("Btn_Prev");
    Run("step 7");
    EXPECT_FALSE(Shown("Game/P_Making/Place_3/MachineSteam/Wisps")) << "and rests again";
}

TEST_F(ServeFeelTest, TheWaitingCustomerBreathesAndBlinksAndStaysWhereTheyStand) {
    ASSERT_TRUE(session.ToFirstOrder());
    GameMngr* game = GameMngr::Instance();
    ASSERT_NE(game, nullptr);
    GameObject* customer = game->o_Customer.Get();
    ASSERT_NE(customer, nullptr);
    const auto* picture = customer->GetComponent<Image>();
    const std::string face = picture->sprite->name();
    const float stand = customer->localPosition().y;

    // Eight seconds nobody touches anything.
    float low = stand, high = stand;
    int blinks = 0;
    bool shut = false;
    for (int frame = 0; frame < 160; ++frame) {
        Run("step 0.05");
        const float y = customer->localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
        const bool nowShut = picture->sprite->name() == face + "_blink";
        if (nowShut && !shut) ++blinks;
        shut = nowShut;
        EXPECT_TRUE(nowShut || picture->sprite->name() == face) << "only their own face blinks";
    }
    EXPECT_GT(high - low, 1.f) << "a breath moves the customer";
    EXPECT_LE(high - low, CustomerIdle::kRise + 0.01f) << "by a few units only";
    EXPECT_GE(blinks, 1);
    EXPECT_LE(blinks, 3) << "now and then";
    Shot("customer_at_rest");

    // The customer still takes the order and leaves as before.
    Run("tap Btn_OK");
    Run("step 0.3");
    ServeAsItIs();
    Run("step 7.5");
    EXPECT_LT(customer->localPosition().y, stand - 500.f) << "gone after the serve";
    ASSERT_TRUE(StepUntilShown("Btn_OK", 10));
    EXPECT_NEAR(customer->localPosition().y, stand, CustomerIdle::kRise + 0.01f)
        << "the next one stands where the first stood";
}

}  // namespace
