// Timed routines: waits on game time, stopping by name, ending with the owner, pausing.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "tests/support/WorldFixture.h"

namespace {

// Runs coroutines on a behaviour and moves game time on by hand, reading their progress from a log
// or a counter. A test creates an object with the behaviour, passes a freshly called coroutine to
// StartRoutine, then steps the world and compares the log after each step. Control comes back to
// the test whenever the coroutine suspends, so an entry shows which co_await has been passed. The
// world's routine count tells whether one that finished or was stopped has also left the
// scheduler.
struct Recorder : Behaviour {
    std::vector<std::string> log;
    // The last entry's 1.5 is the sum of the two timed waits, 0.5 + 1.0; the frame wait between
    // them adds one more frame before it is logged.
    Routine Steps() {
        log.emplace_back("begin");
        co_await Wait(0.5f);
        log.emplace_back("after 0.5");
        co_await NextFrame();
        log.emplace_back("next frame");
        co_await Wait(1.0f);
        log.emplace_back("after 1.5");
    }
    Routine Inner() {
        log.emplace_back("inner begin");
        co_await Wait(0.25f);
        log.emplace_back("inner end");
    }
    Routine Outer() {
        log.emplace_back("outer begin");
        co_await Inner();
        log.emplace_back("outer end");
    }
    // The tag is taken by value because the coroutine's frame keeps its own copy; a reference to
    // the temporary built from "a" would dangle at the first resume.
    Routine Forever(std::string tag) {
        for (;;) {
            log.push_back(tag);
            // This wait is the loop's one suspension point; without it StartRoutine would never
            // return.
            co_await Wait(0.1f);
        }
    }
};

// Counts destructions of a routine's locals.
struct Probe {
    // Shared with the test, so the number can still be read once the routine and its owner are
    // gone.
    std::shared_ptr<int> count;
    ~Probe() { ++*count; }
};

struct Holder : Behaviour {
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
    Routine HoldsLocal() {
        // Lives in the coroutine's frame, so its destructor runs when that frame is destroyed. The
        // 100 second wait outlasts the test, which leaves the owner's end as the cause of the
        // count.
        Probe probe{destroyed};
        co_await Wait(100.f);
    }
};

class RoutineTest : public WorldTest {
protected:
    Recorder* MakeRecorder() { return GameObject::Create("rec")->AddComponent<Recorder>(); }
};

}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenFollowsGameTime) {
    Recorder* r = MakeRecorder();
    r->StartRoutine(r->Steps());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));

    StepSeconds(0.45f);
    EXPECT_EQ(r->log.size(), 1u);
    // 0.45 + 0.05 completes the first wait's 0.5 seconds.
    StepSeconds(0.05f);
    EXPECT_EQ(r->log.back(), "after 0.5");
    StepFrames(1);
    EXPECT_EQ(r->log.back(), "next frame");
    StepSeconds(1.0f);
    EXPECT_EQ(r->log.back(), "after 1.5");
    // The routine returned during the last step, and its entry is gone without a further frame.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroStopsWaitsButNotFrames) {
    Recorder* r = MakeRecorder();
    r->StartRoutine(r->Steps());
    GameClock::SetTimeScale(0);
    StepSeconds(5.f);
    EXPECT_EQ(r->log.size(), 1u) << "a wait on game time must not end while paused";

    GameClock::SetTimeScale(1);
    StepSeconds(0.5f);
    EXPECT_EQ(r->log.back(), "after 0.5");

    // A frame wait still ends under time scale 0: frames go on, game time does not.
    GameClock::SetTimeScale(0);
    StepFrames(1);
    EXPECT_EQ(r->log.back(), "next frame");
    // Now in the 1.0 second wait, which gains nothing from three seconds of frames at scale 0.
    StepSeconds(3.f);
    EXPECT_EQ(r->log.back(), "next frame");
}

TEST_F(RoutineTest, TimeScaleTwoHalvesTheWait) {
    Recorder* r = MakeRecorder();
    r->StartRoutine(r->Steps());
    GameClock::SetTimeScale(2);
    // 0.25 seconds at scale 2 is 0.5 of game time, the whole first wait.
    StepSeconds(0.25f);
    EXPECT_EQ(r->log.back(), "after 0.5");
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndOuterResumesAfterIt) {
    Recorder* r = MakeRecorder();
    r->StartRoutine(r->Outer());
    // Both entries are there before any step: awaiting Inner runs it at once, up to its own first
    // wait.
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer begin", "inner begin"}));
    StepSeconds(0.25f);
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopByNameEndsOnlyThatRoutine) {
    Recorder* r = MakeRecorder();
    r->StartRoutine("a", r->Forever("a"));
    r->StartRoutine("b", r->Forever("b"));
    EXPECT_TRUE(r->IsRoutineRunning("a"));
    r->StopRoutine("a");
    EXPECT_FALSE(r->IsRoutineRunning("a"));
    // Drops the "a" logged when the routine started, which would otherwise fail the loop below.
    r->log.clear();
    StepSeconds(0.35f);
    // Guards the loop, which would pass on an empty log.
    EXPECT_FALSE(r->log.empty());
    for (const auto& entry : r->log) EXPECT_EQ(entry, "b");
}

TEST_F(RoutineTest, EndsWithItsOwnerAndDestroysItsLocals) {
    GameObject* go = GameObject::Create("holder");
    auto* h = go->AddComponent<Holder>();
    // A second owner of the counter, since h must not be read after the destroy.
    auto destroyed = h->destroyed;
    h->StartRoutine(h->HoldsLocal());
    EXPECT_EQ(*destroyed, 0);
    Destroy(go);
    EXPECT_EQ(*destroyed, 1) << "the routine's frame goes when its owner is destroyed";
    EXPECT_EQ(world.Routines().Count(), 0u);
    StepFrames(2);
}

TEST_F(RoutineTest, PausesWhileTheOwnerIsHiddenAndGoesOnAfter) {
    GameObject* parent = GameObject::Create("parent");
    auto* r = GameObject::Create("rec", parent)->AddComponent<Recorder>();
    r->StartRoutine(r->Steps());
    StepSeconds(0.25f);
    // Hides the owner through its parent, leaving the owner's own switch on. The shown time adds
    // up to 0.25 + 0.25 = 0.5, the length of the wait.
    parent->SetActive(false);
    StepSeconds(2.f);
    EXPECT_EQ(r->log.size(), 1u) << "hidden owner: the wait must not count";
    parent->SetActive(true);
    StepSeconds(0.25f);
    EXPECT_EQ(r->log.back(), "after 0.5");
}

TEST_F(RoutineTest, AHiddenOwnersWaitDoesNotWakeTheLoop) {
    // The frame loop sleeps until the next wait is due; a paused wait is not due.
    GameObject* parent = GameObject::Create("parent");
    auto* r = GameObject::Create("rec", parent)->AddComponent<Recorder>();
    r->StartRoutine(r->Steps());
    StepFrames(1);
    EXPECT_LE(world.NextWakeIn(), 0.5f);
    parent->SetActive(false);
    StepFrames(1);
    // The bound is far above any wait in the routine, so it holds just when the paused one is left
    // out of the reckoning.
    EXPECT_GT(world.NextWakeIn(), 1000.f);
    parent->SetActive(true);
    StepFrames(1);
    EXPECT_LE(world.NextWakeIn(), 0.5f);
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Routine Run() {
            co_await Wait(0.1f);
            StopRoutine("self");
            ++after;  // still runs: the frame lives until the routine suspends or returns
            co_await Wait(0.1f);
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine("self", s->Run());
    // Long enough for both 0.1 second waits, so a stop that had no effect would leave the counter
    // at 2.
    StepSeconds(0.5f);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingItsOwnObjectFromInsideIsSafe) {
    struct SelfDestroyer : Behaviour {
        Routine Run() {
            co_await Wait(0.1f);
            // Ends the routine's owner while the routine itself is running; nothing after this
            // line touches the object.
            Destroy(gameObject());
        }
    };
    GameObject* go = GameObject::Create("s");
    auto* s = go->AddComponent<SelfDestroyer>();
    s->StartRoutine(s->Run());
    StepSeconds(0.3f);
    EXPECT_EQ(world.Find("s"), nullptr);
    EXPECT_EQ(world.Routines().Count(), 0u);
}
