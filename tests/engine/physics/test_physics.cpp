// Physics bodies, solid contacts and trigger areas through a real world and its physics system.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/WorldFixture.h"

namespace {

using Heard = std::vector<std::string>;

// Writes what its object hears into a log it shares with the test: objects outlive the test's
// body (the world tears them down later, and OnDestroy still writes).
struct TriggerRecorder : Behaviour {
    std::shared_ptr<Heard> log;
    // Runs after the enter notice is logged, so whatever the hook sets off lands behind that entry
    // in the log.
    std::function<void(Collider2D&)> onEnter;
    void OnTriggerEnter(Collider2D& other) override {
        // The log is dereferenced unchecked here and in the other hooks, so it must be set before
        // the first notice can reach the object.
        log->push_back("enter " + other.go().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider2D& other) override { log->push_back("exit " + other.go().name); }
    void OnDestroy() override { log->push_back("destroyed"); }
};

// None gives an object a collider but no Rigidbody2D; the other values pick the
// Rigidbody2D::BodyType in MakeBox.
enum class Body { None, Static, Kinematic, Dynamic };

const char* BodyName(Body b) {
    switch (b) {
        case Body::None:
            return "no body";
        case Body::Static:
            return "static";
        case Body::Kinematic:
            return "kinematic";
        case Body::Dynamic:
            return "dynamic";
    }
    // Reached only by a value outside the enumerators; it gives the function a result on every
    // path.
    return "?";
}

// Gives each test a world with a physics system in it. Notices come back through TriggerRecorder
// logs, and simulation state is read through `physics`.
class PhysicsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto owned = std::make_unique<Physics2D>();
        // The plain pointer is taken before the move, because `owned` is empty once the world has
        // the system.
        physics = owned.get();
        world.AddSystem(std::move(owned));
    }

    // A box collider, with a body of the given kind (dynamic ones float unless told otherwise),
    // and a recorder writing to `log` when one is given.
    GameObject* MakeBox(const std::string& name, Vec3 pos, Vec2 size, bool trigger, Body body,
                        const std::shared_ptr<Heard>& log = nullptr, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetPosition(pos);
        if (body != Body::None) {
            // None was ruled out above, so the last branch can only mean Static.
            auto* rb = go->AddComponent<Rigidbody2D>(
                body == Body::Dynamic     ? Rigidbody2D::BodyType::Dynamic
                : body == Body::Kinematic ? Rigidbody2D::BodyType::Kinematic
                                          : Rigidbody2D::BodyType::Static);
            // Set for every kind of body, so tests that want a fall must raise the scale to 1
            // themselves, even on a body that turns dynamic later.
            rb->SetGravityScale(0);
        }
        auto* col = go->AddComponent<Collider2D>();
        col->SetBox(size);
        col->SetTrigger(trigger);
        // The log is set as soon as the recorder exists, before any step can deliver a notice.
        // Without a log the object gets no recorder, which leaves a test free to add one with its
        // own hook.
        if (log) go->AddComponent<TriggerRecorder>()->log = log;
        return go;
    }

    // Not an owner: the world holds the system, and this pointer serves for OverlapCount and Live.
    Physics2D* physics = nullptr;
};

// --- trigger areas -------------------------------------------------------------------------

TEST_F(PhysicsTest, DraggedObjectCrossingAStandingAreaEntersAndExitsOnce) {
    struct Case {
        Body area, dragged;
        bool areaTrigger, draggedTrigger;
    };
    // Three area bodies, three dragged bodies and three trigger pairings make 27 cases. Solid
    // against solid is left out, so each pair has at least one trigger.
    std::vector<Case> cases;
    for (Body area : {Body::None, Body::Static, Body::Dynamic})
        for (Body dragged : {Body::None, Body::Kinematic, Body::Dynamic})
            for (auto [at, dt] : {std::pair{true, false}, {false, true}, {true, true}})
                cases.push_back({area, dragged, at, dt});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("area ") + BodyName(c.area) +
                     (c.areaTrigger ? " trigger" : " solid") + ", dragged " + BodyName(c.dragged) +
                     (c.draggedTrigger ? " trigger" : " solid"));
        // Fresh logs for each case; the "destroyed" entries written by the cleanup below go to
        // logs that have already been checked.
        auto areaLog = std::make_shared<Heard>(), pieceLog = std::make_shared<Heard>();
        GameObject* area = MakeBox("Area", {0, 0}, {2, 2}, c.areaTrigger, c.area, areaLog);
        GameObject* piece =
            MakeBox("Piece", {-5, 0.3f}, {0.5f, 0.5f}, c.draggedTrigger, c.dragged, pieceLog);
        // Long enough at rest first that a dynamic area would have fallen asleep.
        StepSeconds(1.5f);
        std::size_t overlapFrames = 0;
        // 101 positions, from x = -5 to x = 5 in tenths, so the piece starts and ends well clear
        // of an area that spans -1 to 1.
        for (int step = 0; step <= 100; ++step) {
            piece->SetPosition({-5 + 0.1f * static_cast<float>(step), 0.3f});
            world.Step(kFrame);
            // There is one pair at most, so the sum of the per-frame counts is the number of
            // frames in which the two overlapped.
            overlapFrames += physics->OverlapCount();
        }
        // An exact match: a pair that flickered during the roughly 25 overlapping frames would add
        // further enter and exit entries.
        EXPECT_EQ(*areaLog, (Heard{"enter Piece", "exit Piece"}));
        EXPECT_EQ(*pieceLog, (Heard{"enter Area", "exit Area"}));
        // Overlap while |x| < 1.25 (plus Box2D's skin of one centimetre per shape): ~25 frames.
        EXPECT_NEAR(static_cast<float>(overlapFrames), 25.f, 1.5f);
        EXPECT_NEAR(area->position().x, 0, 1e-4f) << "the area stood still";
        // Both objects go and a step runs before the next case puts its own boxes at the same
        // places.
        Destroy(area);
        Destroy(piece);
        world.Step(kFrame);
    }
}

// Each case ends a standing overlap in a different way from the area's side. The piece must hear
// one exit at once, without waiting for a step; what the area hears depends on whether it is still
// there and active.
TEST_F(PhysicsTest, EndingAnOverlapSendsTheExitToTheLivingSide) {
    struct Case {
        const char* what;
        std::function<void(GameObject* area)> end;
        Heard areaHears;  // after its enter notice
        // Empty for the cases that destroy something, since those can't be undone; it is tested
        // before it is called.
        std::function<void(GameObject* area)> restore;
    };
    // An area that is hidden, itself or through its parent, hears nothing more. One that merely
    // loses its collider or its simulation is still active and hears the exit. A destroyed one
    // logs only its destruction.
    const std::vector<Case> cases = {
        {"hide the area",
         [](GameObject* a) { a->SetActive(false); },
         {},
         [](GameObject* a) { a->SetActive(true); }},
        {"hide its parent",
         [](GameObject* a) { a->parent()->SetActive(false); },
         {},
         [](GameObject* a) { a->parent()->SetActive(true); }},
        {"disable its collider",
         [](GameObject* a) { a->GetComponent<Collider2D>()->SetEnabled(false); },
         {"exit Piece"},
         [](GameObject* a) { a->GetComponent<Collider2D>()->SetEnabled(true); }},
        {"stop simulating its body",
         [](GameObject* a) { a->GetComponent<Rigidbody2D>()->SetSimulated(false); },
         {"exit Piece"},
         [](GameObject* a) { a->GetComponent<Rigidbody2D>()->SetSimulated(true); }},
        {"destroy its collider",
         [](GameObject* a) { Destroy(a->GetComponent<Collider2D>()); },
         {"exit Piece"},
         nullptr},
        {"destroy the area", [](GameObject* a) { Destroy(a); }, {"destroyed"}, nullptr},
        {"destroy its parent", [](GameObject* a) { Destroy(a->parent()); }, {"destroyed"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto areaLog = std::make_shared<Heard>(), pieceLog = std::make_shared<Heard>();
        GameObject* holder = GameObject::Create("Holder");
        // The "destroy its parent" case takes the holder away, so the cleanup asks this reference
        // instead of the plain pointer, which would dangle by then.
        const Ref<GameObject> holderRef = holder;
        GameObject* area = MakeBox("Area", {0, 0}, {2, 2}, true, Body::Static, areaLog, holder);
        // Centred at x = 0.5 and half a unit wide, the piece lies wholly inside the area, so the
        // first step reports the enter.
        GameObject* piece =
            MakeBox("Piece", {0.5f, 0}, {0.5f, 0.5f}, false, Body::Kinematic, pieceLog);
        world.Step(kFrame);
        ASSERT_EQ(*pieceLog, (Heard{"enter Area"}));

        c.end(area);
        EXPECT_EQ(*pieceLog, (Heard{"enter Area", "exit Area"})) << "the exit goes out at once";
        // Further steps would show a second exit if the physics step reported the end of the pair
        // again.
        StepFrames(5);
        EXPECT_EQ(*pieceLog, (Heard{"enter Area", "exit Area"})) << "and only once";
        // Both logs begin with the enter; the case's own entries follow. The area's log can still
        // be read after its object is gone because the test shares ownership of it.
        Heard expectedArea{"enter Piece"};
        expectedArea.insert(expectedArea.end(), c.areaHears.begin(), c.areaHears.end());
        EXPECT_EQ(*areaLog, expectedArea);
        EXPECT_EQ(physics->OverlapCount(), 0u);

        if (c.restore) {
            c.restore(area);
            // A new overlap is found by a step, unlike the exit, which was already in the log
            // before one ran.
            world.Step(kFrame);
            EXPECT_EQ(*pieceLog, (Heard{"enter Area", "exit Area", "enter Area"})) << "back again";
        }
        // Destroying the holder takes the area with it where it still exists, as the area is its
        // child.
        if (holderRef) Destroy(holderRef.Get());
        Destroy(piece);
        world.Step(kFrame);
    }
}

// A covers x from -1 to 1 and B from 0 to 2, so the two areas overlap each other as well as the
// piece. Each pair is reported on its own, trigger against trigger included.
TEST_F(PhysicsTest, OverlappingAreasEachReportEveryOverlap) {
    auto a = std::make_shared<Heard>(), b = std::make_shared<Heard>(),
         piece = std::make_shared<Heard>();
    MakeBox("A", {0, 0}, {2, 2}, true, Body::None, a);
    MakeBox("B", {1, 0}, {2, 2}, true, Body::None, b);
    GameObject* p = MakeBox("Piece", {-4, 0}, {0.4f, 0.4f}, false, Body::Kinematic, piece);
    world.Step(kFrame);
    EXPECT_EQ(*a, (Heard{"enter B"}));
    EXPECT_EQ(*b, (Heard{"enter A"}));

    p->SetPosition({0.5f, 0});  // inside both
    world.Step(kFrame);
    EXPECT_EQ(*a, (Heard{"enter B", "enter Piece"}));
    EXPECT_EQ(*b, (Heard{"enter A", "enter Piece"}));
    // Stops the test before the indexing below if the piece heard fewer than two notices.
    ASSERT_EQ(piece->size(), 2u);
    EXPECT_EQ((*piece)[0], "enter A");
    EXPECT_EQ((*piece)[1], "enter B");

    // The piece now covers 1.3 to 1.7, past A's edge at 1 and still within B, so only the pair
    // with A ends and B's log stays as it was.
    p->SetPosition({1.5f, 0});  // inside B only
    world.Step(kFrame);
    EXPECT_EQ(*a, (Heard{"enter B", "enter Piece", "exit Piece"}));
    EXPECT_EQ(*b, (Heard{"enter A", "enter Piece"}));
    EXPECT_EQ(piece->back(), "exit A");
}

// The piece's enter hook destroys the area while the notice is being delivered. The pair must
// still close for the piece, and the system must go on without touching the destroyed side.
TEST_F(PhysicsTest, HookDestroyingTheOtherObjectEndsThePairCleanly) {
    auto areaLog = std::make_shared<Heard>(), pieceLog = std::make_shared<Heard>();
    MakeBox("Area", {0, 0}, {2, 2}, true, Body::None, areaLog);
    // Made without a log, because this recorder is added by hand to give it a hook.
    GameObject* piece = MakeBox("Piece", {-3, 0}, {0.5f, 0.5f}, false, Body::Kinematic);
    auto* rec = piece->AddComponent<TriggerRecorder>();
    rec->log = pieceLog;
    rec->onEnter = [](Collider2D& other) { Destroy(other.gameObject()); };
    // A first step with the piece at x = -3, clear of the area, so the enter comes from the move
    // that follows.
    world.Step(kFrame);
    piece->SetPosition({0, 0});
    world.Step(kFrame);
    // Enter and exit both arrive within one step, as the hook's Destroy ends the pair at once. The
    // area has its own enter but gets no exit, just its destruction.
    EXPECT_EQ(*pieceLog, (Heard{"enter Area", "exit Area"}));
    EXPECT_EQ(*areaLog, (Heard{"enter Piece", "destroyed"}));
    StepFrames(3);
    EXPECT_EQ(world.Find("Area"), nullptr);
    // The later steps added nothing, so the exit was not sent a second time.
    EXPECT_EQ(pieceLog->size(), 2u);
}

// The piece stays at x = 1.5 with its left edge at 1.25, and neither object has a body. Only the
// area's scale or shape changes, and the next step must notice.
TEST_F(PhysicsTest, ResizingAnAreaBringsAPieceIn) {
    auto log = std::make_shared<Heard>();
    GameObject* area = MakeBox("Area", {0, 0}, {1, 1}, true, Body::None, log);
    MakeBox("Piece", {1.5f, 0}, {0.5f, 0.5f}, false, Body::None);
    // The unscaled area ends at x = 0.5, short of the piece's edge at 1.25.
    world.Step(kFrame);
    EXPECT_TRUE(log->empty());
    area->SetLocalScale({3, 1, 1});  // reaches x = 1.5
    world.Step(kFrame);
    EXPECT_EQ(*log, (Heard{"enter Piece"}));
    area->SetLocalScale({1, 1, 1});
    world.Step(kFrame);
    EXPECT_EQ(*log, (Heard{"enter Piece", "exit Piece"}));
    // The circle takes the place of the box; with a radius of 2 it reaches past 1.25 without any
    // scaling.
    area->GetComponent<Collider2D>()->SetCircle(2);
    world.Step(kFrame);
    EXPECT_EQ(*log, (Heard{"enter Piece", "exit Piece", "enter Piece"}));
}

// The colliders exist before any physics system does, so adding the system must pick them up
// rather than rely on hearing of each new one.
TEST_F(PhysicsTest, CollidersMadeBeforeTheSystemAreTakenIn) {
    World fresh;
    auto log = std::make_shared<Heard>();
    GameObject* area = GameObject::Create("Area");
    // Neither collider is given a size, so the test leans on the default shapes overlapping at a
    // distance of 0.2.
    area->AddComponent<Collider2D>()->SetTrigger(true);
    area->AddComponent<TriggerRecorder>()->log = log;
    GameObject* piece = GameObject::Create("Piece");
    piece->SetPosition({0.2f, 0});
    piece->AddComponent<Collider2D>();
    fresh.AddSystem(std::make_unique<Physics2D>());
    fresh.Step(kFrame);
    EXPECT_EQ(*log, (Heard{"enter Piece"}));
    // No step follows: disabling a collider sends the exit straight away.
    piece->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(*log, (Heard{"enter Piece", "exit Piece"}));
}

// Loading a scene destroys its predecessor's objects without exit notices between them, while a
// pair that survives the load keeps its overlap and is not entered again.
TEST_F(PhysicsTest, SceneLoadEndsTheSceneOverlapsQuietly) {
    auto sceneLog = std::make_shared<Heard>(), keptLog = std::make_shared<Heard>();
    const int first = world.RegisterScene("First", [&](World&) {
        MakeBox("Area", {0, 0}, {2, 2}, true, Body::None, sceneLog);
        MakeBox("Piece", {0, 0}, {0.5f, 0.5f}, false, Body::None);
    });
    // The same names and the same log as in the first scene, so the log shows both scenes' notices
    // in one sequence.
    const int second = world.RegisterScene("Second", [&](World&) {
        MakeBox("Area", {10, 0}, {2, 2}, true, Body::None, sceneLog);
        MakeBox("Piece", {10, 0}, {0.5f, 0.5f}, false, Body::None);
    });
    // This pair stands at x = 20, away from the scene boxes at 0 and 10, so its log holds nothing
    // but its own notices.
    GameObject* keeper = MakeBox("Keeper", {20, 0}, {2, 2}, true, Body::None, keptLog);
    MakeBox("Kept", {20, 0}, {0.5f, 0.5f}, false, Body::None);
    // Both halves are marked before the first load; otherwise that load would clear them away with
    // the rest.
    world.DontDestroyOnLoad(keeper);
    world.DontDestroyOnLoad(world.Find("Kept"));
    world.LoadScene(first);
    world.Step(kFrame);
    EXPECT_EQ(*sceneLog, (Heard{"enter Piece"}));
    EXPECT_EQ(*keptLog, (Heard{"enter Kept"}));

    world.LoadScene(second);
    EXPECT_EQ(*sceneLog, (Heard{"enter Piece", "destroyed"})) << "no exit during the teardown";
    world.Step(kFrame);
    EXPECT_EQ(*sceneLog, (Heard{"enter Piece", "destroyed", "enter Piece"}));
    EXPECT_EQ(*keptLog, (Heard{"enter Kept"})) << "the surviving pair carries on";
    // Notices held back during a load must not stay off: hiding one half of the surviving pair has
    // to reach the other at once.
    world.Find("Kept")->SetActive(false);
    EXPECT_EQ(*keptLog, (Heard{"enter Kept", "exit Kept"})) << "notices are back after the load";
}

// --- bodies ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, DroppedPieceFallsAndLandsOnAStaticBox) {
    // A solid collider without a body serves as fixed ground. Its top is at y = -2.5, half its
    // height above its centre.
    MakeBox("Floor", {0, -3}, {10, 1}, false, Body::None);
    GameObject* piece = MakeBox("Piece", {0, 2}, {0.5f, 0.5f}, false, Body::Dynamic);
    auto* rb = piece->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(1);

    StepSeconds(0.5f);
    // Free fall for half a second under 9.81 (the integrator runs a step ahead: ~1.27 m).
    EXPECT_NEAR(piece->position().y, 2 - 0.5f * 9.81f * 0.25f, 0.1f);
    // Half a second of gravity gives about 4.9 downwards, so -4.5 leaves some margin.
    EXPECT_LT(rb->velocity().y, -4.5f);
    EXPECT_TRUE(physics->Live());

    // Long enough for the piece to land, settle and fall asleep, which the last two checks need.
    StepSeconds(3);
    EXPECT_NEAR(piece->position().y, -3 + 0.5f + 0.25f, 0.03f) << "rests on the floor's top";
    EXPECT_NEAR(piece->position().x, 0, 1e-3f);
    EXPECT_FALSE(rb->IsAwake());
    EXPECT_FALSE(physics->Live()) << "a resting world lets the frame loop idle";
}

// A piece asleep on a floor wakes for whatever the game then does to it or to the floor.
TEST_F(PhysicsTest, PieceAtRestWakesWhenPushedOrWhenItsFloorMovesOrGoes) {
    struct Case {
        const char* what;
        std::function<void(GameObject& floor, Rigidbody2D& piece)> act;
        bool falls;  // else it is pushed up and to the right
    };
    // The first two cases push the piece itself. The others take its support away without touching
    // it, so the change to the floor has to wake it.
    const std::vector<Case> cases = {
        {"impulse",
         [](GameObject&, Rigidbody2D& rb) {
             // With a mass of 0.25 (density 1 times 0.5 x 0.5), this impulse gives a velocity of
             // (0.8, 2).
             rb.AddImpulse({0.2f, 0.5f});
         },
         false},
        {"velocity",
         [](GameObject&, Rigidbody2D& rb) {
             rb.SetVelocity({1, 2});
         },
         false},
        {"floor moved away",
         [](GameObject& floor, Rigidbody2D&) {
             floor.SetPosition(floor.position() + Vec3{0, -3, 0});
         },
         true},
        {"floor hidden", [](GameObject& floor, Rigidbody2D&) { floor.SetActive(false); }, true},
        {"floor's collider disabled",
         [](GameObject& floor, Rigidbody2D&) {
             floor.GetComponent<Collider2D>()->SetEnabled(false);
         },
         true},
        {"floor destroyed", [](GameObject& floor, Rigidbody2D&) { Destroy(&floor); }, true},
    };
    float x = 0;  // each case on a floor of its own, far from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Floors are 10 wide and 20 apart, which leaves a gap of 10 between neighbours; earlier
        // cases are not cleaned up.
        x += 20;
        GameObject* floor = MakeBox("Floor", {x, -3}, {10, 1}, false, Body::None);
        // Starts a quarter unit above its resting height of -2.25, so it drops a little and then
        // settles.
        GameObject* piece = MakeBox("Piece", {x, -2}, {0.5f, 0.5f}, false, Body::Dynamic);
        auto* rb = piece->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(1);
        StepSeconds(3);
        // The piece must really be asleep here, or the case would not show that the action woke
        // it.
        ASSERT_FALSE(rb->IsAwake());
        const Vec3 rest = piece->position();
        StepSeconds(1);
        // Compared exactly, since a sleeping body must not drift at all.
        ASSERT_EQ(piece->position().y, rest.y) << "left alone, it stays put";

        c.act(*floor, *rb);
        // A quarter second of free fall is about 0.31. Falling pieces clear the 0.1 limit, and a
        // push at 2 upwards still ends about 0.19 higher.
        StepSeconds(0.25f);
        if (c.falls) {
            EXPECT_LT(piece->position().y, rest.y - 0.1f);
        } else {
            EXPECT_GT(piece->position().y, rest.y + 0.1f);
            EXPECT_GT(piece->position().x, rest.x + 0.02f);
        }
    }
}

// A cup closed over by its convex hull would hold the piece up at the rim, y = 0. Resting on the
// inner floor shows that the hollow of the outline is kept.
TEST_F(PhysicsTest, PieceDroppedIntoAConcaveCupStaysInside) {
    GameObject* cup = GameObject::Create("Cup");
    cup->SetPosition({1, -2});
    cup->SetLocalScale({2, 2, 1});
    // A U outline: walls 0.1 thick, 1 wide, 1 high (before the scale of 2).
    cup->AddComponent<Collider2D>()->SetPolygon({{-0.5f, 0},
                                                 {0.5f, 0},
                                                 {0.5f, 1},
                                                 {0.4f, 1},
                                                 {0.4f, 0.1f},
                                                 {-0.4f, 0.1f},
                                                 {-0.4f, 1},
                                                 {-0.5f, 1}});
    // Starts below the rim at y = 0 and between the walls, whose inner faces stand 0.8 to either
    // side of x = 1.
    GameObject* piece = MakeBox("Piece", {1, -0.5f}, {0.3f, 0.3f}, false, Body::Dynamic);
    auto* rb = piece->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(1);
    // The factor 0.3 x 0.3 is the piece's mass at density 1, so the throw starts at 3 units a
    // second and meets the wall before the floor.
    rb->AddImpulse(Vec2{3, 0} * (0.3f * 0.3f));  // thrown at the right wall
    StepSeconds(4);
    EXPECT_NEAR(piece->position().y, -2 + 0.2f + 0.15f, 0.05f) << "on the cup's floor";
    // The limits are the inner wall faces, 0.4 times the scale of 2, so a piece that went through
    // a wall would fail.
    EXPECT_GT(piece->position().x, 1 - 0.8f);
    EXPECT_LT(piece->position().x, 1 + 0.8f);
}

// The simulation moves the piece here, not SetPosition. It overlaps while |y| < 0.4 (0.25 + 0.15),
// and two seconds of falling carry it far below that.
TEST_F(PhysicsTest, FallingPieceThroughAnAreaIsSeen) {
    auto log = std::make_shared<Heard>();
    MakeBox("Mouth", {0, 0}, {2, 0.5f}, true, Body::None, log);
    GameObject* piece = MakeBox("Piece", {0, 3}, {0.3f, 0.3f}, false, Body::Dynamic);
    piece->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    StepSeconds(2);
    EXPECT_EQ(*log, (Heard{"enter Piece", "exit Piece"}));
}

TEST_F(PhysicsTest, TimeScaleDrivesTheSimulation) {
    GameObject* piece = MakeBox("Piece", {0, 0}, {0.5f, 0.5f}, false, Body::Dynamic);
    piece->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    // Gets the piece moving first, so that freezing it has a speed to preserve.
    StepSeconds(0.25f);
    const Vec3 before = piece->position();
    const Vec2 velocity = piece->GetComponent<Rigidbody2D>()->velocity();

    GameClock::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(piece->position(), before) << "frozen";
    // Pausing keeps the velocity, so the fall resumes at the speed it had.
    EXPECT_EQ(piece->GetComponent<Rigidbody2D>()->velocity(), velocity);
    EXPECT_FALSE(physics->Live()) << "nothing moves while paused";

    // Half speed for one real second is a half second of simulation, step for step.
    GameClock::SetTimeScale(0.5f);
    StepSeconds(1);
    const float halfSpeedY = piece->position().y;
    GameClock::SetTimeScale(1);
    Destroy(piece);
    world.Step(kFrame);

    GameObject* reference = MakeBox("Ref", {0, 0}, {0.5f, 0.5f}, false, Body::Dynamic);
    reference->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    // The first piece had 0.25 s at full speed and 1 s at half speed, 0.75 s of simulation in all;
    // the reference gets the same at full speed.
    StepSeconds(0.25f + 0.5f);
    EXPECT_NEAR(halfSpeedY, reference->position().y, 1e-4f);
}

TEST_F(PhysicsTest, SwitchingBodyTypeAtRunTime) {
    GameObject* piece = MakeBox("Piece", {0, 0}, {0.5f, 0.5f}, false, Body::Kinematic);
    auto* rb = piece->GetComponent<Rigidbody2D>();
    // Gravity is switched on while the body is still kinematic, which shows that the type and not
    // a zero scale keeps it still.
    rb->SetGravityScale(1);
    StepSeconds(0.5f);
    EXPECT_EQ(piece->position(), (Vec3{0, 0, 0})) << "a kinematic body stays put";

    rb->SetBodyType(Rigidbody2D::BodyType::Dynamic);
    // Read before any step: changing the type alone must make the world ask for frames again.
    EXPECT_TRUE(physics->Live());
    StepSeconds(0.5f);
    EXPECT_LT(piece->position().y, -1.f) << "falls once dynamic";

    rb->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    // One step lets the change of type take effect before the resting position is noted.
    world.Step(kFrame);
    const Vec3 held = piece->position();
    StepSeconds(0.5f);
    EXPECT_EQ(piece->position(), held) << "stops again once kinematic";
    // The speed gained while falling is dropped with the change to kinematic, so the velocity set
    // below starts from nothing.
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));

    // A kinematic body given a velocity moves its object.
    rb->SetVelocity({2, 0});
    StepSeconds(0.5f);
    EXPECT_NEAR(piece->position().x, 1.f, 0.02f);
}

// Impulses given between two steps add up: 0.5 / 0.25 = 2 along x and 0.25 / 0.25 = 1 along y.
// Gravity is off, so nothing else changes the velocity.
TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMass) {
    GameObject* piece = MakeBox("Piece", {0, 0}, {0.5f, 0.5f}, false, Body::Dynamic);
    auto* rb = piece->GetComponent<Rigidbody2D>();
    world.Step(kFrame);
    ASSERT_NEAR(rb->mass(), 0.25f, 1e-5f);  // density 1 x area
    rb->AddImpulse({0.5f, 0});
    rb->AddImpulse({0, 0.25f});
    world.Step(kFrame);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1.f, 1e-4f);
}

// Moving the object overrides where the body had fallen to. The wider tolerance on y leaves room
// for the fall in the step after the move, as the body keeps simulating.
TEST_F(PhysicsTest, DynamicBodyMovedByItsTransformIsTeleported) {
    GameObject* piece = MakeBox("Piece", {0, 0}, {0.5f, 0.5f}, false, Body::Dynamic);
    piece->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    StepSeconds(0.5f);
    piece->SetPosition({4, 4});
    world.Step(kFrame);
    EXPECT_NEAR(piece->position().x, 4, 1e-4f);
    EXPECT_NEAR(piece->position().y, 4, 0.1f);
}

// --- geometry --------------------------------------------------------------------------------

TEST(Collider2DGeometry, OverlapPointFollowsPositionRotationAndScale) {
    // No physics system is added, so OverlapPoint has to answer from the collider and its
    // transform alone.
    World world;
    struct Case {
        const char* what;
        std::function<void(Collider2D&)> shape;
        Vec3 pos;
        float rot;
        Vec3 scale;
        Vec2 point;
        bool inside;
    };
    // These helpers return a setter for the table. Each captures by value, so the setter stays
    // valid after the helper's arguments are gone, the polygon's point list included.
    auto box = [](Vec2 size, Vec2 offset = {}) {
        return [=](Collider2D& c) { c.SetBox(size, offset); };
    };
    auto circle = [](float r, Vec2 offset = {}) {
        return [=](Collider2D& c) { c.SetCircle(r, offset); };
    };
    auto poly = [](const std::vector<Vec2>& pts) {
        return [=](Collider2D& c) { c.SetPolygon(pts); };
    };
    const auto triangle = poly({{0, 0}, {2, 0}, {0, 2}});
    const auto uShape = poly(
        {{-1, 0}, {1, 0}, {1, 2}, {0.5f, 2}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 2}, {-1, 2}});
    const Vec3 one = Vec3::One();
    // For the offset box, the offset (1, 0) is doubled to (2, 0), turned to (0, 2) and moved by
    // (5, 5), which puts its centre at (5, 7). A box of zero width and a polygon of two points
    // contain nothing, and a circle under uneven scale takes the larger factor.
    const std::vector<Case> cases = {
        {"box corner", box({2, 1}), {}, 0, one, {0.99f, 0.49f}, true},
        {"box edge counts", box({2, 1}), {}, 0, one, {1, 0}, true},
        {"box beside", box({2, 1}), {}, 0, one, {1.1f, 0}, false},
        {"box turned 90 is tall", box({2, 1}), {}, 90, one, {0, 0.9f}, true},
        {"box turned 90 is narrow", box({2, 1}), {}, 90, one, {0.9f, 0}, false},
        {"box turned 45 misses its old corner", box({2, 2}), {}, 45, one, {0.9f, 0.9f}, false},
        {"box turned 45 reaches a diagonal", box({2, 2}), {}, 45, one, {1.35f, 0}, true},
        {"box stretched", box({2, 1}), {}, 0, {2, 1, 1}, {1.9f, 0}, true},
        {"box stretched, beyond", box({2, 1}), {}, 0, {2, 1, 1}, {2.1f, 0}, false},
        {"box mirrored", box({2, 1}), {}, 0, {-1, 1, 1}, {0.9f, 0}, true},
        {"box offset, scaled, turned", box({1, 1}, {1, 0}), {5, 5}, 90, {2, 2, 1}, {5, 7}, true},
        {"box offset, scaled, turned: old side",
         box({1, 1}, {1, 0}),
         {5, 5},
         90,
         {2, 2, 1},
         {7, 5},
         false},
        {"zero box", box({0, 1}), {}, 0, one, {0, 0}, false},
        {"circle inside", circle(1), {2, 0}, 0, one, {2.7f, 0.7f}, true},
        {"circle outside", circle(1), {2, 0}, 0, one, {2.75f, 0.75f}, false},
        {"circle takes the larger scale", circle(1), {}, 0, {1, 3, 1}, {2.9f, 0}, true},
        {"circle beyond the larger scale", circle(1), {}, 0, {1, 3, 1}, {3.1f, 0}, false},
        {"circle offset turned half round", circle(0.6f, {1, 0}), {}, 180, one, {-1.5f, 0}, true},
        {"circle offset turned half round: old side",
         circle(0.6f, {1, 0}),
         {},
         180,
         one,
         {1, 0},
         false},
        {"triangle", triangle, {}, 0, one, {0.5f, 0.5f}, true},
        {"triangle beyond its slope", triangle, {}, 0, one, {1.1f, 1.1f}, false},
        {"triangle turned 90", triangle, {}, 90, one, {-0.5f, 0.5f}, true},
        {"triangle turned 90: old place", triangle, {}, 90, one, {0.5f, 0.5f}, false},
        {"triangle mirrored", triangle, {}, 0, {-1, 1, 1}, {-0.5f, 0.5f}, true},
        {"triangle scaled", triangle, {1, 1}, 0, {3, 3, 1}, {3.9f, 3.9f}, true},
        {"U wall", uShape, {}, 0, one, {0.75f, 1.5f}, true},
        {"U notch is outside", uShape, {}, 0, one, {0, 1.5f}, false},
        {"U floor", uShape, {}, 0, one, {0, 0.25f}, true},
        {"U upside down", uShape, {}, 180, one, {0, -0.25f}, true},
        {"too few points", poly({{0, 0}, {1, 0}}), {}, 0, one, {0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Shape");
        go->SetPosition(c.pos);
        go->SetRotationZ(c.rot);
        go->SetLocalScale(c.scale);
        auto* col = go->AddComponent<Collider2D>();
        // The shape is set after the transform, in local units, so the position, turn and scale
        // have to be applied when the point is tested.
        c.shape(*col);
        EXPECT_EQ(col->OverlapPoint(c.point), c.inside);
        Destroy(go);
    }
}

TEST(Collider2DGeometry, OverlapPointUnderATurnedScaledParent) {
    World world;
    GameObject* parent = GameObject::Create("Parent");
    parent->SetRotationZ(90);
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("Child", parent);
    child->SetLocalPosition({1, 0});  // world (0, 2)
    auto* col = child->AddComponent<Collider2D>();
    col->SetBox({1, 0.5f});  // world 2 x 1, turned upright: 1 wide, 2 tall
    EXPECT_TRUE(col->OverlapPoint({0, 2}));
    EXPECT_TRUE(col->OverlapPoint({0.45f, 2.9f}));
    // Half a unit is the limit sideways once the box is upright; unturned, it would reach 1 and
    // take this point in.
    EXPECT_FALSE(col->OverlapPoint({0.6f, 2}));
    EXPECT_FALSE(col->OverlapPoint({0, 3.1f}));
}

}  // namespace
