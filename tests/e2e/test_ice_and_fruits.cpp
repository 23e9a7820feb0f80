// "Ice & Fruits" played with real gestures: fruit and ice into the serving cup and the blender,
// a blend poured into the cup, and the refusals of full containers, busy stations and popups.
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "scenes/CupArt.h"
#include "stations/FruitController.h"
#include "tests/e2e/IceAndFruitsFixture.h"

namespace {

// Drives the place's stations with taps, drags and time steps, then reads the outcome back from
// the state, the object tree and the sound counts. A drop enters its code in the target's list at
// once while its animation runs on, so the tests check lists right after a drag and step time
// before expecting a station to be free. Fruit, scoop and pour share the isDoing flag, and the
// blender has a status of its own. One cost list follows what goes into either container. A test
// starts an order first and opens the fridge before reaching for fruit; the last one replaces the
// scripted gestures with seeded random ones.
constexpr int kFreeChoice = 1010;

TEST_F(IceAndFruitsTest, AFruitFromTheFridgeFallsWholeIntoTheCup) {
    StartWith(kFreeChoice);
    EXPECT_FALSE(Shown(Fruit(kStrawberry))) << "the door starts closed";
    Run("tap Frige");
    ASSERT_TRUE(Shown(Fruit(kStrawberry)));
    // Sound counts are read before a gesture and compared as a difference afterwards, so sounds
    // from the setup do not matter.
    const int added = Played(Sound::ADD);

    Drag(Fruit(kStrawberry), "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kStrawberry}));
    EXPECT_EQ(CostList(), Codes({kStrawberry}));
    EXPECT_EQ(Played(Sound::ADD), added + 1);
    EXPECT_TRUE(State()["isDoing"]) << "the fruit is still falling";
    const nlohmann::json mask = Get("Fruit_Mask");
    // The falling fruit hangs under the mask, named by its code, which is why the paths below go
    // through Fruit_Mask/3. The cup's list is filled separately and keeps the code when this
    // object goes.
    ASSERT_EQ(mask["children"].size(), 1u) << "the fruit falls inside the cup's mask";
    EXPECT_TRUE(Shown(Fruit(kStrawberry))) << "a copy stands on the shelf";
    // The count stays at six because a copy takes the place of the fruit that left, so the shelf
    // never runs out in this test.
    EXPECT_EQ(Get("Game/P_Making/Place_0/Frige/Fruits")["children"].size(), 6u);

    // The pieces fall as bodies of their own, down past the rim.
    const float startY =
        Get("Game/P_Making/Cup/Fruit_Mask/3/Piece_0")["position"]["y"].get<float>();
    Run("step 0.75");
    EXPECT_FALSE(State()["isDoing"]);
    // World y grows upwards, so a fallen piece has a smaller y. The half unit of margin keeps a
    // tiny movement from passing as a fall.
    EXPECT_LT(Get("Game/P_Making/Cup/Fruit_Mask/3/Piece_0")["position"]["y"].get<float>(),
              startY - 0.5f);
    Run("step 1.5");
    // By now 2.25 s have been stepped since the drop: 0.75 s to see the busy flag clear, then 1.5
    // s for the pieces to be removed.
    EXPECT_TRUE(Get("Fruit_Mask")["children"].empty()) << "gone two seconds after landing";
    EXPECT_EQ(Cup(), Codes({kStrawberry}));
}

TEST_F(IceAndFruitsTest, AFruitsShadowStaysOnTheShelf) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    // The shadows drawn among the fruits named `name` under `path`, carried or not.
    struct Shadows {
        int carried = 0, resting = 0;
    };
    // Counts direct children of the holder that have the wanted name and an enabled sprite
    // renderer, so a shadow that is switched off counts as none. A missing holder gives zero for
    // both, which suits the cup's mask but would hide a wrong shelf path; the shelf is therefore
    // first checked to have exactly one.
    auto shadows = [](const std::string& path, const std::string& name) {
        Shadows out;
        const GameObject* holder = World::Current()->Find(path);
        if (!holder) return out;
        for (const auto& child : holder->children()) {
            const auto* look = child->GetComponent<SpriteRenderer>();
            if (child->name != name || !look || !look->enabled()) continue;
            const auto* drag = child->GetComponent<FruitController>();
            // The conditional picks which counter to raise. A child without a FruitController
            // counts as resting.
            ++(drag && drag->isDragging ? out.carried : out.resting);
        }
        return out;
    };
    const std::string shelf = "Game/P_Making/Place_0/Frige/Fruits";
    const std::string name = std::to_string(kStrawberry);
    ASSERT_EQ(shadows(shelf, name).resting, 1) << "the fruit on the shelf has its shadow";

    // Carried over the cup: the shelf's copy has the shadow, the fruit in hand none.
    Run("down " + Fruit(kStrawberry));
    // The gesture is split into down, move and up, with time between them, so that the state in
    // mid-carry can be inspected; Drag would go straight through to the drop.
    Run("step 0.1");
    Run("move Drop_Cup");
    Run("step 0.1");
    EXPECT_EQ(shadows(shelf, name).carried, 0) << "the shadow went along with the fruit";
    EXPECT_EQ(shadows(shelf, name).resting, 1);

    // Let go: none over the cup while the pieces fall and lie there.
    Run("up");
    // Eight samples, from 0 to 1.75 s, each taken before its quarter-second step. The first one
    // therefore looks at the very moment of release, and the loop ends 2 s after it.
    for (float t = 0; t < 2.f; t += 0.25f) {
        const Shadows inCup = shadows("Game/P_Making/Cup/Fruit_Mask", name);
        EXPECT_EQ(inCup.carried + inCup.resting, 0) << "a shadow over the cup at " << t << " s";
        Run("step 0.25");
    }
    EXPECT_EQ(shadows(shelf, name).resting, 1) << "the shelf keeps its own";
    EXPECT_EQ(Cup(), Codes({kStrawberry}));
}

// The same scoop serves both containers, and the second pour needs the first to be over: the cup's
// pour is stepped 1.0 + 1.5 = 2.5 s, after which the scoop is home with a fresh load and can be
// dragged again.
TEST_F(IceAndFruitsTest, TheScoopPoursIceIntoTheCupAndTheBlender) {
    StartWith(kFreeChoice);
    const nlohmann::json home = Get("Scoop")["position"];
    const int falls = Played(Sound::ICE_FALL);

    Drag("Scoop", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({1}));
    EXPECT_EQ(CostList(), Codes({1}));
    EXPECT_EQ(Played(Sound::ICE_FALL), falls + 1);
    Run("step 1.0");
    EXPECT_TRUE(State()["isDoing"]) << "still pouring";
    Run("step 1.5");
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_TRUE(StandsAt("Scoop", home));
    EXPECT_EQ(Get("Scoop")["children"], nlohmann::json({"Ices"})) << "a fresh load";

    Drag("Scoop", "Drop_Mixer");
    EXPECT_EQ(Mixer()["list"], Codes({1}));
    // The blender's status reads 0 when idle, 1 while blending, 2 with a finished blend, and 3
    // while ice falls in or the jug is poured out.
    EXPECT_EQ(Mixer()["status"], 3) << "the ice is falling in";
    // The cost list runs across both containers: one unit from the cup and one from the blender
    // make {1, 1}, while each container's own list holds a single 1.
    EXPECT_EQ(CostList(), Codes({1, 1}));
    EXPECT_EQ(Played(Sound::ICE_FALL), falls + 2);
    Run("step 1.7");
    EXPECT_EQ(Mixer()["status"], 0);
    // Unlike the fruit in the cup, whose pieces vanish, what falls into the blender stays as an
    // object, because the blend later removes the contents piece by piece.
    EXPECT_EQ(Get(kContents)["children"].size(), 1u) << "the load stays in the blender";
    Run("step 0.4");
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_EQ(Cup(), Codes({1})) << "nothing went into the cup";
}

TEST_F(IceAndFruitsTest, EveryCubeOfTheScoopsLoadFallsThroughTheGlasssOpening) {
    StartWith(kFreeChoice);
    const nlohmann::json cup = Get("Game/P_Making/Cup")["position"];
    // The limits are fixed before the pour: the rim's height and centre come from the cup's
    // position plus the drawing's own constants, so a redrawn glass moves the test's limits with
    // it.
    const float cupX = cup["x"].get<float>(), rimY = cup["y"].get<float>() + CupArt::kRimY;
    Drag("Scoop", "Drop_Cup");

    // Frame by frame until the load is gone: no part of a cube at the rim's height or below it
    // is outside the opening.
    int seen = 0;
    // Ninety frames of 0.0167 s cover about 1.5 s. With the extra second stepped after the loop
    // that makes 2.5 s, enough for the scoop's 2.4 s pour to end.
    for (int frame = 0; frame < 90; ++frame) {
        // The load is looked up anew in each frame, since stepping the world can remove it and a
        // pointer kept from an earlier frame could dangle.
        const GameObject* load = World::Current()->Find("Game/P_Making/Cup/Fruit_Mask/Ices");
        if (load) {
            for (const auto& cube : load->children()) {
                Rect b;
                const auto* look = cube->GetComponent<SpriteRenderer>();
                // The y of the bounds is the cube's lower edge, so a cube is skipped only while it
                // is wholly above the rim. One that straddles the rim is already checked.
                if (!look || !look->WorldBounds(b) || b.y > rimY) continue;
                ++seen;
                EXPECT_GE(b.x, cupX - CupArt::kRimHalfWidth) << cube->name << " at frame " << frame;
                EXPECT_LE(b.x + b.w, cupX + CupArt::kRimHalfWidth)
                    << cube->name << " at frame " << frame;
            }
        }
        Run("step 0.0167");
    }
    // Without this count the test would pass with no cube ever checked, for instance if the load's
    // path changed.
    EXPECT_GT(seen, 0) << "the cubes went down into the cup";
    Run("step 1");
    EXPECT_FALSE(State()["isDoing"]) << "the pour keeps its time";
    EXPECT_EQ(Cup(), Codes({1}));
}

// Follows one batch through all blender states. Raw codes {kiwi, kiwi, 1} become {10, 10, 2},
// first in the cost list at the press and then in the cup at the pour, in the order they went in.
TEST_F(IceAndFruitsTest, ABlendedSmoothieIsPouredIntoTheCupInItsGroundForms) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    FruitInto(kKiwi, "Drop_Mixer");
    FruitInto(kKiwi, "Drop_Mixer");
    ScoopInto("Drop_Mixer");
    ASSERT_EQ(Mixer()["list"], Codes({kKiwi, kKiwi, 1}));
    ASSERT_EQ(CostList(), Codes({kKiwi, kKiwi, 1}));

    const int beeps = Played(Sound::BEEP), mixes = Played(Sound::MIXER);
    Run("tap MixerBtn");
    EXPECT_EQ(Mixer()["status"], 1);
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1);
    EXPECT_EQ(Played(Sound::MIXER), mixes + 1);
    // The entries are changed in place, not added to: three raw units stay three units once
    // ground.
    EXPECT_EQ(CostList(), Codes({10, 10, 2})) << "counted ground from the press on";
    EXPECT_EQ(Get("Shake")["color"], nlohmann::json({138, 201, 88, 255})) << "the kiwi's colour";
    Run("tap MixerBtn");
    EXPECT_EQ(Played(Sound::BEEP), beeps + 1) << "a second press is ignored";
    Run("step 2.0");
    // Two seconds into the blend one of the three pieces is gone. At 4.6 s all are, and the status
    // turns to 2.
    EXPECT_EQ(Get(kContents)["children"].size(), 2u) << "the pieces go one by one";
    Run("step 2.6");
    EXPECT_EQ(Mixer()["status"], 2);
    EXPECT_TRUE(Get(kContents)["children"].empty());
    EXPECT_FALSE(Shown("Drop_Mixer")) << "nothing goes into a finished blend";

    const int drinks = Played(Sound::DRINK);
    Drag(kJug, "Drop_Cup");
    EXPECT_EQ(Mixer()["status"], 3);
    // The cup has its codes as soon as the jug is dropped, although the stream is only seen later,
    // so the list alone does not show that the pour is over.
    EXPECT_EQ(Cup(), Codes({10, 10, 2}));
    Run("step 3.5");
    EXPECT_EQ(Played(Sound::DRINK), drinks + 3);
    EXPECT_TRUE(Get("Ani_Pour")["ok"]) << "the stream runs into the cup";
    EXPECT_EQ(Get("Game/P_Making/Place_0/Ani_Pour/Stream")["color"],
              nlohmann::json({138, 201, 88, 255}));
    // 3.5 + 2.2 = 5.7 s after the drop the jug is done: status 0, an empty list, and a drop target
    // that shows again. The cost list keeps its entries, since the drink is now in the cup.
    Run("step 2.2");
    EXPECT_EQ(Mixer()["status"], 0);
    EXPECT_TRUE(Mixer()["list"].empty());
    EXPECT_TRUE(Shown("Drop_Mixer"));
    EXPECT_FALSE(Get("Ani_Pour")["ok"]);
    EXPECT_EQ(CostList(), Codes({10, 10, 2}));
}

}  // namespace

namespace {

TEST_F(IceAndFruitsTest, AFullCupRefusesFruitAndIceWithTheAlert) {
    StartWith(kFreeChoice);
    // Filling to exactly five must not raise the alert; it belongs to the sixth unit, tried below
    // with both a fruit and the scoop because each has its own way of being refused.
    for (int unit = 0; unit < 5; ++unit) ScoopInto("Drop_Cup");
    ASSERT_EQ(Cup(), Codes({1, 1, 1, 1, 1})) << "a cup of five";
    EXPECT_FALSE(CupFullShown());

    Run("tap Frige");
    const int added = Played(Sound::ADD);
    Drag(Fruit(kBanana), "Drop_Cup");
    EXPECT_TRUE(CupFullShown());
    EXPECT_EQ(Played(Sound::ADD), added) << "nothing went in";
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_TRUE(Get("Fruit_Mask")["children"].empty()) << "the refused fruit is gone";
    EXPECT_TRUE(Shown(Fruit(kBanana))) << "its copy is on the shelf";
    // The first alert has to be gone, or the check after the scoop's drop would be met by the one
    // the banana raised.
    Run("step 4.1");  // the alert goes by itself

    const int falls = Played(Sound::ICE_FALL);
    const nlohmann::json home = Get("Scoop")["position"];
    Drag("Scoop", "Drop_Cup");
    EXPECT_TRUE(CupFullShown());
    EXPECT_EQ(Played(Sound::ICE_FALL), falls);
    EXPECT_FALSE(State()["isDoing"]);
    EXPECT_TRUE(StandsAt("Scoop", home)) << "the scoop went home";
    EXPECT_EQ(Cup().size(), 5u);
    // A refused unit must not be charged, so the cost list stays at five like the cup.
    EXPECT_EQ(CostList().size(), 5u);
}

// The blender has its own limit of four, one less than the cup. Three fruits and one ice fill it,
// then ice and fruit are each tried as the fifth.
TEST_F(IceAndFruitsTest, AFifthIngredientForTheBlenderIsRefused) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    for (int code : {kStrawberry, kBlueberry, kBanana}) FruitInto(code, "Drop_Mixer");
    ScoopInto("Drop_Mixer");
    ASSERT_EQ(Mixer()["list"], Codes({kStrawberry, kBlueberry, kBanana, 1}));

    const nlohmann::json home = Get("Scoop")["position"];
    Drag("Scoop", "Drop_Mixer");
    EXPECT_TRUE(CupFullShown()) << "the jug holds four";
    EXPECT_TRUE(StandsAt("Scoop", home));
    Run("step 4.1");  // the alert goes by itself
    Drag(Fruit(kKiwi), "Drop_Mixer");
    EXPECT_TRUE(CupFullShown());
    EXPECT_EQ(Mixer()["list"].size(), 4u);
    EXPECT_EQ(Get(kContents)["children"].size(), 4u) << "the refused fruit did not go in";
    EXPECT_EQ(CostList(), Codes({kStrawberry, kBlueberry, kBanana, 1}));
}

TEST_F(IceAndFruitsTest, BusyStationsRefuseTheNextPickUpSilently) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    // A pick-up plays CLICK1, so this count tells a press that was refused from one that was
    // accepted and then dropped without effect.
    const int clicks = Played(Sound::CLICK1);

    // A second fruit right after the first is refused until the first has settled.
    Drag(Fruit(kStrawberry), "Drop_Cup");
    Drag(Fruit(kBlueberry), "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kStrawberry}));
    EXPECT_EQ(Played(Sound::CLICK1), clicks + 1) << "the refused press is silent";
    Run("step 0.7");

    // The scoop cannot be picked up again in the middle of its own pour.
    Drag("Scoop", "Drop_Cup");
    Run("step 0.5");
    Drag("Scoop", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kStrawberry, 1}));
    // With the 0.5 s before it, 3 s have passed since the scoop's accepted drop, longer than its
    // 2.4 s pour.
    Run("step 2.5");
    Drag("Scoop", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({kStrawberry, 1, 1})) << "free again once the fresh load is in";
}

// Both stations run at once, so a blend that cleared the shared flag on finishing would free the
// scoop too early. The scoop starts at about 3.0 s and is busy until about 5.4 s; the check comes
// at about 4.4 s, with the blend already finished.
TEST_F(IceAndFruitsTest, TheBlendLeavesTheBusyFlagOfOtherStationsAlone) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    FruitInto(kBanana, "Drop_Mixer");
    Run("tap MixerBtn");
    // The scoop pours into the cup across the blend's end: it stays busy for its own 2.4 s.
    Run("step 3.0");
    Drag("Scoop", "Drop_Cup");
    Run("step 1.4");
    EXPECT_EQ(Mixer()["status"], 2) << "the blend is over";
    EXPECT_TRUE(State()["isDoing"]) << "the scoop is still on its way home";
    Drag("Scoop", "Drop_Cup");
    EXPECT_EQ(Cup(), Codes({1})) << "no second unit of ice while the first pour runs";
}

TEST_F(IceAndFruitsTest, StationsIgnorePressesWhileAPopupIsOpen) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    FruitInto(kPeach, "Drop_Mixer");
    Run("tap MixerBtn");
    Run("step 4.6");
    ASSERT_EQ(Mixer()["status"], 2);

    Run("tap Btn_Setting");
    ASSERT_TRUE(Shown("Pn_Setting"));
    // Counted after the settings popup has opened, so its own sounds are not mistaken for a
    // station's answer.
    const int clicks = Played(Sound::CLICK1), opens = Played(Sound::OPEN);
    Drag(kJug, "Drop_Cup");
    Drag("Scoop", "Drop_Cup");
    // The fridge is already open, so a tap that got through would show as a changed door or an
    // extra sound.
    Run("tap Frige");
    EXPECT_EQ(Mixer()["status"], 2) << "the jug stayed";
    EXPECT_TRUE(Cup().empty());
    EXPECT_EQ(Played(Sound::CLICK1), clicks);
    EXPECT_EQ(Played(Sound::OPEN), opens);
    EXPECT_TRUE(Shown(Fruit(kBanana))) << "the door stayed open";

    Run("tap Btn_SettingClose");
    Run("step 0.5");
    Drag(kJug, "Drop_Cup");
    EXPECT_EQ(Mixer()["status"], 3) << "poured once the popup is closed";
    // The blend survived the popup: the peach put in raw arrives in its ground form, 12.
    EXPECT_EQ(Cup(), Codes({12}));
}

}  // namespace

namespace {

// The dispenser's layedObj and the cup's isOn change together: the name is set and isOn is false
// while the cup stands there, and the name is null and isOn true once it is home.
TEST_F(IceAndFruitsTest, TheCupGoesOntoTheDispenserAndOffAgain) {
    StartWith(kFreeChoice);
    for (int place = 1; place <= 3; ++place) Move("Btn_Next");
    ASSERT_EQ(State()["curIdx"], 3);
    const nlohmann::json home = Get("Cup")["position"];

    Drag("Cup", "Drop_Dispenser");
    EXPECT_EQ(State()["dispenser"]["layedObj"], "Cup");
    EXPECT_EQ(State()["cup"]["isOn"], false);
    EXPECT_NEAR(Get("Cup")["position"]["x"].get<float>(),
                Get("Game/P_Making/Place_3/Drop_Dispenser/Anchor")["position"]["x"].get<float>(),
                1e-3)
        << "under the spout";
    EXPECT_FALSE(Shown("Drop_Dispenser")) << "the target shows only while the cup is carried";

    // Off and back over the spot it stands on: the dispenser still names it, so it goes home.
    Drag("Cup", "Drop_Dispenser");
    EXPECT_TRUE(State()["dispenser"]["layedObj"].is_null());
    EXPECT_EQ(State()["cup"]["isOn"], true);
    EXPECT_TRUE(StandsAt("Cup", home));
    Drag("Cup", "Drop_Dispenser");
    EXPECT_EQ(State()["dispenser"]["layedObj"], "Cup");

    // Dropped over nothing, and leaving the place, both send it home.
    Drag("Cup", "0 3");
    EXPECT_TRUE(StandsAt("Cup", home));
    Drag("Cup", "Drop_Dispenser");
    Move("Btn_Next");
    EXPECT_TRUE(State()["dispenser"]["layedObj"].is_null());
    EXPECT_TRUE(StandsAt("Cup", home));
    // Coordinates are needed because the target's name belongs to place 3, while the view has
    // moved on to place 4. The cup must ignore the drag even though it ends on the old spot.
    Drag("Cup", "-6.6 -2.3");  // where the dispenser stands on place 3
    EXPECT_TRUE(State()["dispenser"]["layedObj"].is_null());
    EXPECT_TRUE(StandsAt("Cup", home)) << "not picked up on place 4";
}

TEST_F(IceAndFruitsTest, StrayFruitGoesAndUsedFruitTakesNoPresses) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    Drag(Fruit(kMango), "0 3");
    EXPECT_EQ(Get("Game/P_Making/Place_0/Frige/Fruits")["children"].size(), 6u)
        << "let go over nothing, the fruit is gone and its copy stands";
    EXPECT_TRUE(Cup().empty());

    FruitInto(kMango, "Drop_Mixer");
    const nlohmann::json inJug = Get(std::string(kContents) + "/7");
    // Guards the check below: if the fruit were not found under this name, the drag would press
    // nothing and the silence would prove nothing.
    ASSERT_TRUE(inJug["ok"]);
    const int clicks = Played(Sound::CLICK1);
    Drag(std::string(kContents) + "/7", "Drop_Cup");
    EXPECT_EQ(Played(Sound::CLICK1), clicks) << "the fruit in the jug is not picked up again";
    EXPECT_TRUE(Cup().empty());
    EXPECT_EQ(Mixer()["list"], Codes({kMango}));
}

TEST_F(IceAndFruitsTest, SteppingAwayWithSomethingInHandDropsItFirst) {
    StartWith(kFreeChoice);
    const nlohmann::json home = Get("Scoop")["position"];
    Run("down Scoop");
    Run("move Drop_Cup");
    // There is no release here on purpose; the cup's target lies under the scoop when the button
    // is pressed, so ending the carry counts as a drop into the cup.
    Run("step 0.2");
    // A press elsewhere ends the carry before the move: the scoop pours, the place stays.
    Move("Btn_Next");
    EXPECT_EQ(Cup(), Codes({1}));
    EXPECT_EQ(State()["curIdx"], 0) << "not while the scoop pours";
    Run("step 2.5");
    EXPECT_TRUE(StandsAt("Scoop", home));
    Move("Btn_Next");
    EXPECT_EQ(State()["curIdx"], 1);
}

// Going to the next place and back must not clear the blender; that belongs to the serve, which
// empties the list and its contents for the next order.
TEST_F(IceAndFruitsTest, WhatThePlayerPutInTheBlenderSurvivesTheFirstStepBack) {
    StartWith(kFreeChoice);
    Run("tap Frige");
    FruitInto(kStrawberry, "Drop_Mixer");
    ScoopInto("Drop_Mixer");
    Move("Btn_Next");
    Move("Btn_Prev");
    EXPECT_EQ(State()["curIdx"], 0);
    EXPECT_EQ(Mixer()["list"], Codes({kStrawberry, 1})) << "the first order of the day";
    EXPECT_EQ(Get(kContents)["children"].size(), 2u);
    EXPECT_EQ(CostList(), Codes({kStrawberry, 1}));
}

TEST_F(IceAndFruitsTest, AFreeChoiceSmoothieIsServedAndGradedS) {
    StartWith(kFreeChoice);
    EXPECT_EQ(State()["order"]["no"], kFreeChoice);
    Run("tap Frige");
    FruitInto(kStrawberry, "Drop_Mixer");
    FruitInto(kBanana, "Drop_Mixer");
    ScoopInto("Drop_Mixer");
    Run("tap MixerBtn");
    EXPECT_EQ(Get("Shake")["color"], nlohmann::json({214, 141, 104, 255}))
        << "strawberry and banana; ice adds no colour";
    Run("step 4.6");
    Drag(kJug, "Drop_Cup");
    Run("step 5.6");
    ASSERT_EQ(Cup(), Codes({4, 14, 2}));

    for (int place = 1; place <= 4; ++place) Move("Btn_Next");
    Run("tap Btn_Serve");
    // One snapshot taken right after the tap, so grade, order count, revenue and save are compared
    // as of the same moment, before time is stepped for the stamp.
    const nlohmann::json served = State();
    EXPECT_EQ(served["grade"], "S");
    EXPECT_EQ(served["orderCnt"], 1);
    EXPECT_GT(served["totalRevenue"].get<float>(), 0.f);
    EXPECT_EQ(served["save"]["cntDic"][std::to_string(kFreeChoice)], 1) << "an S serve counts";
    ASSERT_TRUE(StepUntilShown("Stamp", 5)) << "the customer's stamp";
    EXPECT_EQ(Get("Stamp")["texts"][0], "S") << "the letter, before the line of why";
    EXPECT_TRUE(Mixer()["list"].empty()) << "the serve prepared place 0 for the next order";
    EXPECT_TRUE(Get(kContents)["children"].empty());
}

TEST_F(IceAndFruitsTest, AKiwiSmoothieFromTheseStationsLacksOnlyItsSyrupAndPowder) {
    // Kiwi smoothie: ground ice, two ground kiwis, yogurt powder and sugar syrup; the last two
    // come from stations of their own, so a cup made here grades two units short.
    StartWith(4003);
    Run("tap Frige");
    FruitInto(kKiwi, "Drop_Mixer");
    FruitInto(kKiwi, "Drop_Mixer");
    ScoopInto("Drop_Mixer");
    Run("tap MixerBtn");
    Run("step 4.6");
    Drag(kJug, "Drop_Cup");
    Run("step 5.6");
    for (int place = 1; place <= 4; ++place) Move("Btn_Next");
    Run("tap Btn_Serve");
    // The same steps as in the free-choice order end in a lower grade here, because this order has
    // a fixed recipe to be compared with.
    EXPECT_EQ(State()["grade"], "A");
}

}  // namespace

namespace {

// A careless player at "Ice & Fruits": presses and drags between every object of the place and
// anywhere at all, in any order and at any pace. Nothing may overfill, and once the hands are
// still every station must come back to rest: no busy flag is left standing.
class CarelessAtIceAndFruits : public IceAndFruitsTest,
                               public testing::WithParamInterface<unsigned> {};

TEST_P(CarelessAtIceAndFruits, NeverOverfillsAndAlwaysComesToRest) {
    StartWith(kFreeChoice);
    // The generator is seeded from the test parameter alone, so a failing seed replays the same
    // gestures, and the act number printed with a failure tells how far it got.
    std::mt19937 rng(GetParam());
    const std::vector<std::string> things = {
        "Scoop",
        "Frige",
        "MixerBtn",
        kJug,
        "Drop_Cup",
        "Drop_Mixer",
        Fruit(kStrawberry),
        Fruit(kBlueberry),
        Fruit(kMango),
        Fruit(kKiwi),
        Fruit(kPeach),
        Fruit(kBanana),
        "IceBin",
        "Cup",
        "0 3",
        "-8 4",
        "8 -4",
    };
    auto any = [&] { return things[rng() % things.size()]; };
    for (int act = 0; act < 120; ++act) {
        // The two draws are separate and may give the same thing, which makes a plain press on the
        // spot. The sequence depends on their order, from first.
        const std::string from = any(), to = any();
        session.Execute("down " + from);  // a name that is hidden now is simply refused
        // Pauses within a gesture last 0, 0.05, 0.1 or 0.15 s. About one act in three is followed
        // by a longer one of up to 2.9 s, so some gestures meet busy stations and others free
        // ones.
        session.Execute("step " + std::to_string((rng() % 4) * 0.05));
        session.Execute("move " + to);
        session.Execute("step " + std::to_string((rng() % 4) * 0.05));
        session.Execute("up");
        if (rng() % 3 == 0) session.Execute("step " + std::to_string((rng() % 30) * 0.1));
        const nlohmann::json s = State();
        // Checked after each act rather than at the end, because a later pour or blend could hide
        // a container that was overfull for a moment.
        ASSERT_LE(s["cup"]["list"].size(), s["cup"]["capacity"].get<std::size_t>()) << act;
        ASSERT_LE(s["mixer"]["list"].size(), 4u) << act;
        // Raw and ground ingredients here have codes from 1 to 14, so another value means a bad
        // entry reached the cost list.
        for (const auto& code : s["ingrList"]) ASSERT_TRUE(code >= 1 && code <= 14) << act;
    }
    // Long enough for a blend of 4.6 s followed by a pour of under 6 s, so whatever the last act
    // started has time to finish.
    Run("step 12");
    const nlohmann::json rest = State();
    EXPECT_FALSE(rest["isDoing"]);
    const int status = rest["mixer"]["status"].get<int>();
    EXPECT_TRUE(status == 0 || status == 2) << "idle or holding a finished blend: " << status;
    // A pour in progress blocks leaving the place, so a successful move also shows that nothing is
    // still holding it.
    Move("Btn_Next");
    EXPECT_EQ(State()["curIdx"], 1) << "the place can be left";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarelessAtIceAndFruits, testing::Values(1u, 2u, 3u));

}  // namespace
