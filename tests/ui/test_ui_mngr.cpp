// The screen manager on a small game scene built here: stepping between places and serving,
// entering the work area, the day banner, the settlement's next button, the decorations, the
// reward offer, and the keyboard. The game manager, the sound player and the popups are the real
// ones.
#include <gtest/gtest.h>
#include <cstdlib>
#include "tests/support/CaseNames.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/InputQueue.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"
#include "stations/CupController.h"
#include "stations/InitController.h"
#include "tests/support/Frames.h"
#include "tests/support/TempStore.h"
#include "ui/AlertMngr.h"
#include "ui/ChargeController.h"
#include "ui/KeyboardControls.h"
#include "ui/LangMngr.h"
#include "ui/SettingController.h"
#include "ui/SoundMngr.h"
#include "ui/Timer.h"
#include "ui/TimerRemind.h"
#include "ui/UIMngr.h"

namespace fs = std::filesystem;

namespace {

// Counts the preparations of its place.
class CountingInit : public InitController {
public:
    // The base preparation is not called, so a call to Init changes nothing but this count.
    void Init() override { ++calls; }
    int calls = 0;
};

// The enumerator is used directly as the index into the counts. Tests read the value before an
// action and compare with that reading afterwards, so plays from building the scene do not matter.
int Plays(Sound s) {
    return SoundMngr::PlayCounts()[static_cast<std::size_t>(s)];
}

// The game scene reduced to what the screen manager touches, with the real managers on it.
class ScreenTest : public testing::Test {
protected:
    // A failed ASSERT returns from this function at once and leaves world null, so Build depends
    // on the store having opened. The store has to be in place before Build, which writes the day
    // and the owned ingredients into the save.
    void SetUp() override {
        GameClock::Reset();
        m_store = std::make_unique<TempStore>("daybrew-screen");
        ASSERT_NE(m_store->store(), nullptr) << m_store->error();
        // The cup and the ad callback are static and outlive a test, so they are cleared here as
        // well as in TearDown.
        GameMngr::g_Cup.reset();
        UIMngr::adsShow = nullptr;
        // The places' titles, as the English document has them.
        const char* titles[] = {"Ice & Fruits", "Syrups", "Powders", "Coffee & Drink", "Toppings"};
        // The loop runs over titleKeys but reads from titles, so titles must have at least as many
        // entries as there are keys. The order is the order of the places, 0 to 4.
        for (std::size_t i = 0; i < UIMngr::titleKeys.size(); ++i)
            LangMngr::langDic[UIMngr::titleKeys[i]] = titles[i];
        world = std::make_unique<World>();
    }
    // The world goes before the store and the language table, so that components are destroyed
    // while the data they were built on still exists. Left to the member destructors the order
    // would be the reverse, since m_store is declared after world.
    void TearDown() override {
        Keyboard::SetPressed({});
        world.reset();
        // The callback may hold references to a test's local variables, which are gone by the time
        // this runs.
        UIMngr::adsShow = nullptr;
        GameMngr::g_Cup.reset();
        m_store.reset();
        LangMngr::langDic.clear();
        // The override is static too. Without this, the fixed time of the reward test would carry
        // over into later tests.
        Device::SetNowOverride(std::nullopt);
        GameClock::Reset();
    }

    // A fresh world and store within one test, for a table over whole scenes.
    void Restart() {
        // The framework has already run SetUp once, so this pairs that call, and its own TearDown
        // later pairs the last SetUp made here. The raw pointers into the old scene dangle until
        // Build is called again.
        TearDown();
        SetUp();
    }

    // Builds the scene for a save on `day`; the screen manager starts that day on the first frame.
    void Build(std::int32_t day = 1, std::vector<std::int32_t> owned = {35}) {
        // The save is filled in before any component exists, because the screen manager reads it
        // when the day starts on the first frame.
        SaveData& save = DataReader::GetData();
        save.day = day;
        save.ingrList = std::move(owned);
        RegisterTemplates();

        GameObject::Create("SoundMngr")->AddComponent<SoundMngr>();
        gm = GameObject::Create("GameMngr")->AddComponent<GameMngr>();
        GameObject* game = GameObject::Create("Game");
        making = GameObject::Create("P_Making", game);
        making->SetActive(false);
        GameObject* cup = GameObject::Create("Cup", game);
        cupDrag = cup->AddComponent<CupController>();
        // Dragging starts switched off. The stepping test expects it on at place 3 and off again
        // at the places around it.
        cupDrag->SetEnabled(false);
        gm->o_Cup = cup;
        gm->o_DropCup = GameObject::Create("Drop_Cup", game);

        GameObject* canvas = GameObject::Create("Canvas");
        ui = canvas->AddComponent<UIMngr>();
        canvas->AddComponent<KeyboardControls>();
        ui->canvas = canvas;
        GameObject* back = GameObject::Create("CanvasBack", canvas);
        back->SetActive(false);
        ui->canvas_Back = back;

        lobby = GameObject::Create("P_Order", canvas);
        auto* ok = GameObject::Create("Btn_OK", lobby)->AddComponent<Button>();
        // The handler captures the fixture and looks up ui when pressed, so it follows whatever
        // scene Build made last.
        ok->onClick = [this] { ui->ChangePlace(false); };

        cooking = GameObject::Create("P_Cooking", canvas);
        // The lobby is left active and the work area hidden, which is the state between orders
        // that ChangePlace(false) starts from.
        cooking->SetActive(false);
        for (std::size_t i = 0; i < 5; ++i) {
            GameObject* panel = GameObject::Create("Panel_" + std::to_string(i), cooking);
            // Place 0 is shown from the beginning, to agree with curIdx being 0 before the first
            // move.
            panel->SetActive(i == 0);
            ui->Panels[i] = panel;
            // The entries of inits for places 1, 2 and 4 stay null, so a test may read the counts
            // of places 0 and 3 and no others.
            if (i == 0 || i == 3) inits[i] = panel->AddComponent<CountingInit>();
        }
        auto* prev = GameObject::Create("Btn_Prev", cooking)->AddComponent<Button>();
        // There is nothing before place 0, so the button starts in the state that arriving there
        // by a move would give it.
        prev->interactable = false;
        prev->onClick = [this] { ui->Move(true); };
        auto* next = GameObject::Create("Btn_Next", cooking)->AddComponent<Button>();
        next->onClick = [this] { ui->Move(false); };
        serveGroup = GameObject::Create("ServeGroup", cooking);
        serveGroup->SetActive(false);
        auto* serve = GameObject::Create("Btn_Serve", serveGroup)->AddComponent<Button>();
        // Serving is the same forward move as next. What makes it serve is being on the last
        // place, not which button was pressed.
        serve->onClick = [this] { ui->Move(false); };
        // Tests address the buttons by this order: 0 is previous, 1 is next, 2 is serve.
        ui->btn_Move = {prev, next, serve};
        GameObject* dot = GameObject::Create("TitleDot", cooking);
        // This is the marker's position for place 0. A move shifts it by 52, so places 0 to 4 lie
        // at -104, -52, 0, 52 and 104.
        dot->SetLocalPosition({-104, 0});
        ui->o_TitleDot = dot;
        ui->o_TitleTxt = GameObject::Create("TitleTxt", cooking)->AddComponent<TextLabel>();
        for (std::size_t i = 0; i < 2; ++i) {
            GameObject* notice = GameObject::Create("Notice_" + std::to_string(i), cooking);
            // Notice 0 belongs to the syrups at place 1 and notice 1 to the powders at place 2.
            notice->SetActive(false);
            ui->AlertTxt[i] = notice;
        }

        ui->amountDay = GameObject::Create("AmountDay", canvas)->AddComponent<Image>();
        ui->amountCup = GameObject::Create("AmountCup", canvas)->AddComponent<Image>();
        ui->txt_Day = GameObject::Create("TxtDay", canvas)->AddComponent<TextLabel>();
        ui->txt_Money = GameObject::Create("TxtMoney", canvas)->AddComponent<TextLabel>();
        GameObject* fade = GameObject::Create("Fade", canvas);
        // The curtain starts fully transparent as well as inactive, and its alpha is what the
        // next-day test reads to tell a black screen.
        fade->AddComponent<Image>(Color::Clear());
        fade->SetActive(false);
        ui->o_Fade = fade;
        GameObject* backdrop = GameObject::Create("Back", canvas);
        backdrop->SetActive(false);
        ui->o_Back = backdrop;
        GameObject* shop = GameObject::Create("Upgrade", canvas);
        shopTab =
            GameObject::Create("Toggle", GameObject::Create("Tab", shop))->AddComponent<Toggle>();
        // A second tab gives the first one a neighbour, so opening the shop has a real choice of
        // which tab to turn on.
        GameObject::Create("Toggle", GameObject::Create("Tab2", shop))->AddComponent<Toggle>();
        shop->SetActive(false);
        ui->o_Upgrade = shop;
        GameObject* nextDay = GameObject::Create("Btn_NextDay", canvas);
        nextDay->SetActive(false);
        ui->o_BtnNext = nextDay;
        // Like the lobby, the work area and the decorations, this object is not assigned to a
        // field of ui, although the screen manager works on it. Its name and its place under the
        // canvas are therefore part of the setup and should not be changed lightly.
        dayEnd = GameObject::Create("DayEnd", canvas);
        GameObject* deco = GameObject::Create("Deco", canvas);
        // The objects are named by the ids that decoList holds. They start hidden, so one that is
        // active later was shown on account of the save.
        for (const char* id : {"200", "201", "202"}) GameObject::Create(id, deco)->SetActive(false);
        decoRoot = deco;

        GameObject* popups = GameObject::Create("Popup", canvas);
        auto* alerts = popups->AddComponent<AlertMngr>();
        alerts->alertWrap = popups;
        GameObject* settings = GameObject::Create("Pn_Setting", canvas);
        auto* settingController = settings->AddComponent<SettingController>();
        auto* closeSettings =
            GameObject::Create("Btn_SettingClose", settings)->AddComponent<Button>();
        closeSettings->onClick = [settingController] { settingController->Close(); };
        settings->SetActive(false);
        settingsPanel = settings;
        // The HUD's settings button, bound as the scene binds it.
        auto* openSettings = GameObject::Create("Btn_Setting", canvas)->AddComponent<Button>();
        openSettings->onClick = [this, settingController] {
            // The Escape test looks for this backdrop, because the key is meant to act through
            // this button instead of opening the panel by itself.
            ui->o_Back->SetActive(true);
            settingController->Open();
        };
    }

    // Each template builds its object under the parent it is given and returns the root. They
    // belong to the world, so a restarted scene has to register them again, which Build does.
    void RegisterTemplates() {
        world->RegisterTemplate("Prefabs/Timer", [](GameObject* parent) {
            GameObject* go = GameObject::Create("Timer", parent);
            auto* gauge = go->AddComponent<Image>();
            // The gauge image sits on the same object as the timer, so the pointer stays good as
            // long as the timer does.
            go->AddComponent<Timer>()->amt = gauge;
            return go;
        });
        world->RegisterTemplate("Prefabs/StartDay", [](GameObject* parent) {
            GameObject* go = GameObject::Create("StartDay", parent);
            GameObject::Create("Text", go)->AddComponent<TextLabel>();
            return go;
        });
        world->RegisterTemplate("Prefabs/Charge", [](GameObject* parent) {
            // The tests look for this panel under the name Charge, so the name given here is
            // replaced when the panel is put up. The confirm popup below is likewise found as
            // Confirm_Ad.
            GameObject* go = GameObject::Create("ChargePanel", parent);
            auto* charge = go->AddComponent<ChargeController>();
            charge->txt_Day = GameObject::Create("Day", go)->AddComponent<TextLabel>();
            return go;
        });
        world->RegisterTemplate("Prefabs/Confirm", [](GameObject* parent) {
            GameObject* go = GameObject::Create("Confirm", parent);
            // The label sits one level down, inside Frame, and not directly under the popup.
            GameObject::Create("Text", GameObject::Create("Frame", go))->AddComponent<TextLabel>();
            return go;
        });
        world->RegisterTemplate("Prefabs/TimeR", [](GameObject* parent) {
            GameObject* go = GameObject::Create("TimeR", parent);
            auto* label = GameObject::Create("Text", go)->AddComponent<TextLabel>();
            go->AddComponent<TimerRemind>()->text = label;
            return go;
        });
    }

    void Step(int frames = 1) { Frames::Step(*world, frames); }
    // Time is turned into whole frames, so checks around a moment keep a margin on both sides,
    // such as 0.95 s and 1.05 s for something due at 1 s.
    void StepSeconds(float seconds) { Step(Frames::In(seconds)); }
    // The key is down for exactly one frame. No frame runs after the release, yet calls in a row
    // count as separate presses: four presses of Right are expected to move four places.
    void PressKey(Key key) {
        Keyboard::SetPressed({key});
        Step();
        Keyboard::SetPressed({});
    }

    // The day's first customer has said the order (banner at 1 s, day at 2 s, request 3.5 s on).
    void UntilFirstOrder() { StepSeconds(6.f); }
    // Into the work area as the lobby's accept button does, with the zero-length moves applied.
    void Enter() {
        ui->ChangePlace(false);
        Step();
    }
    // A frame follows each move but not a whole slide, so with several steps the next move starts
    // while the last panel may still be travelling.
    void Go(bool isPrev, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ui->Move(isPrev);
            Step();
        }
    }

    float Marker() const { return ui->o_TitleDot->localPosition().x; }
    // This looks at the whole chain of parents, so the serve button counts as hidden while its
    // group is, and any button does while the lobby has replaced the work area.
    bool Shown(std::size_t button) const { return ui->btn_Move[button]->go().activeInHierarchy(); }
    // Returns the one active panel, -1 for none and -2 for several, so a move that forgets to hide
    // the old place fails the comparison. The panels' own flags are read, which lets it answer
    // while the work area is hidden, as it is after serving.
    int PanelShown() const {
        int shown = -1;
        for (std::size_t i = 0; i < 5; ++i)
            if (ui->Panels[i]->activeSelf()) {
                if (shown >= 0) return -2;  // more than one
                shown = static_cast<int>(i);
            }
        return shown;
    }

    // The raw pointers below refer to objects inside this world and are valid from Build until the
    // world is reset.
    std::unique_ptr<World> world;
    GameMngr* gm = nullptr;
    UIMngr* ui = nullptr;
    CupController* cupDrag = nullptr;
    GameObject* making = nullptr;
    GameObject* lobby = nullptr;
    GameObject* cooking = nullptr;
    GameObject* serveGroup = nullptr;
    GameObject* dayEnd = nullptr;
    GameObject* decoRoot = nullptr;
    GameObject* settingsPanel = nullptr;
    Toggle* shopTab = nullptr;
    std::array<CountingInit*, 5> inits{};

private:
    std::unique_ptr<TempStore> m_store;
};

// --- stepping between places ------------------------------------------------------------------

struct Stop {
    // The first field is the move to make. The others are what must hold once that move has been
    // made and one frame has run.
    bool isPrev;
    int place;
    float marker;
    const char* title;
    bool prevInteractable, nextShown, serveShown, dropCupShown, cupDraggable;
};

TEST_F(ScreenTest, StepsThroughThePlacesWithTheirButtonsMarkerAndTitle) {
    Build();
    UntilFirstOrder();
    Enter();
    ASSERT_EQ(PanelShown(), 0);
    EXPECT_FLOAT_EQ(Marker(), -104.f);

    // The rows form one continuous walk starting at place 0, so each depends on the row before it
    // and they cannot be reordered or removed singly.
    const Stop stops[] = {
        {false, 1, -52, "Syrups", true, true, false, true, false},
        {false, 2, 0, "Powders", true, true, false, true, false},
        {false, 3, 52, "Coffee & Drink", true, true, false, true, true},
        {false, 4, 104, "Toppings", true, false, true, false, false},
        // Back from the last place: next again, the serve group away.
        {true, 3, 52, "Coffee & Drink", true, true, false, true, true},
        {true, 2, 0, "Powders", true, true, false, true, false},
        {true, 1, -52, "Syrups", true, true, false, true, false},
        // Back onto the first place: nothing before it.
        {true, 0, -104, "Ice & Fruits", false, true, false, true, false},
        {false, 1, -52, "Syrups", true, true, false, true, false},
    };
    for (const Stop& s : stops) {
        // Read anew for each row, so that every step must add exactly one sound of its own.
        const int moves = Plays(Sound::MOVE);
        Go(s.isPrev);
        const std::string at = std::string(s.isPrev ? "prev to " : "next to ") + s.title;
        EXPECT_EQ(ui->curIdx, s.place) << at;
        EXPECT_EQ(PanelShown(), s.place) << at;
        EXPECT_FLOAT_EQ(Marker(), s.marker) << at;
        EXPECT_EQ(ui->o_TitleTxt->text(), s.title) << at;
        EXPECT_EQ(ui->btn_Move[0]->interactable, s.prevInteractable) << at;
        EXPECT_EQ(Shown(1), s.nextShown) << at;
        EXPECT_EQ(serveGroup->activeSelf(), s.serveShown) << at;
        EXPECT_EQ(gm->o_DropCup->activeSelf(), s.dropCupShown) << at;
        EXPECT_EQ(cupDrag->enabled(), s.cupDraggable) << at;
        EXPECT_EQ(Plays(Sound::MOVE), moves + 1) << at;
    }
}

TEST_F(ScreenTest, NextFromTheLastPlaceServesAndReturnsToTheLobby) {
    // The second day is used because an order on the first day has no countdown, and this test
    // needs one to see it removed.
    Build(2);
    UntilFirstOrder();
    Enter();
    Go(false, 4);
    ASSERT_EQ(ui->curIdx, 4);
    ASSERT_NE(ui->timer.Get(), nullptr);
    // A separate handle to the countdown object. It shows that the object itself is gone, which an
    // emptied ui->timer alone would not prove.
    const Ref<GameObject> countdown = ui->timer;
    const int place0Inits = inits[0]->calls;
    const int moves = Plays(Sound::MOVE);

    ui->btn_Move[2]->Press();
    Step();

    EXPECT_EQ(gm->orderCnt, 1) << "the cup was served";
    EXPECT_EQ(ui->curIdx, 0);
    EXPECT_EQ(PanelShown(), 0);
    EXPECT_EQ(ui->o_TitleTxt->text(), "Ice & Fruits");
    EXPECT_FLOAT_EQ(Marker(), -104.f) << "parked at -156, then one step on";
    EXPECT_FALSE(ui->btn_Move[0]->interactable);
    EXPECT_TRUE(ui->btn_Move[1]->go().activeSelf());
    EXPECT_FALSE(serveGroup->activeSelf());
    EXPECT_EQ(Plays(Sound::MOVE), moves + 1);
    EXPECT_EQ(countdown.Get(), nullptr) << "the order's countdown goes with it";
    EXPECT_EQ(ui->timer.Get(), nullptr);
    // The lobby again.
    EXPECT_TRUE(lobby->activeSelf());
    EXPECT_FALSE(cooking->activeSelf());
    EXPECT_FALSE(making->activeSelf());
    // The kitchen stays behind the lobby's slide and goes when the lobby is in.
    StepSeconds(0.3f);
    EXPECT_FALSE(ui->canvas_Back->activeSelf());
    // Place 0 is prepared for the next order on the way out of this one.
    EXPECT_EQ(inits[0]->calls, place0Inits + 1);
    EXPECT_TRUE(ui->checkStep[0]);
    EXPECT_FALSE(ui->checkStep[3]);
}

TEST_F(ScreenTest, APlaceThatIsBusyCannotBeLeft) {
    Build();
    UntilFirstOrder();
    Enter();
    // The mixer is put into its working state by hand. This needs the day to have begun, hence the
    // wait for the first order.
    GameMngr::g_Mixer->status = MixerStatus::BLENDING;
    const int moves = Plays(Sound::MOVE);
    Go(false);
    EXPECT_EQ(ui->curIdx, 0);
    EXPECT_EQ(PanelShown(), 0);
    EXPECT_FLOAT_EQ(Marker(), -104.f);
    EXPECT_EQ(Plays(Sound::MOVE), moves) << "a refused move is silent";

    // The same move from the same place succeeds once blending is over, which shows that the state
    // was what held it back.
    GameMngr::g_Mixer->status = MixerStatus::BLENDED;
    Go(false);
    EXPECT_EQ(ui->curIdx, 1);
}

TEST_F(ScreenTest, PlacesArePreparedOnTheirFirstArrivalInAnOrder) {
    Build();
    UntilFirstOrder();
    Enter();
    // Three moves lead from place 0 to place 3, the first arrival there in this order. The two
    // moves after the check go to place 2 and back, a second arrival that must not prepare it
    // again.
    Go(false, 3);
    EXPECT_EQ(inits[3]->calls, 1);
    Go(true);
    Go(false);
    EXPECT_EQ(inits[3]->calls, 1) << "once per order";
    Go(true, 3);
    EXPECT_EQ(inits[0]->calls, 0)
        << "the day starts with place 0 clean: coming back keeps what was put in there";

    // Serving begins the next order on place 0, which prepares it once for that order.
    Go(false, 5);
    // Four of the five moves reach place 4 and the fifth serves, so curIdx is 0 again and the next
    // order has begun.
    EXPECT_EQ(inits[0]->calls, 1);
    Go(false);
    Go(true);
    EXPECT_EQ(inits[0]->calls, 1) << "once per order";
}

struct NoticeCase {
    const char* what;
    // Ingredient ids held by the save. A notice is expected when none of them belongs to the place
    // in question.
    std::vector<std::int32_t> owned;
    bool syrupNotice, powderNotice;
};

class PlaceNotices : public ScreenTest, public testing::WithParamInterface<NoticeCase> {};

TEST_P(PlaceNotices, TellWhenTheSaveOwnsNothingForThePlace) {
    const NoticeCase& c = GetParam();
    Build(1, c.owned);
    UntilFirstOrder();
    Enter();
    // The first move reaches the syrups, the second the powders and the third place 3, where both
    // notices must be away.
    Go(false);
    EXPECT_EQ(ui->AlertTxt[0]->activeSelf(), c.syrupNotice) << c.what;
    EXPECT_FALSE(ui->AlertTxt[1]->activeSelf()) << c.what;
    Go(false);
    EXPECT_FALSE(ui->AlertTxt[0]->activeSelf()) << c.what << ": leaving hides it";
    EXPECT_EQ(ui->AlertTxt[1]->activeSelf(), c.powderNotice) << c.what;
    Go(false);
    EXPECT_FALSE(ui->AlertTxt[1]->activeSelf()) << c.what;
}

// Id 21 still counts as a syrup and 22 already as a powder, so the cases sit on both sides of that
// border. Id 35 is neither, which is why a save with it alone gets both notices.
INSTANTIATE_TEST_SUITE_P(
    Owned, PlaceNotices,
    testing::Values(NoticeCase{"a new player", {35}, true, true},
                    NoticeCase{"the first syrup and powder", {35, 15, 22}, false, false},
                    NoticeCase{"the last syrup only", {21}, false, true},
                    NoticeCase{"the last powder only", {29, 30}, true, false}),
    CaseNames::By<&NoticeCase::what>());

// --- entering the work area -------------------------------------------------------------------

TEST_F(ScreenTest, TheDayGaugeCountsTheOrderBeingMade) {
    Build();
    UntilFirstOrder();
    for (int finished = 0; finished < GameMngr::MAX_ORDER; ++finished) {
        // The number of finished orders is set directly, so the gauge can be checked for each
        // order without preparing and serving any.
        gm->orderCnt = finished;
        ui->ChangePlace(false);
        StepSeconds(0.6f);
        // The order in progress is counted in: with none finished the gauge shows 0.25, and with
        // three finished it shows 1.
        EXPECT_FLOAT_EQ(ui->amountDay->fillAmount, 0.25f * static_cast<float>(finished + 1))
            << "during order " << finished + 1;
        // Back to the lobby, so the next pass enters the work area afresh.
        ui->ChangePlace(true);
    }
}

TEST_F(ScreenTest, MovesSlideForAQuarterSecondAndTakeEffectAtOnce) {
    Build();
    UntilFirstOrder();
    Enter();
    GameObject* first = ui->Panels[0].Get();
    EXPECT_GT(first->localPosition().x, 1.f) << "the work area's place comes in from the right";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(first->localPosition().x, 0.f);

    struct Case {
        bool isPrev;
        int place;
        // Multiplying the position by this makes one comparison serve both directions: a panel at
        // -300 that comes from the left gives -300 * -1 = 300, which is above 1.
        float side;  // where the place comes from: 1 the right, -1 the left
    };
    for (const Case& c : {Case{false, 1, 1.f}, Case{false, 2, 1.f}, Case{true, 1, -1.f}}) {
        SCOPED_TRACE(c.place);
        Go(c.isPrev);
        GameObject* panel = ui->Panels[static_cast<std::size_t>(c.place)].Get();
        EXPECT_EQ(ui->curIdx, c.place) << "the move itself is at once";
        EXPECT_GT(panel->localPosition().x * c.side, 1.f);
        StepSeconds(0.1f);
        EXPECT_GT(panel->localPosition().x * c.side, 0.f) << "still on its way";
        // With the 0.1 s before, this passes the quarter second, so the panel must be exactly at
        // rest.
        StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(panel->localPosition().x, 0.f);
    }

    // Moves made during a slide act at once, and no place is left off its rest.
    Go(false);
    // The loop ended on place 1, so these two moves go to 2 and then 3, the second while panel 2
    // is still sliding. A slide merely abandoned would leave panel 2 off centre when it is next
    // shown.
    Go(false);
    EXPECT_EQ(ui->curIdx, 3);
    EXPECT_FLOAT_EQ(ui->Panels[2]->localPosition().x, 0.f) << "cut short at its rest";
    Go(false);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ui->Panels[3]->localPosition().x, 0.f);

    // Serving: the lobby comes in from the left over the kitchen.
    Go(false);
    // That move was made from place 4, so it served the order instead of stepping on.
    EXPECT_TRUE(lobby->activeSelf());
    EXPECT_LT(lobby->localPosition().x, -1.f);
    EXPECT_TRUE(ui->canvas_Back->activeSelf());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(lobby->localPosition().x, 0.f);
    EXPECT_FALSE(ui->canvas_Back->activeSelf());
}

TEST_F(ScreenTest, TheWorkAreaReplacesTheLobby) {
    Build();
    UntilFirstOrder();
    Enter();
    EXPECT_TRUE(cooking->activeSelf());
    EXPECT_TRUE(ui->canvas_Back->activeSelf());
    EXPECT_TRUE(making->activeSelf());
    EXPECT_FALSE(lobby->activeSelf());
}

TEST_F(ScreenTest, TheCupGaugeFollowsTheCupOverHalfASecond) {
    Build();
    UntilFirstOrder();
    // The expected fills rest on this capacity: two ingredients of five give 0.4, and one of five
    // gives 0.2.
    ASSERT_EQ(GameMngr::g_Cup->capacity, 5);
    GameMngr::g_Cup->Add(static_cast<Ingredients>(1));
    GameMngr::g_Cup->Add(static_cast<Ingredients>(1));
    StepSeconds(0.25f);
    EXPECT_GT(ui->amountCup->fillAmount, 0.f);
    // Halfway through, the gauge must lie strictly between its old and new values, so a jump
    // straight to 0.4 fails here.
    EXPECT_LT(ui->amountCup->fillAmount, 0.4f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ui->amountCup->fillAmount, 0.4f);
    GameMngr::g_Cup->Remove();
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(ui->amountCup->fillAmount, 0.2f);
}

TEST_F(ScreenTest, OrdersAreTimedFromTheSecondDay) {
    for (std::int32_t day : {1, 2}) {
        // Done on the first pass too, so both days start from a scene and a store in the same
        // fresh state.
        Restart();
        Build(day);
        UntilFirstOrder();
        Enter();
        if (day == 1) {
            EXPECT_EQ(ui->timer.Get(), nullptr);
            EXPECT_EQ(cooking->Find("Timer"), nullptr);
        } else {
            ASSERT_NE(ui->timer.Get(), nullptr);
            EXPECT_EQ(ui->timer->parent(), cooking);
            EXPECT_NE(ui->timer->GetComponent<Timer>(), nullptr);
        }
    }
}

// --- the day ----------------------------------------------------------------------------------

TEST_F(ScreenTest, TheDayBannerComesAfterASecondAndTheDayAfterTwo) {
    Build(3);
    StepSeconds(0.95f);
    EXPECT_EQ(lobby->Find("StartDay"), nullptr);
    // The day label is already set during the first second, before the banner appears.
    EXPECT_EQ(ui->txt_Day->text(), "DAY 3");
    StepSeconds(0.1f);
    GameObject* banner = lobby->Find("StartDay");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponentInChildren<TextLabel>(true)->text(), "DAY 3");
    EXPECT_EQ(GameMngr::g_Cup, nullptr) << "the day itself starts a second later";
    StepSeconds(1.1f);
    EXPECT_NE(GameMngr::g_Cup, nullptr);
    // This brings the time to about 3.85 s. The banner came at 1 s and lasts three, so it is still
    // there now and gone by the next check at about 4.15 s.
    StepSeconds(1.7f);
    EXPECT_NE(lobby->Find("StartDay"), nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(lobby->Find("StartDay"), nullptr) << "the banner lasts three seconds";
}

TEST_F(ScreenTest, TheSettlementComesOnTheDarkScreen) {
    for (std::int32_t day : {2, 3}) {
        Restart();
        int adRequests = 0;
        // Set after Restart, which clears the callback. The counter is a local of this pass, so
        // the callback must not be called once the pass is over.
        UIMngr::adsShow = [&] { ++adRequests; };
        Build(day);
        UntilFirstOrder();
        ui->FadeInOut(nullptr);
        ui->ShowCharge();
        StepSeconds(1.95f);
        EXPECT_FALSE(ui->o_Back->activeSelf());
        // About 2.05 s in, the backdrop is up but the settlement is not. It has to follow within
        // the next half second.
        StepSeconds(0.1f);
        EXPECT_TRUE(ui->o_Back->activeSelf());
        EXPECT_EQ(dayEnd->Find("Charge"), nullptr);
        StepSeconds(0.5f);
        GameObject* charge = dayEnd->Find("Charge");
        ASSERT_NE(charge, nullptr) << "day " << day;
        EXPECT_NE(charge->GetComponent<ChargeController>(), nullptr);
        // The request for an ad begins with the third day, so day 2 must leave the counter at 0.
        EXPECT_EQ(adRequests, day >= 3 ? 1 : 0) << "day " << day;
    }
}

TEST_F(ScreenTest, TheNextButtonOpensTheShopThenBeginsTheNextDayInTheDark) {
    Build();
    UntilFirstOrder();
    ui->FadeInOut(nullptr);
    ui->ShowCharge();
    // Long enough for the fade, the settlement and the appearance of the next button, which the
    // asserts below require before anything is pressed.
    StepSeconds(8.f);
    ASSERT_NE(dayEnd->Find("Charge"), nullptr);
    ASSERT_TRUE(ui->o_BtnNext->activeSelf());
    ASSERT_EQ(DataReader::GetData().day, 2) << "the settlement advanced the day";
    // Switched off beforehand, so finding it on later proves that opening the shop selected it.
    shopTab->SetIsOn(false);

    // First press: the shop, on its first tab.
    int clicks = Plays(Sound::CMM);
    ui->NextDay();
    EXPECT_EQ(Plays(Sound::CMM), clicks + 1);
    EXPECT_EQ(ui->nextCnt, 1);
    EXPECT_TRUE(world->FindAll("Charge", false).empty());
    EXPECT_TRUE(ui->o_Upgrade->activeSelf());
    EXPECT_TRUE(shopTab->isOn());
    EXPECT_FALSE(ui->o_Fade->activeSelf());

    // Second press: the fade, and the new day while it is black.
    ui->amountDay->fillAmount = 1.f;
    clicks = Plays(Sound::CMM);
    ui->NextDay();
    EXPECT_EQ(Plays(Sound::CMM), clicks + 1);
    EXPECT_FALSE(ui->o_Upgrade->activeSelf());
    EXPECT_FALSE(ui->o_BtnNext->activeSelf());
    EXPECT_FALSE(ui->o_Back->activeSelf());
    auto* curtain = ui->o_Fade->GetComponent<Image>();
    StepSeconds(1.4f);
    EXPECT_TRUE(ui->o_Fade->activeSelf());
    EXPECT_EQ(ui->nextCnt, 1) << "not yet";
    // The save is at day 2 already, but the label keeps the old day until the new one starts in
    // the dark, between 1.4 s and 1.6 s after the press.
    EXPECT_EQ(ui->txt_Day->text(), "DAY 1");
    StepSeconds(0.2f);
    EXPECT_EQ(ui->nextCnt, 0) << "StartDay ran";
    EXPECT_EQ(ui->txt_Day->text(), "DAY 2");
    EXPECT_FLOAT_EQ(curtain->color.a, 1.f) << "while the screen is black";
    EXPECT_FLOAT_EQ(ui->amountDay->fillAmount, 0.f);
    StepSeconds(2.2f);
    EXPECT_FALSE(ui->o_Fade->activeSelf());
    EXPECT_FLOAT_EQ(curtain->color.a, 0.f);
}

TEST_F(ScreenTest, BoughtDecorationsAreShown) {
    // Set before the scene is built, since the first frame applies it. The ids are deliberately
    // out of order and skip 201, so showing the first two objects would fail.
    DataReader::GetData().decoList = {202, 200};
    Build();
    Step();
    EXPECT_TRUE(decoRoot->Find("200")->activeSelf());
    EXPECT_FALSE(decoRoot->Find("201")->activeSelf());
    EXPECT_TRUE(decoRoot->Find("202")->activeSelf());
}

TEST_F(ScreenTest, TheMoneyLabelFollowsTheSave) {
    Build();
    Step();
    EXPECT_EQ(ui->txt_Money->text(), "0");
    DataReader::GetData().money = -2500;
    // The label is checked without a frame in between, so SetMoney must update it directly. The
    // amount covers both the sign and the thousands separator.
    ui->SetMoney();
    EXPECT_EQ(ui->txt_Money->text(), "-2,500");
}

// --- the reward offer -------------------------------------------------------------------------

TEST_F(ScreenTest, TheRewardOfferShowsTheCoolDownOnlyAfterARecentReward) {
    for (bool recent : {false, true}) {
        Restart();
        // The clock is fixed before the scene is built, so the remaining time does not depend on
        // when the test runs. Restart removes the override, so it is set again in each pass.
        Device::SetNowOverride(1'714'567'890);
        // The last reward is recorded ten seconds before the fixed time. It has to be written
        // after Restart, which replaces the store.
        if (recent) SettingsStore::Instance()->SetString("ad", Device::FormatTime(1'714'567'880));
        Build();
        Step();
        const int clicks = Plays(Sound::CMM);
        ui->ShowAdConfirm();
        EXPECT_EQ(Plays(Sound::CMM), clicks + 1);
        GameObject* popup = world->Find("Confirm_Ad");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(ui->o_Back->activeSelf());
        auto* countdown = popup->GetComponentInChildren<TimerRemind>(true);
        EXPECT_EQ(countdown != nullptr, recent);
        if (countdown) {
            Step();
            // Thirty minutes less the ten seconds already gone is 29:50, and the frames run since
            // the popup opened take it just below that, so the label reads 29:49.
            EXPECT_EQ(countdown->text->text(), "29:49");
        }
    }
}

// --- the keyboard -----------------------------------------------------------------------------

TEST_F(ScreenTest, KeysWorkTheControlsATapWould) {
    Build();
    UntilFirstOrder();

    // Enter has two meanings in this test: it accepts the order in the lobby and serves on the
    // last place. Which one applies follows from the control that is showing.
    PressKey(Key::Enter);
    EXPECT_TRUE(cooking->activeSelf()) << "Enter takes the order";
    PressKey(Key::Left);
    EXPECT_EQ(ui->curIdx, 0) << "previous is not interactable on place 0";
    PressKey(Key::Right);
    EXPECT_EQ(ui->curIdx, 1);
    PressKey(Key::Left);
    EXPECT_EQ(ui->curIdx, 0);
    for (int i = 0; i < 4; ++i) PressKey(Key::Right);
    EXPECT_EQ(ui->curIdx, 4);
    PressKey(Key::Right);
    EXPECT_EQ(ui->curIdx, 4) << "next is hidden on the last place";
    // Right must not serve, although the serve button makes the same forward move, because the
    // next button it stands for is hidden there.
    EXPECT_EQ(gm->orderCnt, 0);
    PressKey(Key::Enter);
    EXPECT_EQ(gm->orderCnt, 1) << "Enter serves from the last place";
    EXPECT_EQ(ui->curIdx, 0);
    EXPECT_TRUE(lobby->activeSelf());
}

TEST_F(ScreenTest, ThePopupBackdropTakesEveryKey) {
    Build();
    UntilFirstOrder();
    Enter();
    // The backdrop is raised alone, with no popup over it, so it is the backdrop itself that must
    // hold the keys back.
    ui->o_Back->SetActive(true);
    PressKey(Key::Right);
    PressKey(Key::Escape);
    EXPECT_EQ(ui->curIdx, 0);
    EXPECT_FALSE(settingsPanel->activeSelf());
    ui->o_Back->SetActive(false);
    PressKey(Key::Right);
    EXPECT_EQ(ui->curIdx, 1);
}

TEST_F(ScreenTest, EscapeOpensTheSettingsThroughTheirButtonAndClosesThem) {
    Build();
    UntilFirstOrder();
    PressKey(Key::Escape);
    EXPECT_TRUE(settingsPanel->activeSelf());
    EXPECT_TRUE(ui->o_Back->activeSelf()) << "the backdrop rises as with a tap on the button";
    // The game is paused while the panel is open. Frames must still handle keys at time scale 0,
    // or the second Escape could not close it.
    EXPECT_FLOAT_EQ(GameClock::timeScale(), 0.f);
    PressKey(Key::Right);
    EXPECT_EQ(ui->curIdx, 0) << "the open panel's backdrop takes the other keys";
    // Closed again, so the sound player is left running as it was found.
    PressKey(Key::Escape);
    // The backdrop is up at this point too, yet Escape gets through: with the settings open it
    // closes them, while under a bare backdrop it does nothing.
    EXPECT_FALSE(settingsPanel->activeSelf());
    EXPECT_FALSE(ui->o_Back->activeSelf());
    EXPECT_FLOAT_EQ(GameClock::timeScale(), 1.f);
}

}  // namespace
