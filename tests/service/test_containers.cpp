// The drink containers' room rules and their small state changes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/Drink.h"
#include "data/Fruit.h"
#include "data/Ingredient.h"
#include "engine/ui/Image.h"
#include "service/CoffeeMachine.h"
#include "service/Cup.h"
#include "service/Mixer.h"
#include "tests/service/GameFixture.h"
#include "ui/UIMngr.h"

namespace {

using I = Ingredients;

// Tries the cup, the jug and the coffee machine mostly as local objects, with the scene of
// GameTest behind them to show alerts. The room tests fill a container, ask whether more fits, and
// check both the answer and the number of popups it caused. The gauge test and the test of the
// cup's room for the jug work through the shared g_Cup and g_Mixer instead. The remaining tests
// follow the lists, statuses and flags through Add, Remove, Clear and Init.
class ContainerTest : public GameTest {};

// Makes a new record on each call, so a jug filled in a loop holds separate objects.
std::shared_ptr<Ingredient> Ice() {
    return std::make_shared<Ingredient>(IType::ICE);
}

TEST_F(ContainerTest, CupTakesFiveUnitsThenRefusesTheSixthWithTheAlert) {
    Cup c(5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(c.CheckIsPour()) << "unit " << i + 1;
        c.Add(I::ICE);
    }
    EXPECT_EQ(AlertsShown(), 0u);
    // Asking is not free of effects: on a full cup the question itself raises the alert. It adds
    // nothing, so the list still has five units afterwards.
    EXPECT_FALSE(c.CheckIsPour());
    ASSERT_EQ(AlertsShown(), 1u);
    EXPECT_EQ(alertWrap->child(0)->GetComponentInChildren<TextLabel>(true)->text(),
              "The cup is full");
    EXPECT_EQ(c.list.size(), 5u);
}

TEST_F(ContainerTest, TheGaugeFollowsTheCupAndEmptiesAtOnce) {
    // The screen manager only as the gauge's owner: kept disabled, so it never starts a day.
    GameObject* hud = Make("UIMngr");
    auto* ui = hud->AddComponent<UIMngr>();
    ui->SetEnabled(false);
    auto* gauge = Make("AmountCup", hud)->AddComponent<Image>();
    gauge->fillAmount = 0;
    ui->amountCup = gauge;
    GameMngr::g_Cup = std::make_unique<Cup>(5);
    // Refers to the shared cup, so g_Cup must not be replaced while the test runs.
    Cup& c = *GameMngr::g_Cup;

    c.Add(I::ICE);
    c.Add(I::COFFEE);
    // The gauge moves over time, and 0.6 s is enough for it to settle: two of five units give 0.4,
    // and after one is removed 0.2.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.4f);
    c.Remove();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.2f);

    c.Add(I::WATER);  // its fill is still running when the cup is emptied
    StepFrames(3);
    c.Clear();
    EXPECT_EQ(gauge->fillAmount, 0.f) << "at once";
    // Waits as long as a whole fill needs, since a fill that had survived Clear would raise the
    // gauge again in this time.
    StepSeconds(0.6f);
    EXPECT_EQ(gauge->fillAmount, 0.f) << "the running fill was stopped";
}

// The jug fits when the cup's units plus the jug's records do not exceed the capacity: 6 + 4 = 10
// fits in 10, while 7 + 4 = 11 does not and raises one alert.
TEST_F(ContainerTest, CupRoomForTheJug) {
    struct Case {
        int cupUnits, jugRecords, capacity;
        bool fits;
    };
    const Case cases[] = {
        {3, 2, 5, true},  // 5 <= 5
        {3, 3, 5, false}, {0, 4, 5, true},
        {5, 0, 5, true},  // an empty jug never overflows a full cup
        {6, 4, 10, true}, {7, 4, 10, false},
    };
    for (const Case& k : cases) {
        Cup c(k.capacity);
        for (int i = 0; i < k.cupUnits; ++i) c.Add(I::COFFEE);
        // The jug is shared by the cases, so the records of the previous one have to go first.
        GameMngr::g_Mixer->Init();
        for (int i = 0; i < k.jugRecords; ++i) GameMngr::g_Mixer->Add(Ice());
        // Popups from refused cases stay in the wrap, so only the difference belongs to this case.
        const std::size_t before = AlertsShown();
        EXPECT_EQ(c.CheckCapacityMixer(), k.fits)
            << k.cupUnits << " + " << k.jugRecords << " in " << k.capacity;
        EXPECT_EQ(AlertsShown() - before, k.fits ? 0u : 1u)
            << k.cupUnits << " + " << k.jugRecords << " in " << k.capacity;
    }
}

// A jug in the normal state has room for four records: with three it takes another, with four it
// refuses and shows the alert. In another status it refuses without a popup, even when empty.
TEST_F(ContainerTest, JugRefusesWhenFullWithTheAlertAndWhenBusySilently) {
    struct Case {
        MixerStatus status;
        int records;
        bool takes, alert;
    };
    const Case cases[] = {
        {MixerStatus::NORMAL, 0, true, false},   {MixerStatus::NORMAL, 3, true, false},
        {MixerStatus::NORMAL, 4, false, true},   {MixerStatus::BLENDING, 0, false, false},
        {MixerStatus::BLENDED, 1, false, false}, {MixerStatus::POURING, 0, false, false},
    };
    for (const Case& k : cases) {
        Mixer jug;
        for (int i = 0; i < k.records; ++i) jug.Add(Ice());
        jug.SetStatus(k.status);
        const std::size_t before = AlertsShown();
        EXPECT_EQ(jug.CheckIsPour(), k.takes) << static_cast<int>(k.status) << "/" << k.records;
        EXPECT_EQ(AlertsShown() - before, k.alert ? 1u : 0u)
            << static_cast<int>(k.status) << "/" << k.records;
    }
}

TEST_F(ContainerTest, JugInitEmptiesAndReadiesClearKeepsTheStatus) {
    Mixer jug;
    jug.Add(Ice());
    jug.SetStatus(MixerStatus::POURING);
    jug.Clear();
    EXPECT_TRUE(jug.list.empty());
    EXPECT_EQ(jug.status, MixerStatus::POURING);
    jug.Add(Ice());
    // A value other than the usual 4, so that the check after Init shows the capacity being
    // restored and not merely left alone.
    jug.capacity = 9;
    jug.Init();
    EXPECT_TRUE(jug.list.empty());
    EXPECT_EQ(jug.status, MixerStatus::NORMAL);
    EXPECT_EQ(jug.capacity, 4);
}

TEST_F(ContainerTest, CupAddsTheRecordsCodeAndRemovesFromTheEnd) {
    Cup c(5);
    Fruit blueberry(IFruit::BLUEBERRY, 1, Color{30, 40, 95, 1});
    // The status has to be set before Add, which turns the record into a code at that moment: a
    // ground blueberry becomes FRUIT_BLUEBERRY_GROUND and steamed milk MILK_STEAMED.
    blueberry.status = IStatus::GROUND;
    c.Add(blueberry);
    Drink milk(IDrink::MILK);
    milk.status = IStatus::STEAMED;
    c.Add(milk);
    c.Add(I::COFFEE);
    EXPECT_EQ(c.list, (std::vector<I>{I::FRUIT_BLUEBERRY_GROUND, I::MILK_STEAMED, I::COFFEE}));

    c.Remove();
    EXPECT_EQ(c.list, (std::vector<I>{I::FRUIT_BLUEBERRY_GROUND, I::MILK_STEAMED}));
    c.Clear();
    EXPECT_TRUE(c.list.empty());
    c.Remove();  // nothing to take
    EXPECT_TRUE(c.list.empty());
    // Clear and Remove touch the list only; the size and the on flag stay as they were.
    EXPECT_EQ(c.capacity, 5);
    EXPECT_TRUE(c.isOn);
}

// Mind the sense of isExtracting(): it answers true when the machine is free. With both ports at
// rest it gives true, and with either or both extracting it gives false.
TEST_F(ContainerTest, MachineIsFreeOnlyWhileNeitherPortExtracts) {
    struct Case {
        bool port0, port1, free;
    };
    for (const Case& k : {Case{false, false, true}, Case{true, false, false},
                          Case{false, true, false}, Case{true, true, false}}) {
        CoffeeMachine m;
        m.SetExtracting(0, k.port0);
        m.SetExtracting(1, k.port1);
        EXPECT_EQ(m.isExtracting(), k.free) << k.port0 << k.port1;
    }
}

TEST_F(ContainerTest, MachineInitClearsItsShotsAndPitcher) {
    CoffeeMachine m;
    // Each state is first moved away from its resting value, so the checks below show the work of
    // Init and not the defaults. A current drink of -1 means that none is chosen.
    m.SetExtracting(1, true);
    m.SetCupFull(0, true);
    m.SetSteamFull(true);
    m.SetPouring(true);
    m.SetSteaming(true);
    m.SetCurDrink(1);
    m.SetDrink(std::make_shared<Drink>(IDrink::MILK));
    m.Init();
    EXPECT_TRUE(m.isExtracting());
    EXPECT_FALSE(m.CupFull(0));
    EXPECT_FALSE(m.SteamFull());
    EXPECT_FALSE(m.Pouring());
    EXPECT_FALSE(m.Steaming());
    EXPECT_EQ(m.CurDrink(), -1);
    EXPECT_EQ(m.GetDrink(), nullptr);
}

}  // namespace
