// Pointer routing: widgets before colliders, topmost first, drags every held frame, releases
// wherever they land, and targets that vanish mid-press.
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Drawable.h"
#include "engine/InputQueue.h"
#include "engine/Pointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "tests/support/PointerFixture.h"

namespace {

using Kind = InputEvent::Kind;

// Writes every pointer hook it hears into a shared log, tagged with its object's name.
struct PointerLog : Behaviour {
    // Must be set before any hook fires, because Write uses the pointer without a null check.
    // Touchable does this for the objects it builds.
    std::vector<std::string>* log = nullptr;
    // Gains one entry per drag hook, so its size counts the drags heard and its last entry is the
    // latest pointer position.
    std::vector<Vec3> dragAt;
    Vec3 upAt{};
    void Write(const char* what) { log->push_back(go().name + " " + what); }
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerDrag(const PointerEvent& e) override {
        Write("drag");
        dragAt.push_back(e.world);
    }
    void OnPointerUp(const PointerEvent& e) override {
        Write("up");
        upAt = e.world;
    }
};

// Stands for a sprite: something in the drawing order with a sorting order.
struct Marker : Drawable {
    void Draw(Renderer&) override {}
};

// A widget that records enter and exit.
struct HoverLog : Widget {
    std::vector<std::string>* log = nullptr;
    void Draw(Renderer&) override {}
    void OnWidgetEnter(const PointerEvent&) override { log->push_back(go().name + " enter"); }
    void OnWidgetExit(const PointerEvent&) override { log->push_back(go().name + " exit"); }
};

// Builds the scene objects for the tests below. All loggers of a test write to the one log, so the
// order of its lines also shows the order of hooks across different objects. Down, Up, Move and
// Tap need no StepFrames after them: the tests check the effects right after the call.
class InputTest : public PointerTest {
protected:
    // A collider object (box of `size` world units at `at`) that logs its pointer hooks.
    PointerLog* Touchable(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        GameObject* go = GameObject::Create(name);
        go->SetPosition({at.x, at.y, 0});
        go->AddComponent<Collider2D>()->SetBox(size);
        auto* rec = go->AddComponent<PointerLog>();
        rec->log = &log;
        return rec;
    }
    // A button of an image and a click counter; position and size in canvas units.
    Button* MakeButton(const std::string& name, Vec2 at, Vec2 size, int* clicks,
                       GameObject* parent = nullptr) {
        // Without an explicit parent the button goes on the canvas. The position set below is
        // local, so under another parent, such as the view in the clip test, it counts from that
        // parent.
        GameObject* go = GameObject::Create(name, parent ? parent : canvas);
        go->SetLocalPosition({at.x, at.y, 0});
        // The button itself gets no size; the image beside it gives the area that can be pressed.
        // A size of 200 by 200 at the origin spans -100 to 100 on both axes.
        go->AddComponent<Image>()->size = size;
        auto* b = go->AddComponent<Button>();
        // Keeps the pointer, not the count, so the caller's counter must stay alive for as long as
        // the button can be clicked.
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    // The pointer helpers take world points while widgets are laid out in canvas units, so points
    // meant for widgets are converted here first.
    static Vec2 W(Vec2 canvasPoint) { return Canvas::ToWorld(canvasPoint); }

    // Nothing empties it between the cases of a table, so tests that loop and read it clear it at
    // the start of each case.
    std::vector<std::string> log;
};

// --- buttons ---------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    // Frames of (event, canvas point); the button spans -100..100 on both axes.
    std::vector<std::vector<std::pair<Kind, Vec2>>> frames;
    int clicks;
};

// A click depends on where the press began and where it ended, not on the path between. Sliding
// off to x 400 and back before the release still clicks once, while a press that starts at 400
// gives no click even when released inside.
TEST_F(InputTest, ButtonClicksOnlyWhenReleasedOverItAfterPressingOnIt) {
    const Vec2 in{10, 10}, in2{-90, 80}, out{400, 0};
    const std::vector<ClickCase> cases = {
        {"press and release inside", {{{Kind::PointerDown, in}}, {{Kind::PointerUp, in}}}, 1},
        {"down and up in one frame", {{{Kind::PointerDown, in}, {Kind::PointerUp, in}}}, 1},
        {"released elsewhere on it", {{{Kind::PointerDown, in}}, {{Kind::PointerUp, in2}}}, 1},
        {"released outside", {{{Kind::PointerDown, in}}, {{Kind::PointerUp, out}}}, 0},
        {"slid off and back",
         {{{Kind::PointerDown, in}}, {{Kind::PointerMove, out}}, {{Kind::PointerUp, in}}},
         1},
        {"pressed outside, released inside",
         {{{Kind::PointerDown, out}}, {{Kind::PointerMove, in}}, {{Kind::PointerUp, in}}},
         0},
        {"two taps in one frame",
         {{{Kind::PointerDown, in},
           {Kind::PointerUp, in},
           {Kind::PointerDown, in},
           {Kind::PointerUp, in}}},
         2},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* b = MakeButton("Btn", {0, 0}, {200, 200}, &clicks);
        for (auto& frame : c.frames) {
            // All events of one inner list are queued before the frame runs. The last case thus
            // puts down, up, down, up into a single frame and expects 2 clicks, which looking only
            // at the pointer's final state would miss.
            for (auto& [kind, at] : frame) Push(kind, W(at));
            StepFrames(1);
        }
        EXPECT_EQ(clicks, c.clicks);
        // Checked in the cases without a click too: a release ends the hold wherever it lands.
        EXPECT_FALSE(b->Held());
        // Every case puts its button at the same spot, so the old one is removed and a frame run
        // before the next is made. One left behind could take the next case's presses.
        Destroy(b->gameObject());
        StepFrames(1);
    }
}

TEST_F(InputTest, OnDownActsAtTheTouch) {
    int clicks = 0, downs = 0;
    Button* b = MakeButton("Btn", {0, 0}, {200, 200}, &clicks);
    b->onDown = [&] { ++downs; };
    Down(W({0, 0}));
    // The press alone fires onDown and the click waits for the release, so the two counters differ
    // between Down and Up.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    Up(W({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, NonInteractableButtonSwallowsThePress) {
    // Lies right under the button. Its log staying empty shows that a button that is not
    // interactable still takes the press instead of letting it through.
    Touchable("Below", {0, 0});
    int clicks = 0, downs = 0;
    Button* b = MakeButton("Btn", {0, 0}, {200, 200}, &clicks);
    b->interactable = false;
    b->onDown = [&] { ++downs; };
    Tap(W({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(log.empty());

    // Made interactable while a press is held: that press was swallowed and stays so.
    Down(W({0, 0}));
    b->interactable = true;
    Up(W({0, 0}));
    EXPECT_EQ(clicks, 0);
    // This press starts with the button already on, so it clicks as usual and brings the count to
    // 1.
    Tap(W({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ButtonTurnedOffWhileHeldDoesNotClick) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0, 0}, {200, 200}, &clicks);
    Down(W({0, 0}));
    // The mirror of the previous test: there the button was off at the press, here it is off at
    // the release. Together they require it to be interactable at both moments.
    b->interactable = false;
    Up(W({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, WidgetOverAColliderTakesThePressAndTheColliderGetsTheRest) {
    Touchable("Cup", {0, 0}, {4, 4});
    int clicks = 0;
    MakeButton("Btn", {0, 0}, {108, 108}, &clicks);  // one world unit square
    // The button reaches 0.5 world units from the centre and the cup 2, so a tap at 0.2 is on both
    // and one at 1.5 is on the cup alone.
    Tap({0.2f, 0.2f});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    Tap({1.5f, 1.5f});  // on the cup, off the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Cup down", "Cup up"}));
}

TEST_F(InputTest, TopmostOfOverlappingWidgetsGetsThePress) {
    struct Case {
        const char* name;
        bool raiseFirst;       // move A to the end of its siblings
        bool hideSecond;       // B inactive
        bool secondNotTarget;  // B's image does not take presses
        int aClicks, bClicks;
    };
    const std::vector<Case> cases = {
        {"later sibling is on top", false, false, false, 0, 1},
        {"raised sibling is on top", true, false, false, 1, 0},
        {"hidden widget is not hit", false, true, false, 1, 0},
        {"non-target passes through", false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int a = 0, b = 0;
        Button* ba = MakeButton("A", {0, 0}, {200, 200}, &a);
        // In x, A spans -100 to 100 and B -50 to 150. The tap at 20 lies on both, so only
        // stacking, visibility and target flags decide who gets it.
        Button* bb = MakeButton("B", {50, 0}, {200, 200}, &b);
        // Later siblings lie on top. B is created second and covers A until A is moved to the end.
        if (c.raiseFirst) ba->gameObject()->SetAsLastSibling();
        if (c.hideSecond) bb->gameObject()->SetActive(false);
        if (c.secondNotTarget) {
            // Button and image each have their own flag. Both are cleared so that no part of B is
            // left to take the press.
            bb->raycastTarget = false;
            bb->gameObject()->GetComponent<Image>()->raycastTarget = false;
        }
        Tap(W({20, 0}));
        EXPECT_EQ(a, c.aClicks);
        EXPECT_EQ(b, c.bClicks);
        Destroy(ba->gameObject());
        Destroy(bb->gameObject());
        StepFrames(1);
    }
}

TEST_F(InputTest, PressOnAGraphicInsideAButtonIsTheButtons) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0, 0}, {300, 100}, &clicks);
    GameObject* icon = GameObject::Create("Icon", b->gameObject());
    // The icon spans 60 to 140 in x and -40 to 40 in y, inside the button's 150 by 50 half size,
    // so the tap at 100 falls on both.
    icon->SetLocalPosition({100, 0, 0});
    icon->AddComponent<Image>()->size = {80, 80};
    Tap(W({100, 0}));
    EXPECT_EQ(clicks, 1);
    // The lookup itself answers with the button, not the icon: a hit on a child graphic resolves
    // to the button that holds it.
    EXPECT_EQ(input->WidgetAt(world, W({100, 0})), b);
}

TEST_F(InputTest, WidgetInsideAClipTakesPressesOnlyInsideIt) {
    GameObject* view = GameObject::Create("View", canvas);
    auto* viewport = view->AddComponent<Image>();
    viewport->size = {200, 200};
    // Turned off so that the view only clips and takes no press of its own.
    viewport->raycastTarget = false;
    viewport->clipChildren = true;
    int clicks = 0;
    // The button spans 50 to 250 in y and the view ends at 100. The tap at 80 is on the visible
    // strip. The tap at 200 is within the button's rectangle but clipped away, so it reaches the
    // collider behind.
    MakeButton("Btn", {0, 150}, {100, 200}, &clicks, view);  // half of it sticks out above
    Touchable("Behind", W({0, 200}), {1, 1});
    Tap(W({0, 80}));
    EXPECT_EQ(clicks, 1);
    Tap(W({0, 200}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Behind down", "Behind up"}));
}

TEST_F(InputTest, EnterAndExitFollowThePointer) {
    for (const char* name : {"Left", "Right"}) {
        GameObject* go = GameObject::Create(name, canvas);
        // Left spans -300 to -100 in x and Right 100 to 300, with a gap between them.
        go->SetLocalPosition({name[0] == 'L' ? -200.f : 200.f, 0, 0});
        auto* h = go->AddComponent<HoverLog>();
        h->size = {200, 200};
        h->log = &log;
    }
    Move(W({-200, 0}));
    Move(W({-150, 50}));  // still on Left: nothing new
    Move(W({200, 0}));
    // Above both widgets, so Right gets its exit with no enter after it. On the direct move from
    // Left to Right the exit is expected before the enter.
    Move(W({0, 400}));
    EXPECT_EQ(log,
              (std::vector<std::string>{"Left enter", "Left exit", "Right enter", "Right exit"}));
}

// --- colliders ---------------------------------------------------------------------------------

TEST_F(InputTest, TopmostColliderByDrawingOrderGetsThePress) {
    struct Case {
        const char* name;
        int aOrder, bOrder;  // sorting order of each one's drawable; -1: no drawable
        bool aCollider, bCollider;
        const char* expected;
    };
    // Sorting order decides first, and an object with a drawable beats one without. Only on a tie
    // does the later one in the hierarchy win, so with 0 against -1 A is pressed although B comes
    // later.
    const std::vector<Case> cases = {
        {"higher sorting order wins", 5, 0, true, true, "A"},
        {"same order: later in hierarchy", 0, 0, true, true, "B"},
        {"drawn beats undrawn", 0, -1, true, true, "A"},
        {"undrawn: later in hierarchy", -1, -1, true, true, "B"},
        {"disabled collider is skipped", 0, 5, true, false, "A"},
        {"nothing enabled", 0, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        PointerLog* a = Touchable("A", {0, 0});
        // A covers -1 to 1 in x and B -0.5 to 1.5, so the press at 0.25 is inside both boxes.
        PointerLog* b = Touchable("B", {0.5f, 0});
        if (c.aOrder >= 0) a->go().AddComponent<Marker>()->sortingOrder = c.aOrder;
        if (c.bOrder >= 0) b->go().AddComponent<Marker>()->sortingOrder = c.bOrder;
        a->go().GetComponent<Collider2D>()->SetEnabled(c.aCollider);
        b->go().GetComponent<Collider2D>()->SetEnabled(c.bCollider);
        // Pressed but not yet released, because PressedObject has to be read while the press is
        // held.
        Down({0.25f, 0});
        EXPECT_EQ(input->PressedObject() ? input->PressedObject()->name : "", c.expected);
        if (*c.expected) {
            // Calling front on an empty vector is undefined, so a missing line has to end the test
            // here.
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.front(), std::string(c.expected) + " down");
        } else {
            EXPECT_TRUE(log.empty());
        }
        Up({0.25f, 0});
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        StepFrames(1);
    }
}

TEST_F(InputTest, DragRunsEveryHeldFrameEvenWithoutMotion) {
    PointerLog* cup = Touchable("Cup", {0, 0});
    Down({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Cup down"}));  // the press frame has no drag
    // The pointer rests, yet each frame brings a drag: five frames, five entries. The Move below
    // runs one more frame and makes six.
    StepFrames(5);
    EXPECT_EQ(cup->dragAt.size(), 5u);
    Move({3, 1});
    ASSERT_EQ(cup->dragAt.size(), 6u);
    EXPECT_NEAR(cup->dragAt.back().x, 3.f, 1e-4f);
    EXPECT_NEAR(cup->dragAt.back().y, 1.f, 1e-4f);
    EXPECT_TRUE(world.IsLive());  // held: the frame loop must keep running
    Up({3, 1});
    // The frame of the release brings the up hook in place of a drag, and the frames after it
    // bring nothing, so the count stays at 6.
    StepFrames(3);
    EXPECT_EQ(cup->dragAt.size(), 6u);
    EXPECT_EQ(log.back(), "Cup up");
    EXPECT_FALSE(input->PressedObject());
}

TEST_F(InputTest, UpIsDeliveredWhereverThePointerIsReleased) {
    PointerLog* cup = Touchable("Cup", {0, 0});
    Down({0, 0});
    // The cup's box reaches only 1 unit from the origin. The press stays with the cup even though
    // the pointer is now far outside it.
    Move({6, -3});
    Up({6, -3});
    EXPECT_EQ(log, (std::vector<std::string>{"Cup down", "Cup drag", "Cup up"}));
    EXPECT_NEAR(cup->upAt.x, 6.f, 1e-4f);
    EXPECT_NEAR(cup->upAt.y, -3.f, 1e-4f);
}

TEST_F(InputTest, DownAndUpInOneFrameReachTheColliderInOrder) {
    Touchable("Cup", {0, 0});
    // Both events fall into one frame, so no held frame lies between them and no drag is logged.
    Tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Cup down", "Cup up"}));
}

TEST_F(InputTest, EveryEnabledBehaviourOfTheObjectHearsThePress) {
    PointerLog* first = Touchable("Cup", {0, 0});
    auto* second = first->go().AddComponent<PointerLog>();
    second->log = &log;
    auto* off = first->go().AddComponent<PointerLog>();
    off->log = &log;
    // All three components share one name and one log, so only the number of lines tells them
    // apart: a third "Cup down" would mean that the disabled one was heard. Both enabled ones hear
    // the down before either hears the up.
    off->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Cup down", "Cup down", "Cup up", "Cup up"}));
}

// Destroys or hides its own object from one of the hooks.
struct Vanisher : Behaviour {
    enum class When { Down, Drag } when = When::Down;
    bool hide = false;
    // Runs inside a pointer hook, so the target goes away while its own press is still being
    // handled.
    void Act() {
        if (hide) {
            go().SetActive(false);
        } else {
            Destroy(gameObject());
        }
    }
    void OnPointerDown(const PointerEvent&) override {
        if (when == When::Down) Act();
    }
    void OnPointerDrag(const PointerEvent&) override {
        if (when == When::Drag) Act();
    }
};

TEST_F(InputTest, TargetThatVanishesMidPressIsSafe) {
    struct Case {
        const char* name;
        Vanisher::When when;
        bool hide;
        bool sameFrameUp;
        std::vector<std::string> expected;
    };
    // No case expects "Cup up": a target that is gone or hidden hears nothing more. The drag cases
    // expect a single drag although three frames are held, since the first one already removes the
    // target.
    const std::vector<Case> cases = {
        {"destroyed on down", Vanisher::When::Down, false, false, {"Cup down"}},
        {"destroyed on down, up in the frame", Vanisher::When::Down, false, true, {"Cup down"}},
        {"destroyed while dragged", Vanisher::When::Drag, false, false, {"Cup down", "Cup drag"}},
        {"hidden on down", Vanisher::When::Down, true, false, {"Cup down"}},
        {"hidden while dragged", Vanisher::When::Drag, true, false, {"Cup down", "Cup drag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        PointerLog* cup = Touchable("Cup", {0, 0});
        auto* v = cup->go().AddComponent<Vanisher>();
        v->when = c.when;
        v->hide = c.hide;
        if (c.sameFrameUp) {
            Tap({0, 0});
        } else {
            Down({0, 0});
            StepFrames(3);
            Up({0, 0});
        }
        StepFrames(2);
        EXPECT_EQ(log, c.expected);
        // A destroyed object must not be touched again through `cup`. A hidden one still exists
        // and has to be removed before the next case.
        if (c.hide) Destroy(cup->gameObject());
        StepFrames(1);
    }
}

TEST_F(InputTest, WidgetDestroyedMidPressIsSafe) {
    int clicks = 0;
    Button* b = MakeButton("Btn", {0, 0}, {200, 200}, &clicks);
    // The counter set by MakeButton stays in place, so a count of 0 shows that the later release
    // did not click the destroyed button.
    b->onDown = [b] { Destroy(b->gameObject()); };
    Down(W({0, 0}));
    StepFrames(2);
    Up(W({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(input->PressedWidget(), nullptr);

    // A click that destroys its own button, then a second tap on the empty spot.
    Button* c = MakeButton("Btn2", {0, 0}, {200, 200}, &clicks);
    // Replaces the callback from MakeButton, so it has to count by itself, and does so before it
    // destroys the button that owns it.
    c->onClick = [c, &clicks] {
        ++clicks;
        Destroy(c->gameObject());
    };
    Tap(W({0, 0}));
    Tap(W({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, PointerAndKeyboardStateFollowTheFrame) {
    InputEvent key;
    key.kind = Kind::KeyDown;
    key.key = Key::Escape;
    // Only queued here. No frame runs until Down, so the key and the press arrive in the same
    // frame.
    InputQueue::Push(key);
    Down({1, 2});
    EXPECT_TRUE(Pointer::Held());
    EXPECT_TRUE(Pointer::PressedThisFrame());
    EXPECT_FALSE(Pointer::ReleasedThisFrame());
    EXPECT_TRUE(Keyboard::PressedThisFrame(Key::Escape));
    EXPECT_NEAR(Pointer::WorldPosition().x, 1.f, 1e-4f);
    EXPECT_NEAR(Pointer::WorldPosition().y, 2.f, 1e-4f);

    // Held is a lasting state, while the pressed flags hold for one frame. Escape got no release
    // event, yet its flag drops too.
    StepFrames(1);
    EXPECT_TRUE(Pointer::Held());
    EXPECT_FALSE(Pointer::PressedThisFrame());
    EXPECT_FALSE(Keyboard::PressedThisFrame(Key::Escape));

    Tap({0, 0});  // a second press while held ends the first
    EXPECT_FALSE(Pointer::Held());
    EXPECT_TRUE(Pointer::PressedThisFrame());
    EXPECT_TRUE(Pointer::ReleasedThisFrame());
}

TEST_F(InputTest, LetterboxedScreenStillHitsTheRightPlace) {
    // A 4:3 window: bars above and below, the 16:9 view in the middle.
    Camera::SetScreenSize(1200, 900);
    // At 16:9 a width of 1200 gives a height of 675, which leaves 225 of the 900 for the bars,
    // 112.5 on each side.
    Camera::SetViewport(Camera::Letterbox(1200, 900));
    int clicks = 0;
    MakeButton("Btn", {800, 400}, {100, 100}, &clicks);
    Tap(W({800, 400}));
    EXPECT_EQ(clicks, 1);
    // The button spans 750 to 850 in x, so this point misses it by 50 units and would click only
    // if the mapping were off.
    Tap(W({700, 400}));
    EXPECT_EQ(clicks, 1);
    // Camera is set through static calls rather than through an object of this test, so the values
    // are put back for the tests that follow.
    Camera::SetScreenSize(1920, 1080);
    Camera::SetViewport({0, 0, 1, 1});
}

}  // namespace
