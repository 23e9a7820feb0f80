// Every pour seen on a real screen: the real program in a window on an X server of the test's
// own (Xvfb), played with real clicks and drags (xdotool), and the screen read back from the
// server mid-pour. Where things stand is asked of a headless game played the same way through
// the driver (same save, same seed, same gestures), so no pixel position is written here. The
// window runs behind its twin on a busy machine: before each gesture that needs the two in
// step it is watched until it shows what the twin has reached, and never waited on for a time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"
#include "scenes/CupArt.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XScreen.h"
#include "tests/e2e/XServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriverSession.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The window is 1280 x 720: the camera's 17.78 x 10 world units at 72 pixels each, centred.
constexpr float kPixelsPerUnit = 72.f, kMidX = 640.f, kMidY = 360.f;
// The serving cup is 2 units high, its picture centred on its object.
constexpr float kCupHalfHeight = 1.f;
constexpr const char* kCup = "Game/P_Making/Cup";
constexpr const char* kPlace3 = "Game/P_Making/Place_3/";
constexpr const char* kDropCup = "Game/P_Making/Drop_Cup";
constexpr const char* kDropDispenser = "Game/P_Making/Place_3/Drop_Dispenser";
// The syrup, the powder and the topping the drops are made of.
constexpr int kCaramel = 18, kGreenTea = 26, kChocolate = 38;

// What the window must show before the twin's next gesture is played in it, round the twin's
// `object` (`below` world units under it): `colour` shown or gone, or nothing moving there.
struct Sight {
    enum class Kind { Shown, Gone, Still } kind;
    std::string object;
    unsigned long colour;
    float below;
};
Sight Shows(std::string object, unsigned long colour, float below = 0) {
    return {Sight::Kind::Shown, std::move(object), colour, below};
}
Sight Gone(std::string object, unsigned long colour, float below = 0) {
    return {Sight::Kind::Gone, std::move(object), colour, below};
}
Sight Still(std::string object) {
    return {Sight::Kind::Still, std::move(object), 0, 0};
}

// One gesture a player makes: a tap on an object, a drag from one object onto another, or a
// wait of `seconds` (in the twin's game time), which in the window lasts until it shows what
// `until` names, in order.
struct Gesture {
    enum class Kind { Tap, Drag, Wait } kind;
    std::string from, to;
    float seconds = 0;
    std::vector<Sight> until;
};
Gesture Tap(std::string name) {
    return {Gesture::Kind::Tap, std::move(name), {}, 0, {}};
}
Gesture Drag(std::string from, std::string to) {
    return {Gesture::Kind::Drag, std::move(from), std::move(to), 0, {}};
}
Gesture Wait(float seconds, std::vector<Sight> until = {}) {
    return {Gesture::Kind::Wait, {}, {}, seconds, std::move(until)};
}

struct PourCase {
    const char* name;
    int place;  // the place the pour is made at
    std::vector<Gesture> gestures;
    std::string lip;     // where the stream must leave from
    std::string vessel;  // what it falls into: the top of its picture is the opening
    float vesselHalfHeight;
    unsigned long colour;  // the stream's colour, 0xrrggbb
    bool clearAbove;       // nothing of the stream's colour above the lip (the jug holds some)
};

// The window, its headless twin and the gestures played in both; the pours and the drops read
// the screen through it.
class WindowPlay : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Device::SetLanguageOverride("English");
    }
    void TearDown() override {
        m_headless.Stop();
        WindowTest::TearDown();
        Device::SetLanguageOverride(std::nullopt);
    }

    // Everything the pours need: the blender and every fruit, the coffee machine with its
    // steam wand, the dispenser's three drinks and a big cup.
    static SaveData Owning() {
        SaveData save;
        save.Init();
        save.day = 1;
        for (int tool : {100, 101, 102, 103, 104}) save.toolDic.Set(tool, 3);
        save.ingrList = {35, 3, 5, 7, 9, 11, 13, kCaramel, kGreenTea, kChocolate};
        return save;
    }

    // The headless twin, at the title with its start offered.
    void StartHeadless(const SaveData& save) {
        std::string error;
        ASSERT_TRUE(m_headless.Launch(&error)) << error;
        Run("setstr data " + SaveDataCodec::ToText(save));
        m_headless.Stop();
        ASSERT_TRUE(m_headless.Launch(&error)) << error;
        ASSERT_TRUE(m_headless.WaitForStart()) << "the title never offered the start";
    }
    // Both games from the start button to their first order's work area, its first place
    // slid in.
    void BothToWorkArea() {
        Run("tap Btn_Start");
        ASSERT_TRUE(m_headless.StepUntilShown("Btn_OK", 20)) << "no customer came";
        Run("tap Btn_OK");
        Run("step 0.5");
        ASSERT_TRUE(ToWorkArea()) << "the order was never taken";
    }

    json Run(const std::string& command) {
        json answer = m_headless.Execute(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump();
        return answer;
    }
    // A world position of the headless twin's object.
    json Get(const std::string& name) {
        json answer = m_headless.Execute("get " + name);
        EXPECT_EQ(answer["ok"], true) << name << " -> " << answer.dump();
        return answer["position"];
    }
    static int PixelX(float x) { return static_cast<int>(std::lround(kMidX + x * kPixelsPerUnit)); }
    static int PixelY(float y) { return static_cast<int>(std::lround(kMidY - y * kPixelsPerUnit)); }
    static float X(const json& at) { return at["x"].get<float>(); }
    static float Y(const json& at) { return at["y"].get<float>(); }

    void Click(const json& at) {
        Xdo("xdotool mousemove --window $w " + std::to_string(PixelX(X(at))) + " " +
            std::to_string(PixelY(Y(at))) + " click 1");
    }

    // The same gesture in both games: the window's at the places the twin shows.
    void Play(const Gesture& g) {
        switch (g.kind) {
            case Gesture::Kind::Tap: {
                const json at = Get(g.from);
                Run("tap " + g.from);
                Click(at);
                break;
            }
            case Gesture::Kind::Drag: {
                const json from = Get(g.from), to = Get(g.to);
                Run("down " + g.from);
                Run("step 0.1");
                Run("move " + g.to);
                Run("step 0.1");
                Run("up");
                Drag(PixelX(X(from)), PixelY(Y(from)), PixelX(X(to)), PixelY(Y(to)), 2);
                break;
            }
            case Gesture::Kind::Wait:
                Run("step " + std::to_string(g.seconds));
                for (const Sight& sight : g.until) {
                    ASSERT_TRUE(WaitUntil([&] { return Sees(sight); }))
                        << "the window never showed " << Describe(sight);
                }
                break;
        }
    }

    // Whether the window shows `sight` now: a colour in a box 0.3 units wide, stillness in
    // one 2 units wide.
    bool Sees(const Sight& sight) {
        const json at = Get(sight.object);
        const float x = X(at), y = Y(at) - sight.below;
        if (sight.kind == Sight::Kind::Still) {
            constexpr float kHalf = 1.f;
            return StandsStill(m_screen, PixelX(x - kHalf), PixelY(y + kHalf),
                               PixelX(x + kHalf) - PixelX(x - kHalf),
                               PixelY(y - kHalf) - PixelY(y + kHalf));
        }
        constexpr float kHalf = 0.15f;
        const int seen = Stream(x - kHalf, y - kHalf, x + kHalf, y + kHalf, sight.colour);
        return sight.kind == Sight::Kind::Shown ? seen > 0 : seen == 0;
    }
    static std::string Describe(const Sight& sight) {
        std::ostringstream out;
        if (sight.kind == Sight::Kind::Still)
            out << "nothing moving round " << sight.object;
        else
            out << std::hex << sight.colour << std::dec
                << (sight.kind == Sight::Kind::Shown ? " at " : " gone from ") << sight.object;
        return out.str();
    }

    // Both games at their first order's work area, moved on to `place` with its slide played
    // out, and `gestures` played there.
    void PlayAt(int place, const std::vector<Gesture>& gestures) {
        const SaveData save = Owning();
        StartHeadless(save);
        if (HasFatalFailure()) return;
        Launch(save);
        if (HasFatalFailure()) return;
        BothToWorkArea();
        if (HasFatalFailure()) return;
        for (int i = 1; i <= place; ++i) {
            Run("tap Btn_Next");
            Run("step 0.5");
            Xdo("xdotool windowfocus --sync $w key Right");
            ASSERT_TRUE(PlaceShown(i)) << "place " << i << " never came to rest";
        }
        for (const Gesture& g : gestures) {
            Play(g);
            if (HasFatalFailure()) return;
        }
    }

    // Stream-coloured pixels in the world rectangle (x0, y0)-(x1, y1).
    int Stream(float x0, float y0, float x1, float y1, unsigned long colour) const {
        return m_screen.CountColour(PixelX(x0), PixelY(y1), PixelX(x1) - PixelX(x0),
                                    PixelY(y0) - PixelY(y1), colour);
    }

    DriverSession m_headless;
};

class WindowPoursTest : public WindowPlay, public ::testing::WithParamInterface<PourCase> {};

TEST_P(WindowPoursTest, TheStreamRunsFromTheLipIntoTheOpening) {
    const PourCase& pour = GetParam();
    PlayAt(pour.place, pour.gestures);
    if (HasFatalFailure()) return;

    // Mid-pour: the lip the stream must leave and the opening it must fall into.
    const json lip = Get(pour.lip);
    const json vessel = Get(pour.vessel);
    const float x = X(lip), top = Y(lip);
    const float opening = Y(vessel) + pour.vesselHalfHeight;
    ASSERT_GT(top, opening + 0.2f) << pour.name << ": the lip is not over the opening";
    EXPECT_LT(std::fabs(x - X(vessel)), 0.7f) << pour.name << ": the lip is beside the vessel";

    // Down from the lip to the opening the stream is unbroken: every band of it holds its
    // colour. Above the lip and beside the column there is none of it. The window runs behind
    // its twin on a busy machine: its screen is watched until it shows the pour.
    constexpr float kBand = 0.1f, kHalfWidth = 0.25f;
    std::string faults;
    const bool poured = WaitUntil([&] {
        std::ostringstream seen;
        for (int band = 1; top - static_cast<float>(band) * kBand >= opening; ++band) {
            const float y = top - static_cast<float>(band) * kBand;
            if (Stream(x - kHalfWidth, y, x + kHalfWidth, y + kBand, pour.colour) <= 0)
                seen << "\n  a gap in the stream at y = " << y << " (lip " << top << ", opening "
                     << opening << ")";
        }
        if (pour.clearAbove &&
            Stream(x - kHalfWidth, top + 0.1f, x + kHalfWidth, top + 0.5f, pour.colour) != 0)
            seen << "\n  the stream begins above the lip";
        if (Stream(x + 2 * kHalfWidth, opening, x + 4 * kHalfWidth, top, pour.colour) != 0)
            seen << "\n  stream-coloured pixels right of the column";
        faults = seen.str();
        return faults.empty();
    });
    EXPECT_TRUE(poured) << pour.name << ", on the last screen watched:" << faults;
}

// Colours as the scene pours them: the dispenser's water, the machine's coffee, the shot, and
// a blend of strawberry alone.
constexpr unsigned long kWater = 0xaad6f0, kCoffee = 0x6f4028, kShot = 0x4b2b22;
constexpr unsigned long kStrawberry = 0xad2132;
// The blender's button while it runs and at rest.
constexpr unsigned long kBlending = 0xe57566, kBlenderAtRest = 0xb7dcfd;
const std::string kSpout = std::string(kPlace3) + "Port_0/Spout";
const std::string kNozzle = std::string(kPlace3) + "Dispenser/Nozzle";
const std::string kFruit = "Game/P_Making/Place_0/Frige/Fruits/3";
// Under the spout and the nozzle, where their streams run.
constexpr float kUnder = 0.3f;

INSTANTIATE_TEST_SUITE_P(
    EveryPour, WindowPoursTest,
    ::testing::Values(
        PourCase{"DispenserIntoCup",
                 3,
                 {Drag(kCup, kDropDispenser), Tap("D_Drink"), Wait(2)},
                 kNozzle,
                 kCup,
                 kCupHalfHeight,
                 kWater,
                 true},
        PourCase{"ShotExtraction",
                 3,
                 {Tap("Btn_Coffee_0"), Wait(2)},
                 kSpout,
                 std::string(kPlace3) + "Port_0/Cup_0",
                 0.475f,
                 kCoffee,
                 true},
        // The shot is poured once its extraction has run dry.
        PourCase{"ShotCupIntoCup",
                 3,
                 {Tap("Btn_Coffee_0"),
                  Wait(5.5f, {Shows(kSpout, kCoffee, kUnder), Gone(kSpout, kCoffee, kUnder)}),
                  Drag("Cup_0", kDropCup), Wait(2)},
                 std::string(kPlace3) + "Port_0/Cup_0/Lip",
                 kCup,
                 kCupHalfHeight,
                 kShot,
                 true},
        // The pitcher is poured once the dispenser has filled it.
        PourCase{"PitcherIntoCup",
                 3,
                 {Drag("Steam", kDropDispenser), Tap("D_Drink"),
                  Wait(5.5f, {Shows(kNozzle, kWater, kUnder), Gone(kNozzle, kWater, kUnder)}),
                  Drag("Steam", kDropCup), Wait(2.5f)},
                 std::string(kPlace3) + "SteamGroup/Steam/Lip",
                 kCup,
                 kCupHalfHeight,
                 kWater,
                 true},
        // The fruit is taken once the fridge shows it, the blender started once the fruit lies
        // still in it, the jug taken once the blender
        // has run and stopped.
        PourCase{"BlenderIntoCup",
                 0,
                 {Tap("Frige"), Wait(0.3f, {Shows(kFruit, kStrawberry)}),
                  Drag(kFruit, "Drop_Mixer"), Wait(1, {Still("Drop_Mixer")}), Tap("MixerBtn"),
                  Wait(5, {Shows("MixerBtn", kBlending), Shows("MixerBtn", kBlenderAtRest)}),
                  Drag("Game/P_Making/Place_0/Mixer/Container", kDropCup), Wait(2)},
                 "Game/P_Making/Place_0/Mixer/Container/Lip",
                 kCup,
                 kCupHalfHeight,
                 kStrawberry,
                 false}),
    [](const ::testing::TestParamInfo<PourCase>& info) { return std::string(info.param.name); });

// Something that falls in one piece (or in pieces) from its source into the serving cup.
struct DropCase {
    const char* name;
    int place;
    std::vector<Gesture> gestures;
    std::string source;  // what it falls from
    float reach;         // how far over the source's centre it may still be seen
    unsigned long colour;
    bool clearLeft;  // nothing of its colour left of the opening (the pump's bottle stands there)
};

class WindowDropsTest : public WindowPlay, public ::testing::WithParamInterface<DropCase> {};

TEST_P(WindowDropsTest, WhatFallsIsSeenOverTheOpeningAndNowhereBeside) {
    const DropCase& drop = GetParam();
    PlayAt(drop.place, drop.gestures);
    if (HasFatalFailure()) return;

    // Where it starts from as it is let fall, and where the cup stands once it has slid under
    // it (the twin runs ahead; the window catches up while it is watched).
    const json source = Get(drop.source);
    Run("step 0.5");
    const json cup = Get(kCup);
    const float x = X(cup), top = Y(source) + drop.reach;
    const float opening = Y(cup) + kCupHalfHeight;
    ASSERT_GT(top, opening + 0.2f) << drop.name << ": the source is not over the opening";

    // Watched until its colour shows over the opening, and on while it falls (until the
    // opening is clear of it, at most a second): on every screen it shows there, there is none
    // of it on either side of the opening's width.
    constexpr float kRim = CupArt::kRimHalfWidth, kBeside = 1.f;
    int right = 0, left = 0;
    bool seen = false;
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
        if (Stream(x - kRim, opening, x + kRim, top, drop.colour) > 0) {
            if (!seen) until = std::chrono::steady_clock::now() + 1s;
            seen = true;
            right = std::max(
                right, Stream(x + kRim + 0.1f, opening, x + kRim + kBeside, top, drop.colour));
            if (drop.clearLeft)
                left = std::max(
                    left, Stream(x - kRim - kBeside, opening, x - kRim - 0.1f, top, drop.colour));
        } else if (seen) {
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(seen) << drop.name << ": nothing of its colour fell over the opening";
    EXPECT_EQ(right, 0) << drop.name << ": its colour right of the opening";
    EXPECT_EQ(left, 0) << drop.name << ": its colour left of the opening";
}

// Colours as the scene tints them: caramel syrup, green tea powder, a chocolate chip.
constexpr unsigned long kCaramelDrop = 0xa6824a, kGreenTeaHeap = 0x588933;
constexpr unsigned long kChocolateChip = 0x6b3f2a;
const std::string kPump = "Game/P_Making/Place_1/Syrup_" + std::to_string(kCaramel);
const std::string kJar = "Game/P_Making/Place_2/Row/Powder_" + std::to_string(kGreenTea);
const std::string kBottle = "Game/P_Making/Place_4/Row/Topping_" + std::to_string(kChocolate);

INSTANTIATE_TEST_SUITE_P(
    EveryDrop, WindowDropsTest,
    ::testing::Values(
        DropCase{"SyrupPumpDrop", 1, {Tap(kPump)}, kPump + "/Drop", 0.3f, kCaramelDrop, false},
        DropCase{"PowderSpoonHeap",
                 2,
                 {Drag(kJar, kDropCup)},
                 kJar + "/Spoon",
                 0.7f,
                 kGreenTeaHeap,
                 true},
        // Watched once the bottle has turned over, its spout down where the twin shows it (the
        // first piece leaves it then): on its way round it lies across the cup.
        DropCase{"ToppingPieces",
                 4,
                 {Drag(kBottle, "Drop_Topping"),
                  Wait(0.6f, {Shows(kBottle + "/Spout", kChocolateChip)})},
                 kBottle + "/Spout",
                 0.3f,
                 kChocolateChip,
                 true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

}  // namespace
