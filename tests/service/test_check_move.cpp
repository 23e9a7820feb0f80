// When the player may leave a place: one table of busy states per place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/Powder.h"
#include "data/Topping.h"
#include "tests/service/GameFixture.h"

namespace {

// Checks whether the manager lets the player leave a place, by running a table of busy states
// through CheckMove. SetUp starts a day, and before each case Idle brings the shared stations, the
// manager and the cup back to rest, after which the case's own function makes something busy.
// Place 3 is checked further, because leaving it also moves the cup. The last two tests look at
// that trip home in special situations.
class CheckMoveTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Idle writes through g_Cup, so the day that provides the cup has to be started first.
        gm->StartDay();
    }

    // Everything idle, the cup standing under the dispenser's spout.
    void Idle() {
        GameMngr::g_Mixer->Init();
        GameMngr::g_CoffeMachine->Init();
        // Set explicitly, so that being idle does not depend on whether Init also clears this
        // flag.
        GameMngr::g_CoffeMachine->SetSteamPouring(false);
        GameMngr::g_Dispenser->SetPouring(false);
        gm->isDoing = false;
        gm->curSpkPowder.reset();
        gm->curSpkTopping.reset();
        cupCtl->isDragging = false;
        // The children are collected first, so the walk over children() has ended before Destroy
        // can change that list.
        std::vector<GameObject*> falling;
        for (const auto& s : sprinkles->children()) falling.push_back(s.get());
        for (GameObject* s : falling) Destroy(s);
        cup->SetPosition(kUnderSpout);
        GameMngr::g_Cup->isOn = false;
        // The dispenser records what stands under it by object name. This record, the position and
        // isOn together describe a cup that is away from home, and a successful move from place 3
        // has to change all three.
        GameMngr::g_Dispenser->SetLayedObj(cup->name);
    }

    // Differs from kCupHome only in x, 1 against 5, which is enough to tell a cup that moved from
    // one that stayed.
    static constexpr Vec3 kUnderSpout{1, -2, 0};
};

TEST_F(CheckMoveTest, EachPlaceWithItsBusyStates) {
    using Setup = std::function<void()>;
    struct Case {
        const char* what;
        // Handed to CheckMove as it stands, so it may lie outside 0 to 4.
        int place;
        Setup busy;
        bool canLeave;
    };
    // The status is captured by value, because the returned function runs long after this
    // parameter is gone.
    auto mixer = [](MixerStatus s) { return [s] { GameMngr::g_Mixer->SetStatus(s); }; };
    auto machine = [](const std::function<void(CoffeeMachine&)>& f) {
        // Copies f for the same reason: the reference may be to a temporary that dies once the
        // table row is built.
        return [f] { f(*GameMngr::g_CoffeMachine); };
    };
    const Setup nothing = [] {};
    const Setup doing = [this] { gm->isDoing = true; };
    const Setup powder = [this] {
        gm->curSpkPowder = std::make_shared<Powder>(IPowder::LEMON, 0, Color::White());
    };
    const Setup topping = [this] {
        gm->curSpkTopping = std::make_shared<Topping>(ITopping::AMOND, 1);
    };
    const Setup falling = [this] { Make("Sprinkle", sprinkles); };
    // The player still holds a station object (the cup is one).
    const Setup carried = [this] { cupCtl->isDragging = true; };
    // Sets several busy states at once, to show that a place number outside 0 to 4 lets the player
    // go in spite of them.
    const Setup everything = [=] {
        doing();
        powder();
        topping();
        falling();
        GameMngr::g_Mixer->SetStatus(MixerStatus::BLENDING);
        GameMngr::g_CoffeMachine->SetExtracting(0, true);
    };

    const Case cases[] = {
        {"ice & fruits idle", 0, nothing, true},
        {"blending", 0, mixer(MixerStatus::BLENDING), false},
        {"pouring into or out of the jug", 0, mixer(MixerStatus::POURING), false},
        {"blended and waiting", 0, mixer(MixerStatus::BLENDED), true},
        {"a fruit or the scoop at work", 0, doing, false},
        {"syrups idle", 1, nothing, true},
        {"a pump at work", 1, doing, false},
        {"powders idle", 2, nothing, true},
        {"a spoon pouring", 2, powder, false},
        {"a pump flag does not hold the powders", 2, doing, true},
        {"coffee & drink idle", 3, nothing, true},
        {"a shot pouring", 3, machine([](CoffeeMachine& m) { m.SetPouring(true); }), false},
        {"the pitcher pouring", 3, machine([](CoffeeMachine& m) { m.SetSteamPouring(true); }),
         false},
        {"steaming", 3, machine([](CoffeeMachine& m) { m.SetSteaming(true); }), false},
        {"port 0 extracting", 3, machine([](CoffeeMachine& m) { m.SetExtracting(0, true); }),
         false},
        {"port 1 extracting", 3, machine([](CoffeeMachine& m) { m.SetExtracting(1, true); }),
         false},
        {"the dispenser pouring", 3, [] { GameMngr::g_Dispenser->SetPouring(true); }, false},
        {"finished shots and a full pitcher wait", 3, machine([](CoffeeMachine& m) {
             // A full cup or pitcher is a finished result that can wait, so it does not hold the
             // player, while extracting, steaming and pouring do.
             m.SetCupFull(0, true);
             m.SetSteamFull(true);
         }),
         true},
        {"toppings idle", 4, nothing, true},
        {"a topping sprinkling", 4, topping, false},
        {"sprinkles still falling", 4, falling, false},
        {"ice & fruits with something in hand", 0, carried, false},
        {"syrups with something in hand", 1, carried, false},
        {"coffee & drink with the cup in hand", 3, carried, false},
        {"toppings with something in hand", 4, carried, false},
        {"beyond the places", 5, everything, true},
        {"before the places", -1, everything, true},
    };
    for (const Case& k : cases) {
        // The stations are shared by all cases, so without this a state set by one row would still
        // hold in the next.
        Idle();
        k.busy();
        EXPECT_EQ(gm->CheckMove(k.place), k.canLeave) << k.what;
        if (k.place != 3) continue;
        // Leaving "Coffee & Drink" takes the cup home; a refusal leaves it where it is.
        if (k.canLeave) {
            // The allowed move has a side effect: the cup goes from x 1 to x 5, is on again, and
            // the dispenser forgets it.
            EXPECT_EQ(cup->position(), kCupHome) << k.what;
            EXPECT_TRUE(GameMngr::g_Cup->isOn) << k.what;
            EXPECT_FALSE(GameMngr::g_Dispenser->LayedObj().has_value()) << k.what;
        } else {
            EXPECT_EQ(cup->position(), kUnderSpout) << k.what;
            EXPECT_FALSE(GameMngr::g_Cup->isOn) << k.what;
        }
    }
}

TEST_F(CheckMoveTest, TheCupGoingHomeLeavesThePitcherUnderTheSpout) {
    Idle();
    // The record now names the pitcher though the cup is still at the spout. Sending the cup home
    // may clear the record only when it names the cup.
    GameMngr::g_Dispenser->SetLayedObj("Steam");
    EXPECT_TRUE(gm->CheckMove(3));
    EXPECT_EQ(cup->position(), kCupHome);
    EXPECT_EQ(GameMngr::g_Dispenser->LayedObj(), std::optional<std::string>("Steam"));
}

TEST_F(CheckMoveTest, ADisabledCupStaysPut) {
    Idle();
    cupCtl->SetEnabled(false);
    // Called directly rather than through CheckMove, so only the controller's enabled state
    // decides: the cup stays at x 1 and isOn keeps the false set by Idle.
    cupCtl->SetInitPos();
    EXPECT_EQ(cup->position(), kUnderSpout);
    EXPECT_FALSE(GameMngr::g_Cup->isOn);
}

}  // namespace
