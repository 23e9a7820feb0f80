// The station behaviours on their own: what a drop target's name means, how contacts are kept,
// the cup's press and release against the dispenser, the jug's refusals, the blend's colour and
// cost list, and a fruit that goes before it settles.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Fruit.h"
#include "engine/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "stations/CupController.h"
#include "stations/FridgeController.h"
#include "stations/FruitController.h"
#include "stations/MixerContainerController.h"
#include "stations/MixerController.h"
#include "tests/stations/StationFixture.h"

namespace {

// The name must match as a whole and in its case: a missing second part, an empty one, a further
// part ("Drop_Cup_2") or lower case all give Other. An empty string is valid input and gives Other
// too.
TEST(DropTargetNames, NamesOutsideTheThreeTargetsAreAnyOther) {
    using T = Draggable::Target;
    const std::pair<const char*, T> cases[] = {
        {"Drop_Cup", T::Cup},      {"Drop_Mixer", T::Mixer}, {"Drop_Dispenser", T::Dispenser},
        {"Drop_Stream", T::Other}, {"Drop", T::Other},       {"Drop_", T::Other},
        {"Cup", T::Other},         {"", T::Other},           {"_", T::Other},
        {"Drop_Cup_2", T::Other},  {"drop_cup", T::Other},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(Draggable::TargetOf(name), kind) << name;
}

class DraggableTest : public StationTest {};

// Contacts are handed to the component by hand, so no physics step is needed. There is one slot,
// not a set: an enter overwrites it, and the exit of a "Drop" area empties it even when another
// area is stored.
TEST_F(DraggableTest, LeavingEitherOfTwoOverlappingTargetsClearsTheStoredOne) {
    GameObject* thing = GameObject::Create("Thing");
    auto* drag = thing->AddComponent<Draggable>();
    Collider2D* cup = Target("Drop_Cup", {});
    Collider2D* mixer = Target("Drop_Mixer", {});
    auto* wall = GameObject::Create("Shelf")->AddComponent<Collider2D>();

    drag->OnTriggerEnter(*cup);
    drag->OnTriggerEnter(*wall);
    EXPECT_EQ(drag->curCollider.Get(), cup) << "only a \"Drop\" area is a target";
    drag->OnTriggerEnter(*mixer);
    EXPECT_EQ(drag->curCollider.Get(), mixer);
    // The slot holds the blender here, yet the cup's exit empties it: the exit is judged by the
    // tag, not by comparing it with the stored area.
    drag->OnTriggerExit(*cup);
    EXPECT_EQ(drag->curCollider.Get(), nullptr) << "still over the blender, but cleared";
    // The slot is filled again first, as an ignored exit of the shelf could not be told from a
    // clearing one while it is empty.
    drag->OnTriggerEnter(*cup);
    drag->OnTriggerExit(*wall);
    EXPECT_EQ(drag->curCollider.Get(), cup);
}

// Both presses are the same and just the backdrop changes between them, so it alone explains the
// refusal. The sorting order shows that a refused press leaves the sprite alone, while an accepted
// one adds 10: 3 becomes 13.
TEST_F(DraggableTest, APressUnderThePopupBackdropPicksNothingUp) {
    GameObject* thing = GameObject::Create("Thing");
    auto* drag = thing->AddComponent<Draggable>();
    auto* sprite = thing->AddComponent<SpriteRenderer>(nullptr, 3);
    back->SetActive(true);
    drag->OnPointerDown(Press());
    EXPECT_FALSE(drag->isDragging);
    EXPECT_EQ(sprite->sortingOrder, 3);
    back->SetActive(false);
    drag->OnPointerDown(Press());
    EXPECT_TRUE(drag->isDragging);
    EXPECT_EQ(sprite->sortingOrder, 13) << "lifted above the scene";
}

// A cup at home and the dispenser's spot to its left. The base SetUp has to run first, since it
// makes the world and the shared containers these objects and their handlers work with.
class CupTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        cup = GameObject::Create("Cup");
        cup->SetPosition(kHome);
        ctl = cup->AddComponent<CupController>();
        // The anchor is a child offset by 0.2, so its world x is -6 + 0.2 = -5.8, the x at which a
        // cup laid down here comes to rest.
        spot = Target("Drop_Dispenser", {-6, -2, 0}, {0.2f, 0});
    }
    // Picked up, carried over the dispenser's spot (or not), and let go.
    void DragAndDrop(bool overDispenser) {
        // The order is that of a real drag: the contact must begin between press and release,
        // because the release acts on the stored target. The exit follows the release, so the next
        // drag starts with no target left over.
        ctl->OnPointerDown(Press());
        if (overDispenser) ctl->OnTriggerEnter(*spot);
        ctl->OnPointerUp(Press());
        if (overDispenser) ctl->OnTriggerExit(*spot);
    }
    // Goes through the global at each call rather than keeping a pointer, as the dispenser behind
    // it can be replaced.
    const std::optional<std::string>& Laid() const { return GameMngr::g_Dispenser->LayedObj(); }

    static constexpr Vec3 kHome{5, -2, 0};
    GameObject* cup = nullptr;
    CupController* ctl = nullptr;
    Collider2D* spot = nullptr;
};

// Three equal drags alternate: the first lays the cup down, the second takes it home, the third
// lays it down again. The dispenser's laid name, the cup's isOn and its position are checked
// together because they have to change together.
TEST_F(CupTest, OntoAFreeDispenserAndBackHomeFromIt) {
    DragAndDrop(true);
    EXPECT_EQ(Laid(), "Cup");
    EXPECT_FALSE(GameMngr::g_Cup->isOn);
    EXPECT_EQ(cup->position(), (Vec3{-5.8f, kHome.y, 0})) << "the anchor's x at home's height";

    // Off and over the same spot again: the dispenser still names the cup, so it goes home.
    DragAndDrop(true);
    EXPECT_FALSE(Laid().has_value());
    EXPECT_TRUE(GameMngr::g_Cup->isOn);
    EXPECT_EQ(cup->position(), kHome);
    DragAndDrop(true);
    EXPECT_EQ(Laid(), "Cup") << "a second drag puts it on";
}

// The dispenser names one object at a time, and a drop does not push out what is there: "Steam"
// stays laid. The cup ends as if never moved, with isOn still true.
TEST_F(CupTest, ThePitcherUnderTheSpoutSendsTheCupHome) {
    GameMngr::g_Dispenser->SetLayedObj("Steam");
    DragAndDrop(true);
    EXPECT_EQ(Laid(), "Steam");
    EXPECT_EQ(cup->position(), kHome);
    EXPECT_TRUE(GameMngr::g_Cup->isOn);
}

// Each case starts from an idle station, applies one condition and presses once. The two dispenser
// cases differ just in the laid name, which shows that its pouring blocks the cup when the cup is
// what it pours into.
TEST_F(CupTest, PressesThatArePouredIntoOrHiddenByAPopupAreRefused) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        bool picked;
    };
    const Case cases[] = {
        {"idle", [] {}, true},
        {"the dispenser pours into the cup",
         [] {
             GameMngr::g_Dispenser->SetLayedObj("Cup");
             GameMngr::g_Dispenser->SetPouring(true);
         },
         false},
        {"the dispenser pours into the pitcher",
         [] {
             GameMngr::g_Dispenser->SetLayedObj("Steam");
             GameMngr::g_Dispenser->SetPouring(true);
         },
         true},
        {"a shot pours", [] { GameMngr::g_CoffeMachine->SetPouring(true); }, false},
        {"steamed milk pours", [] { GameMngr::g_CoffeMachine->SetSteamPouring(true); }, false},
        {"a popup is open", [this] { back->SetActive(true); }, false},
        {"another place is shown", [this] { ctl->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // New containers drop the pouring flags and the laid name of the case before, and the next
        // two lines undo the backdrop and the disabled controller. Without this the conditions
        // would pile up and later refusals could have an earlier cause.
        GameMngr::g_Dispenser = std::make_unique<Dispenser>();
        GameMngr::g_CoffeMachine = std::make_unique<CoffeeMachine>();
        back->SetActive(false);
        ctl->SetEnabled(true);
        // An accepted press leaves this true, as no release follows. Uncleared, it would carry
        // over from "idle" and fail the next case, which expects false.
        ctl->isDragging = false;
        c.setup();
        ctl->OnPointerDown(Press());
        EXPECT_EQ(ctl->isDragging, c.picked) << c.what;
    }
}

// The blender's children are all in place before the two controllers are added, so neither starts
// on a half-built blender.
class JugTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        GameObject* blender = GameObject::Create("Mixer");
        GameObject* container = GameObject::Create("Container", blender);
        container->SetPosition({2, 0, 0});
        GameObject::Create("Shake", container);
        GameObject::Create("Igr", blender);
        blender->AddComponent<MixerController>();
        jug = container->AddComponent<MixerContainerController>();
        cupTarget = Target("Drop_Cup", {6, -1, 0}, {0, 1});
    }
    MixerContainerController* jug = nullptr;
    Collider2D* cupTarget = nullptr;
};

TEST_F(JugTest, OnlyAFinishedBlendIsPickedUpAndNotUnderAPopup) {
    // The status is set directly, without running a blend, so each refusal depends on that value
    // alone.
    for (MixerStatus status : {MixerStatus::NORMAL, MixerStatus::BLENDING, MixerStatus::POURING}) {
        GameMngr::g_Mixer->SetStatus(status);
        jug->OnPointerDown(Press());
        EXPECT_FALSE(jug->isDragging) << static_cast<int>(status);
    }
    GameMngr::g_Mixer->SetStatus(MixerStatus::BLENDED);
    // The blend is already finished at this point, so the status no longer refuses the press and
    // the backdrop must.
    back->SetActive(true);
    jug->OnPointerDown(Press());
    EXPECT_FALSE(jug->isDragging) << "the backdrop holds the jug as it holds every station";
    back->SetActive(false);
    jug->OnPointerDown(Press());
    EXPECT_TRUE(jug->isDragging);
}

// The cup holds 7 and has 5, leaving room for 2, while the blend has 3: 5 + 3 = 8 is one too many.
// The pour is refused as a whole instead of filling the last two places, so the cup's list stays
// at 5 and the blend keeps its BLENDED status.
TEST_F(JugTest, ACupWithoutRoomForTheWholeBlendSendsTheJugHome) {
    GameMngr::g_Cup = std::make_unique<Cup>(7);
    for (int i = 0; i < 5; ++i) GameMngr::g_Cup->Add(Ingredients::ICE);
    for (int i = 0; i < 3; ++i) GameMngr::g_Mixer->Add(std::make_shared<Ingredient>(IType::ICE));
    GameMngr::g_Mixer->SetStatus(MixerStatus::BLENDED);
    jug->OnPointerDown(Press());
    // Carried away first, so that the later check against initPos proves a return and not a jug
    // that never moved.
    jug->go().SetPosition({6, -1, 0});
    jug->OnTriggerEnter(*cupTarget);
    jug->OnPointerUp(Press());
    EXPECT_EQ(GameMngr::g_Mixer->status, MixerStatus::BLENDED) << "the blend waits";
    EXPECT_EQ(jug->go().position(), jug->initPos);
    EXPECT_EQ(GameMngr::g_Cup->list.size(), 5u);
}

struct BlendCase {
    const char* what;
    // A position serves both as the IFruit value and as the index into the fridge's colour table;
    // ice has no entry there.
    std::vector<int> records;  // fruit positions, -1 for ice
    Color32 color;
    std::vector<Ingredients> before, after;  // the cost list
};

class Blend : public testing::TestWithParam<BlendCase> {};

TEST_P(Blend, MixesTheFruitColoursAndCountsTheGroundCodes) {
    const BlendCase& c = GetParam();
    Mixer mixer;
    for (int r : c.records) {
        // Ice has to be sorted out before the other branch, which would index the colour table
        // with -1.
        if (r < 0)
            mixer.Add(std::make_shared<Ingredient>(IType::ICE));
        else
            mixer.Add(std::make_shared<Fruit>(static_cast<IFruit>(r), r,
                                              FridgeController::kFruitColors[r]));
    }
    // Grind changes the list in place and returns the colour, so it gets a copy; the case itself
    // is const.
    std::vector<Ingredients> list = c.before;
    EXPECT_EQ(MixerController::Grind(mixer, list), c.color) << c.what;
    EXPECT_EQ(list, c.after) << c.what;
}

using I = Ingredients;
// Each record trades one whole code for its ground one: the first match leaves the list and the
// ground code goes to the end. With records {0, -1}, {ICE, STRAWBERRY} becomes {STRAWBERRY_GROUND,
// ICE_GROUND}, in the order of the records. With one strawberry ground, {STRAWBERRY, SUGAR,
// STRAWBERRY} loses its first entry, and the second stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blend,
    testing::Values(BlendCase{"ice alone", {-1}, {221, 255, 255, 255}, {I::ICE}, {I::ICE_GROUND}},
                    BlendCase{"strawberry and banana",
                              {0, 5},
                              {214, 141, 104, 255},
                              {I::FRUIT_STRAWBERRY, I::FRUIT_BANANA},
                              {I::FRUIT_STRAWBERRY_GROUND, I::FRUIT_BANANA_GROUND}},
                    BlendCase{"three fruits, each channel cut down",
                              {0, 1, 2},
                              {148, 98, 85, 255},
                              {I::FRUIT_STRAWBERRY, I::FRUIT_BLUEBERRY, I::FRUIT_MANGO},
                              {I::FRUIT_STRAWBERRY_GROUND, I::FRUIT_BLUEBERRY_GROUND,
                               I::FRUIT_MANGO_GROUND}},
                    BlendCase{"ice adds no colour to fruit",
                              {0, -1},
                              {173, 33, 50, 255},
                              {I::ICE, I::FRUIT_STRAWBERRY},
                              {I::FRUIT_STRAWBERRY_GROUND, I::ICE_GROUND}},
                    BlendCase{"a whole strawberry in the cup keeps its code",
                              {0},
                              {173, 33, 50, 255},
                              {I::FRUIT_STRAWBERRY, I::SYRUP_SUGAR, I::FRUIT_STRAWBERRY},
                              {I::SYRUP_SUGAR, I::FRUIT_STRAWBERRY, I::FRUIT_STRAWBERRY_GROUND}},
                    BlendCase{"two ices and a kiwi",
                              {-1, -1, 3},
                              {138, 201, 88, 255},
                              {I::ICE, I::ICE, I::FRUIT_KIWI},
                              {I::ICE_GROUND, I::ICE_GROUND, I::FRUIT_KIWI_GROUND}}));

// A kiwi on the shelf of an open fridge, with the blender's holder and drop target ready. The
// template is registered before MakeFruit is called, under the same position, 3, that the fruit
// record carries.
class FruitTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        GameObject* blender = GameObject::Create("Mixer");
        contents = GameObject::Create("Igr", blender);
        GameObject* fridge = GameObject::Create("Frige");
        shelf = GameObject::Create("Fruits", fridge);
        door = fridge->AddComponent<FridgeController>();
        door->o_Fruits = shelf;
        door->isOpen = true;
        target = Target("Drop_Mixer", {2, 0, 0});
        // A kiwi as the scene's template makes one: a pressable area and one still piece.
        world->RegisterTemplate(door->ingredients[3], [](GameObject* parent) {
            GameObject* whole = GameObject::Create("Kiwi", parent);
            whole->AddComponent<Collider2D>()->SetTrigger(true);
            GameObject* piece = GameObject::Create("Piece", whole);
            // The collider starts off and the body kinematic, so finding them enabled and dynamic
            // later proves that the drop into the blender changed them.
            piece->AddComponent<Collider2D>()->SetEnabled(false);
            piece->AddComponent<Rigidbody2D>(Rigidbody2D::BodyType::Kinematic);
            return whole;
        });
        fruit = door->MakeFruit(
            std::make_shared<Fruit>(IFruit::KIWI, 3, FridgeController::kFruitColors[3]));
        drag = fruit->GetComponent<FruitController>();
    }
    // Leaves the fruit dropped but not settled: no frame is stepped, so the blender stays in
    // POURING and the fruit hangs under the contents holder. It returns void because the ASSERT
    // macros need that.
    void IntoTheBlender() {
        drag->OnPointerDown(Press());
        ASSERT_TRUE(drag->isDragging);
        drag->OnTriggerEnter(*target);
        drag->OnPointerUp(Press());
        ASSERT_EQ(GameMngr::g_Mixer->status, MixerStatus::POURING);
        ASSERT_EQ(fruit->parent(), contents);
    }

    GameObject *contents = nullptr, *shelf = nullptr, *fruit = nullptr;
    FridgeController* door = nullptr;
    Collider2D* target = nullptr;
    FruitController* drag = nullptr;
};

TEST_F(FruitTest, AFruitGoneBeforeItSettledFreesTheStations) {
    IntoTheBlender();
    // The blender is emptied at once (its holder destroyed) while the fruit still settles.
    Destroy(contents);
    // No time has passed since the drop, so settling cannot have ended POURING; the destruction
    // itself has to. Otherwise the status would stay there with no fruit left to end it.
    EXPECT_EQ(GameMngr::g_Mixer->status, MixerStatus::NORMAL) << "the blender takes ingredients";
}

TEST_F(FruitTest, AFruitInTheBlenderTakesNoMorePresses) {
    IntoTheBlender();
    EXPECT_FALSE(fruit->GetComponent<Collider2D>()->enabled()) << "the finger no longer finds it";
    GameObject* piece = fruit->child(0);
    EXPECT_TRUE(piece->GetComponent<Collider2D>()->enabled()) << "its pieces collide as they fall";
    EXPECT_EQ(piece->GetComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Dynamic);
    // Put back by hand so that POURING cannot be what refuses the next press; the refusal must
    // come from the fruit having been dropped.
    GameMngr::g_Mixer->SetStatus(MixerStatus::NORMAL);
    drag->OnPointerDown(Press());
    EXPECT_FALSE(drag->isDragging);
    // The first press made a copy, giving 2 children, and the drop moved the fruit to the blender,
    // leaving 1. A second accepted press would have made it 2 again.
    EXPECT_EQ(shelf->childCount(), 1u) << "no second copy on the shelf";
}

// No contact is reported during this drag, so the release finds no target.
TEST_F(FruitTest, LetGoOverNothingItIsGoneEvenWithTheDoorShut) {
    drag->OnPointerDown(Press());
    ASSERT_EQ(shelf->childCount(), 2u) << "a copy took its place";
    fruit->SetPosition({4, 4, 0});
    // The door changes while the fruit is held, between press and release, so the release has to
    // deal with the fruit whatever the door's state.
    door->SetDoor(true);
    drag->OnPointerUp(Press());
    EXPECT_FALSE(fruit->Alive()) << "not left lying where it was let go";
    // Of the two children the copy remains, so the shelf still offers one kiwi and the discarded
    // fruit costs nothing in the blender's list.
    EXPECT_EQ(shelf->childCount(), 1u);
    EXPECT_TRUE(GameMngr::g_Mixer->list.empty());
}

}  // namespace
