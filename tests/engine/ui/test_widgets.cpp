// Widgets driven by real pointer events: the canvas mapping, button looks, toggle groups,
// slider drags, scroll view limits and clipping, image tweens.
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/InputQueue.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/SdlPlatform.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/PointerFixture.h"

namespace {

using Kind = InputEvent::Kind;

// Maps every gesture point from the canvas to the world before it becomes a pointer event, so the
// tests below can press at the same coordinates they give to Box.
class WidgetTest : public PointerTest {
protected:
    // Gestures here are at canvas points.
    Vec2 ToWorld(Vec2 canvasPoint) const override { return Canvas::ToWorld(canvasPoint); }

    // A press that slides from `from` to `to` in `steps` moves, then lets go.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        // The moves divide the path evenly and the last one lands on `to`, so the release adds no
        // travel of its own. From y = -60 to 90 in 4 steps, the moves are at -22.5, 15, 52.5 and
        // 90. The cast matters: with integer division i / steps would be 0 until the last move.
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    // Makes an object carrying an Image, under the fixture's canvas unless a parent is given. `at`
    // is local to that parent, so a box inside a slider or scroll content is placed from its
    // parent's origin and not from the canvas centre.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvas);
        go->SetLocalPosition({at.x, at.y, 0});
        go->AddComponent<Image>()->size = size;
        return go;
    }
};

// The tolerance of 0.001 a channel is finer than one 8-bit colour step, about 0.004, while still
// allowing for float rounding in a tint.
void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
    EXPECT_NEAR(a.a, b.a, 1e-3f);
}

// --- canvas -----------------------------------------------------------------------------------

TEST_F(WidgetTest, CanvasSpansTheCameraView) {
    // The canvas is 1920 x 1080 units with 108 units to a world unit, so the full box should be
    // 1080 / 108 = 10 world units high. Its rectangle starts at the lower left corner, which puts
    // r.y at -5.
    auto* full = Box("Full", {0, 0}, {1920, 1080})->GetComponent<Image>();
    const Rect r = full->WorldRect();
    EXPECT_NEAR(r.h, Camera::WorldHeight(), 1e-4f);
    EXPECT_NEAR(r.w, Camera::WorldWidth(), 1e-3f);
    EXPECT_NEAR(r.x, -Camera::WorldWidth() / 2, 1e-3f);
    EXPECT_NEAR(r.y, -5.f, 1e-4f);

    // A widget's canvas position and a sprite's world position compare directly.
    GameObject* corner = Box("Corner", {960, -540}, {10, 10});
    EXPECT_NEAR(corner->position().x, 960.f / 108.f, 1e-4f);
    EXPECT_NEAR(corner->position().y, -5.f, 1e-4f);

    // Under a scaled parent the canvas still fits the view.
    GameObject* holder = GameObject::Create("Holder");
    // The holder's scale and offset must be cancelled by Canvas::Create. If they leaked through,
    // the inner canvas would come out twice as large and 3 units to the right.
    holder->SetLocalScale({2, 2, 1});
    holder->SetLocalPosition({3, 1, 0});
    GameObject* inner = Canvas::Create("Inner", holder);
    EXPECT_NEAR(inner->lossyScale().x, 1.f / Canvas::kUnitsPerWorld, 1e-6f);
    EXPECT_NEAR(inner->position().x, 0.f, 1e-5f);
    // The lookup has to climb from the widget to the canvas it sits under, not fall back on the
    // fixture's own canvas.
    EXPECT_EQ(Canvas::Of(Box("Deep", {0, 0}, {1, 1}, inner)), inner->GetComponent<Canvas>());
}

// --- button looks ------------------------------------------------------------------------------

TEST_F(WidgetTest, ButtonLooksPressedOnlyWhileHeldOverIt) {
    GameObject* go = Box("Btn", {0, 0}, {200, 200});
    auto* b = go->AddComponent<Button>();
    auto* img = go->GetComponent<Image>();

    // The image is still white here, so its drawn colour under a press is the pressed tint itself.
    Down({0, 0});
    EXPECT_TRUE(b->ShowsPressed());
    ExpectColor(img->DrawnColor(), b->pressedTint);
    ExpectColor(img->color, Color::White());  // the game's colour is untouched
    // The button reaches 100 units each way from the centre, so x = 500 is well off it. The press
    // is not given up there: moving back below shows the pressed look again without a new Down.
    Move({500, 0});
    EXPECT_FALSE(b->ShowsPressed());
    ExpectColor(img->StateTint(), Color::White());
    Move({0, 0});
    EXPECT_TRUE(b->ShowsPressed());
    Up({0, 0});
    ExpectColor(img->StateTint(), Color::White());

    b->interactable = false;
    // The flag is a plain field, so the look is checked after a frame has run and had the chance
    // to pick the change up.
    StepFrames(1);
    ExpectColor(img->StateTint(), b->disabledTint);
    // A press on a disabled button must not be taken at all. Re-enabling it afterwards therefore
    // finds no leftover hold, and the tint returns to white.
    Down({0, 0});
    EXPECT_FALSE(b->Held());
    Up({0, 0});
    b->interactable = true;
    StepFrames(1);
    ExpectColor(img->StateTint(), Color::White());
}

TEST_F(WidgetTest, ScaleLookShrinksWhileHeldAndRestores) {
    GameObject* go = Box("Btn", {0, 0}, {200, 200});
    // A starting scale other than 1 shows that the shrink is relative: held, the scale is 2 * 0.95
    // = 1.9, and letting go must bring back 2 and not 1.
    go->SetLocalScale({2, 2, 1});
    auto* b = go->AddComponent<Button>();
    b->transition = Button::Transition::Scale;
    Down({0, 0});
    EXPECT_NEAR(go->localScale().x, 2 * 0.95f, 1e-5f);
    // At scale 2 the 200-unit button reaches 200 each way, so 600 is outside it.
    Move({600, 0});
    EXPECT_NEAR(go->localScale().x, 2.f, 1e-5f);
    Move({0, 0});
    EXPECT_NEAR(go->localScale().x, 2 * 0.95f, 1e-5f);
    go->SetActive(false);  // hidden while held: nothing stays shrunk
    EXPECT_NEAR(go->localScale().x, 2.f, 1e-5f);
    // The pointer is still down after the button was hidden, so the gesture is finished here.
    Up({0, 0});
}

TEST_F(WidgetTest, PressRunsClickLikeATapWhenItCould) {
    int clicks = 0;
    auto* b = Box("Btn", {0, 0}, {100, 100})->AddComponent<Button>();
    b->onClick = [&] { ++clicks; };
    // Of these three calls just the first finds the button both interactable and active, which is
    // why the count below is 1.
    b->Press();
    b->interactable = false;
    b->Press();
    b->interactable = true;
    b->gameObject()->SetActive(false);
    b->Press();
    EXPECT_EQ(clicks, 1);

    // A popup's backdrop over it keeps a key from it as it keeps a tap.
    b->gameObject()->SetActive(true);
    // The cover is created after the button under the same canvas, so it lies on top and is what a
    // pointer at the button's centre would meet.
    GameObject* cover = Box("Cover", {0, 0}, {1920, 1080});
    b->Press();
    EXPECT_EQ(clicks, 1) << "pressed through the cover";
    cover->SetActive(false);
    b->Press();
    EXPECT_EQ(clicks, 2);
}

// --- toggles -----------------------------------------------------------------------------------

TEST_F(WidgetTest, ToggleGroupKeepsAtMostOneOn) {
    // `on` holds the expected state of each toggle, in the same order as the indexes in `taps`.
    struct Case {
        const char* name;
        bool allowSwitchOff;
        std::vector<int> taps;  // indexes of the toggles tapped, in order
        std::vector<bool> on;
    };
    // Without allowSwitchOff the group must have one toggle on from the start, so no taps at all
    // still gives the first. With it nothing is on at first, and two taps on toggle 1 turn it on
    // and then off again, leaving none.
    const std::vector<Case> cases = {
        {"first is turned on at start", false, {}, {true, false, false}},
        {"tap moves the choice", false, {2}, {false, false, true}},
        {"tapping the chosen keeps it", false, {1, 1}, {false, true, false}},
        {"switch off allowed", true, {1, 1}, {false, false, false}},
        {"switch off allowed, then another", true, {0, 2}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create("Tabs", canvas);
        auto* group = root->AddComponent<ToggleGroup>();
        group->allowSwitchOff = c.allowSwitchOff;
        std::vector<Toggle*> toggles;
        for (int i = 0; i < 3; ++i) {
            // The toggles are 200 wide and 300 apart, so there are gaps of 100 between them and a
            // tap at i * 300 hits the centre of toggle i alone.
            GameObject* go = Box("T" + std::to_string(i), {i * 300.f, 0}, {200, 200}, root);
            auto* t = go->AddComponent<Toggle>();
            GameObject* mark = Box("Check", {0, 0}, {50, 50}, go);
            // The mark lies over the middle of its toggle, just where the tap lands. As a raycast
            // target it would stand between the pointer and the toggle.
            mark->GetComponent<Image>()->raycastTarget = false;
            t->checkmark = mark;
            t->SetGroup(group);
            toggles.push_back(t);
        }
        StepFrames(1);  // Start
        for (int i : c.taps) Tap({i * 300.f, 0});
        int onCount = 0;
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            EXPECT_EQ(toggles[i]->isOn(), c.on[i]) << "toggle " << i;
            EXPECT_EQ(toggles[i]->checkmark->activeSelf(), c.on[i]) << "checkmark " << i;
            onCount += toggles[i]->isOn();
        }
        EXPECT_LE(onCount, 1);
        // The group's own answer has to agree with a count made from the toggles themselves.
        EXPECT_EQ(group->AnyTogglesOn(), onCount == 1);
        // The next case puts its toggles at the same points, so the old ones are destroyed and a
        // frame is run before they could get in the way of its taps.
        Destroy(root);
        StepFrames(1);
    }
}

TEST_F(WidgetTest, ToggleReportsChangesOffBeforeOn) {
    GameObject* root = GameObject::Create("Lang", canvas);
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<std::string> heard;
    std::vector<Toggle*> toggles;
    for (const char* name : {"Korean", "English", "Japanese"}) {
        auto* t = Box(name, {0, 0}, {100, 100}, root)->AddComponent<Toggle>();
        t->SetGroup(group);
        // `name` is captured by value because it changes on each pass of the loop. The literal it
        // points to lives for the whole program, while `heard` is shared by all three callbacks so
        // that the order between toggles is recorded.
        t->onValueChanged = [&heard, name](bool on) {
            heard.push_back(std::string(name) + (on ? "+" : "-"));
        };
        toggles.push_back(t);
    }
    StepFrames(1);  // the group's Start picks the first
    EXPECT_EQ(heard, (std::vector<std::string>{"Korean+"}));
    heard.clear();
    toggles[1]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    // Each switch is heard as two events, the old choice going off before the new one comes on, so
    // a listener does not see two toggles on at once.
    EXPECT_EQ(heard, (std::vector<std::string>{"Korean-", "English+", "English-", "Japanese+"}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);

    heard.clear();
    // The silent setter mutes the callbacks but not the group's rule: toggle 2 still goes off, and
    // its change is not reported either.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(group->ActiveToggle(), toggles[0]);
    EXPECT_FALSE(toggles[2]->isOn());

    // A destroyed member leaves the group quietly.
    Destroy(toggles[0]->gameObject());
    StepFrames(1);
    // Losing the chosen toggle leaves the group with no choice. It does not pick another by
    // itself, and the dead pointer must not remain in the list or as the active one.
    EXPECT_EQ(group->ActiveToggle(), nullptr);
    EXPECT_EQ(group->toggles().size(), 2u);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
}

// --- slider ------------------------------------------------------------------------------------

class SliderTest : public WidgetTest {
protected:
    // The base SetUp has to run first, since the slider is made under the canvas it provides.
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject* go = GameObject::Create("Slider_Bgm", canvas);
        go->SetLocalPosition({100, 50, 0});
        slider = go->AddComponent<Slider>();
        slider->size = {400, 40};  // travel from x = -100 to 300 on the canvas
        GameObject* fillGo = Box("Fill", {0, 0}, {400, 30}, go);
        // The fill covers the track, so it is kept out of hit testing and presses reach the
        // slider. The handle below stays a target.
        fillGo->GetComponent<Image>()->raycastTarget = false;
        slider->fill = fillGo->GetComponent<Image>();
        handle = Box("Handle", {0, 0}, {60, 60}, go);
        slider->handle = handle;
        slider->onValueChanged = [this](float v) { heard.push_back(v); };
    }
    Slider* slider = nullptr;
    GameObject* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressAndDragMapToTheValue) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        float pressX, dragX;  // canvas x of the press on the track, then of the drag's end
        float afterPress, afterDrag;
    };
    // A press on the track gives min + (x + 100) / 400 * (max - min). At x = 0 that is 0.25 of the
    // range, or 25 in 0..100. With whole numbers, x = 0 gives 2.5, which rounds to 3, and x = 28
    // gives 3.2, which also ends at 3.
    const std::vector<Case> cases = {
        {"press a quarter in, drag to three quarters", 0, 1, false, 0, 200, 0.25f, 0.75f},
        {"drag past the right end clamps", 0, 1, false, 100, 900, 0.5f, 1.f},
        {"drag past the left end clamps", 0, 1, false, 100, -700, 0.5f, 0.f},
        {"range 0..100", 0, 100, false, 0, 20, 25.f, 30.f},
        {"whole numbers round", 0, 10, true, 0, 28, 3.f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // At the right end the handle covers x = 270 to 330, clear of the presses at 0 and 100, so
        // these land on the bare track and set the value at once.
        slider->SetValueWithoutNotify(c.max);  // handle out of the way, at the right end
        Down({c.pressX, 50});
        EXPECT_NEAR(slider->value(), c.afterPress, 1e-3f);
        Move({c.dragX, 60});  // a little off the track in y does not matter
        StepFrames(1);
        EXPECT_NEAR(slider->value(), c.afterDrag, 1e-3f);
        Up({c.dragX, 60});
        const float t = slider->normalizedValue();
        // Fill and handle follow the value, not the pointer. After the whole number case the value
        // 3 of 10 gives t = 0.3 and a handle at -200 + 120 = -80, although the pointer itself
        // stopped a little further on.
        EXPECT_NEAR(slider->fill->fillAmount, t, 1e-4f);
        EXPECT_NEAR(handle->localPosition().x, -200.f + 400.f * t, 1e-2f);
    }
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
    slider->SetValue(0.5f);  // handle centred at canvas x = 100
    heard.clear();
    // Treated as a press on the track, x = 120 would give 220 / 400 = 0.55. A grabbed handle keeps
    // its 20-unit offset from the pointer instead, so the value stays at 0.5 and nobody is
    // notified.
    Down({120, 50});  // 20 right of the handle's centre
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_TRUE(heard.empty());
    // The pointer travels 100 of the 400 units, which adds 0.25 to the value. This move is the one
    // change the listener hears, as the release at the same point adds nothing.
    Move({220, 50});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    Up({220, 50});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.75f, 1e-3f);
}

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyOnChange) {
    slider->SetValue(2.f);
    slider->SetValue(1.f);
    slider->SetValue(-3.f);
    // Setting 2 clamps to 1 and is heard, setting 1 then changes nothing and is silent, and -3
    // clamps to 0 and is heard.
    EXPECT_EQ(heard, (std::vector<float>{1.f, 0.f}));
    slider->interactable = false;
    // On an enabled slider these points would give 0.875 and then 1. Disabled, it must keep the 0
    // it was left with.
    Down({250, 50});
    Move({300, 50});
    Up({300, 50});
    EXPECT_EQ(slider->value(), 0.f);
}

// --- scroll view -------------------------------------------------------------------------------

class ScrollTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject* go = Box("Scroll", {0, 0}, {400, 400});  // viewport -200..200 both ways
        view = go->AddComponent<ScrollView>();
        view->size = {400, 400};
        // Inertia is off so that a list stays exactly where the drag leaves it. The tests about
        // coasting turn it on themselves.
        view->inertia = false;
        content = GameObject::Create("Content", go);
        view->content = content;
        // With a viewport 400 high, content 1000 high can scroll from 0 to 600.
        view->SetContentSize({400, 1000});
        for (int i = 0; i < 10; ++i) {
            // Content coordinates start at the viewport's top left corner, so at scroll 0 row i is
            // centred on the canvas at x = 0, y = 150 - 100 * i. Rows are 90 high at a pitch of
            // 100, which leaves a gap of 10 between neighbours.
            GameObject* row =
                Box("Row" + std::to_string(i), {200, -50.f - 100.f * i}, {380, 90}, content);
            auto* b = row->AddComponent<Button>();
            b->onClick = [this, i] { clicked.push_back(i); };
        }
        StepFrames(1);
    }
    // The canvas y of row i's centre, as the content stands now.
    float RowY(int i) const {
        // position() is in world units, and 108 turns it back into canvas units.
        return content->Find("Row" + std::to_string(i))->position().y * 108.f;
    }

    // The mouse moved to `at` and its wheel turned `notches` there, in one frame.
    void Wheel(Vec2 at, Vec2 notches) {
        // The wheel event carries no position of its own here, so the pointer has to be brought to
        // the spot first. Both events are queued before the frame is stepped.
        Push(Kind::PointerMove, at);
        InputEvent turn;
        turn.kind = Kind::Wheel;
        turn.wheel = notches;
        InputQueue::Push(turn);
        StepFrames(1);
    }

    ScrollView* view = nullptr;
    GameObject* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, DraggingScrollsWithinTheEnds) {
    struct Case {
        const char* name;
        float startScroll, dragDy;  // positive drags the content up
        float expected;
    };
    // The expected scroll is the start plus the drag, held within 0 to 600: 300 - 120 = 180, while
    // 0 + 5000 stops at 600. The whole drag counts, including the part that first told it from a
    // tap.
    const std::vector<Case> cases = {
        {"drag up scrolls down the list", 0, 150, 150},
        {"far past the bottom end clamps", 0, 5000, 600},
        {"drag down at the top stays", 0, -300, 0},
        {"back from the middle", 300, -120, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetScroll({0, c.startScroll});
        Drag({-150, -60}, {-150, -60 + c.dragDy});  // starts on a row
        EXPECT_NEAR(view->scroll().y, c.expected, 1e-2f);
        // Scrolling down the list moves the content up, so row 0 rises from its resting 150 by the
        // amount scrolled.
        EXPECT_NEAR(RowY(0), 150.f + c.expected, 1e-2f);
        EXPECT_TRUE(clicked.empty());  // a drag is never a click
    }
}

TEST_F(ScrollTest, ShortTapOnARowClicksIt) {
    Tap({0, 50});  // row 1 spans 10..90 at scroll 0
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    Drag({0, 50}, {0, 55}, 1);  // a wobble under the slop is still a tap
    EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
    EXPECT_NEAR(view->scroll().y, 0.f, 1e-4f);

    // When everything fits there is nothing to scroll, so a longer slide still clicks.
    view->SetContentSize({400, 300});
    // This 30-unit slide ends at y = 80, still on row 1, so the release can count as a click on
    // the same button.
    Drag({0, 50}, {0, 80}, 1);
    EXPECT_EQ(clicked, (std::vector<int>{1, 1, 1}));
}

TEST_F(ScrollTest, RowsOutsideTheViewportTakeNoPresses) {
    // Row 5 sits at y = -350, below the viewport's bottom edge at -200.
    Tap({0, -350});
    EXPECT_TRUE(clicked.empty());
    // Scrolling by 200 lifts row 5 from -350 to -150, inside the viewport. The same button that
    // ignored the tap before must now take one.
    view->SetScroll({0, 200});
    Tap({0, -150});  // row 5 now at -150
    EXPECT_EQ(clicked, (std::vector<int>{5}));
    Rect clip;
    // The clip belongs to the viewport and not to the row, so its height is 400 canvas units in
    // world terms, not the row's 90.
    ASSERT_TRUE(content->Find("Row5")->GetComponent<Image>()->ClipRect(clip));
    EXPECT_NEAR(clip.h, 400.f / 108.f, 1e-4f);
}

TEST_F(ScrollTest, ContentSizeChangesReclamp) {
    view->SetScroll({0, 600});
    // The range shrinks to 700 - 400 = 300, so the scroll of 600 is pulled back at once, without
    // waiting for a drag or a frame.
    view->SetContentSize({400, 700});
    EXPECT_NEAR(view->scroll().y, 300.f, 1e-4f);
    view->SetContentSize({400, 100});  // fits: nothing to scroll
    EXPECT_EQ(view->scroll().y, 0.f);
    // 1 stands for the top. With no range to divide by there is no real ratio, and the view
    // reports the top.
    EXPECT_EQ(view->verticalNormalizedPosition(), 1.f);
    view->SetScroll({50, 80});  // horizontal is off
    EXPECT_EQ(view->scroll(), (Vec2{0, 0}));
}

TEST_F(ScrollTest, ThrownListCoastsAndStopsAtTheEnd) {
    view->inertia = true;
    Down({-150, -150});
    // Three moves of 60 carry the list 180 and leave it with speed at the release, well short of
    // the end at 600, so there is room to coast.
    for (int i = 1; i <= 3; ++i) Move({-150, -150 + 60.f * i});
    Up({-150, 30});
    const float released = view->scroll().y;
    StepFrames(2);
    EXPECT_GT(view->scroll().y, released);
    StepSeconds(5);
    EXPECT_LE(view->scroll().y, view->MaxScroll().y);
    // The velocity has to become exactly zero, not merely small, and a resting view must stop
    // asking for frames.
    EXPECT_EQ(view->velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(view->WantsFrames());
}

TEST_F(ScrollTest, TheWheelScrollsTheListItTurnsOver) {
    struct Case {
        const char* name;
        Vec2 at;
        float startScroll, notches;  // notches away from the player are positive
        float expected;
        bool covered = false;  // a popup's backdrop lies over the list
    };
    // One notch moves the list 120 units, and turning towards the player, a negative count,
    // scrolls down it. Three notches back from 400 give 400 - 360 = 40, and 20 notches down would
    // give 2400 but stop at 600. The point y = 102 falls in the gap between row 1, which ends at
    // 95, and row 0, which starts at 105.
    const std::vector<Case> cases = {
        {"towards the player over a row", {0, 50}, 0, -1, 120},
        {"between two rows", {0, 102}, 0, -1, 120},
        {"three notches back from the middle", {-150, 50}, 400, 3, 40},
        {"away at the top stays", {0, 50}, 0, 1, 0},
        {"far past the bottom end clamps", {0, 50}, 0, -20, 600},
        {"beside the list nothing moves", {600, 0}, 0, -1, 0},
        {"under a popup's backdrop nothing moves", {0, 50}, 200, -1, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetScroll({0, c.startScroll});
        // Created last under the same canvas, the cover lies over the list and keeps the wheel
        // from reaching it.
        GameObject* cover = c.covered ? Box("Cover", {0, 0}, {1920, 1080}) : nullptr;
        Wheel(c.at, {0, c.notches});
        EXPECT_NEAR(view->scroll().y, c.expected, 1e-2f);
        EXPECT_NEAR(RowY(0), 150.f + c.expected, 1e-2f);
        EXPECT_TRUE(clicked.empty()) << "a turn of the wheel is never a click";
        if (cover) world.Destroy(cover);
        StepFrames(1);
    }
}

TEST_F(ScrollTest, ASidewaysListTakesTheUsualWheelTooAndCoastingStops) {
    view->vertical = false;
    view->horizontal = true;
    view->SetContentSize({1000, 400});
    // With vertical scrolling off, the ordinary wheel drives the horizontal axis: two notches
    // towards the player give 2 * 120 = 240. The sideways wheel has the opposite sign, so +1 in x
    // adds another 120.
    Wheel({0, 50}, {0, -2});
    EXPECT_NEAR(view->scroll().x, 240.f, 1e-2f) << "towards the player runs it on";
    Wheel({0, 50}, {1, 0});
    EXPECT_NEAR(view->scroll().x, 360.f, 1e-2f);

    // A list still coasting from a throw stops where the wheel puts it.
    view->vertical = true;
    view->horizontal = false;
    view->inertia = true;
    view->SetContentSize({400, 1000});
    Down({-150, -150});
    for (int i = 1; i <= 3; ++i) Move({-150, -150 + 60.f * i});
    Up({-150, 30});
    // The throw carried the list up by about 180 and one notch takes back 120, so it should rest
    // between its ends. Standing still afterwards then shows that the coasting was ended, not that
    // a limit was reached.
    Wheel({0, 50}, {0, 1});
    const float after = view->scroll().y;
    StepFrames(5);
    EXPECT_EQ(view->scroll().y, after);
}

// --- image tweens ------------------------------------------------------------------------------

TEST_F(WidgetTest, ImageTweensReachTheirTargets) {
    auto* img = Box("Gauge", {0, 0}, {100, 20})->GetComponent<Image>();
    img->fillMethod = FillMethod::Horizontal;
    Tweens::ImageColor(img, Color(1, 0, 0, 1), 0.5f);
    Tweens::Fill(img, 0.25f, 0.5f);
    StepSeconds(0.25f);
    // Halfway through, the fill needs only to lie between its start at 1 and its target, so the
    // check does not depend on the shape of the easing.
    EXPECT_GT(img->fillAmount, 0.25f);
    EXPECT_LT(img->fillAmount, 1.f);
    StepSeconds(0.3f);
    ExpectColor(img->color, Color(1, 0, 0, 1));
    EXPECT_NEAR(img->fillAmount, 0.25f, 1e-5f);

    // A fade drives alpha alone, so the red reached by the colour tween must survive it.
    Tweens::ImageFade(img, 0.f, 0.2f);
    StepSeconds(0.25f);
    ExpectColor(img->color, Color(1, 0, 0, 0));

    // A fill tween past the end stops at full.
    Tweens::Fill(img, 3.f, 0.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(img->fillAmount, 1.f);
}

// --- drawing, through the real renderer on an offscreen surface --------------------------------

class ImageDrawTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        std::string error;
        renderer = HeadlessRenderer(640, 360, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // renderer without checking it again.
        ASSERT_TRUE(renderer) << error;
        // An opaque blue backdrop, made first so that later images draw over it. Wherever a red
        // image is cut or missing, the pixel reads blue and RedAt gives false.
        auto* back = Box("Back", {0, 0}, {1920, 1080})->GetComponent<Image>();
        back->color = Color(0, 0, 1);
        back->cornerRadius = 0;
    }
    void TearDown() override {
        // The renderer goes before the world is torn down. The camera's settings are static and
        // outlive the test, so the usual screen size and viewport are put back for whichever test
        // runs next.
        renderer.reset();
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
        WidgetTest::TearDown();
    }
    Image* Red(Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        auto* img = Box("Red", at, size, parent)->GetComponent<Image>();
        img->color = Color(1, 0, 0);
        img->cornerRadius = 0;
        return img;
    }
    // Whether the pixel under a canvas point is (nearly) pure red.
    bool RedAt(Vec2 canvasPoint) {
        // Every call draws a new frame, so a change made to an image just before is already in the
        // pixels.
        renderer->RenderFrame(world);
        std::vector<Color32> px;
        int w = 0, h = 0;
        if (!renderer->ReadPixels(px, w, h)) {
            // Returning false alone would satisfy an EXPECT_FALSE, so the failed read is recorded
            // as a failure in its own right.
            ADD_FAILURE() << "no pixels";
            return false;
        }
        const Vec2 wp = Canvas::ToWorld(canvasPoint);
        const Vec2 s = Camera::WorldToScreen({wp.x, wp.y, 0});
        // Pixels are stored row by row, so the index is y * w + x. On a 640 x 360 surface the
        // canvas centre is pixel (320, 180), index 180 * 640 + 320 = 115520. A point off the
        // surface either throws in at() or reads some other pixel, so callers stay inside the
        // view.
        const Color32 c = px.at(static_cast<std::size_t>(s.y) * w + static_cast<std::size_t>(s.x));
        return c.r > 230 && c.g < 25 && c.b < 25;
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(ImageDrawTest, StraightFillsCutTheFlatShape) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        bool fromEnd;
        // Red at the centres of the lower-left, lower-right, upper-left and upper-right quarters.
        bool ll, lr, ul, ur;
    };
    // The sample points lie a quarter and three quarters of the way across and up. A half fill
    // reaches one of each pair, and four fifths passes the three-quarter mark, so all four are
    // red. With no fill method the amount of 0.2 must be ignored.
    const std::vector<Case> cases = {
        {"no fill draws it all", FillMethod::None, 0.2f, false, true, true, true, true},
        {"horizontal half", FillMethod::Horizontal, 0.5f, false, true, false, true, false},
        {"horizontal half from the right", FillMethod::Horizontal, 0.5f, true, false, true, false,
         true},
        {"vertical half", FillMethod::Vertical, 0.5f, false, true, true, false, false},
        {"vertical half from the top", FillMethod::Vertical, 0.5f, true, false, false, true, true},
        {"four fifths across", FillMethod::Horizontal, 0.8f, false, true, true, true, true},
        {"empty", FillMethod::Horizontal, 0.f, false, false, false, false, false},
    };
    Image* img = Red({0, 0}, {400, 400});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        img->fillFromEnd = c.fromEnd;
        EXPECT_EQ(RedAt({-100, -100}), c.ll);
        EXPECT_EQ(RedAt({100, -100}), c.lr);
        EXPECT_EQ(RedAt({-100, 100}), c.ul);
        EXPECT_EQ(RedAt({100, 100}), c.ur);
    }
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.8f;
    // The last case left the fill starting from the left. It runs from -200 for 0.8 * 400 = 320
    // units and ends at 120, so 150 is past it.
    EXPECT_FALSE(RedAt({150, 0}));  // the last fifth stays empty
}

TEST_F(ImageDrawTest, RadialFillWithoutASpriteStillCuts) {
    Image* img = Red({0, 0}, {400, 400});
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 1.f;
    EXPECT_TRUE(RedAt({-100, -100}));
    EXPECT_TRUE(RedAt({100, 100}));
    img->fillAmount = 0.5f;
    // Half a turn covers one side and leaves the opposite one, whatever side it starts on.
    const bool l = RedAt({-100, 0}), r = RedAt({100, 0}), b = RedAt({0, -100}), t = RedAt({0, 100});
    // Accepting a difference on either axis keeps the test free of the start angle and direction.
    // A shape left whole or drawn empty would make both pairs equal and fail.
    EXPECT_TRUE((l != r) || (b != t)) << l << r << b << t;
}

TEST_F(ImageDrawTest, ScrollViewClipsItsContent) {
    GameObject* go = GameObject::Create("Scroll", canvas);
    auto* view = go->AddComponent<ScrollView>();
    view->size = {400, 400};
    GameObject* content = GameObject::Create("Content", go);
    view->content = content;
    view->SetContentSize({400, 1200});
    // The viewport spans -200..200; the red runs from its top edge to 400 below it.
    Red({200, -300}, {400, 600}, content);
    // The red is centred at (0, -100) on the canvas and runs from 200 down to -400. So y = -300
    // below is inside the image, and just the clipping can keep it from showing.
    EXPECT_TRUE(RedAt({0, -150}));
    EXPECT_FALSE(RedAt({0, -300}));  // cut at the viewport's bottom
    view->SetScroll({0, 300});       // now the red runs from 500 down to -100
    EXPECT_TRUE(RedAt({0, 150}));
    EXPECT_FALSE(RedAt({0, 300}));  // cut at the viewport's top
    // This point is inside the viewport but below the red, which now ends at -100, so the backdrop
    // shows.
    EXPECT_FALSE(RedAt({0, -150}));
}

TEST_F(ImageDrawTest, PreserveAspectFitsTheSpriteInside) {
    Image* img = Red({0, 0}, {400, 400});
    // The sprite is plain white, so tinted by the image's colour it draws as pure red, and its 2:1
    // shape differs from the square it is put in.
    img->sprite = Sprite::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
        "<rect width='200' height='100' fill='#ffffff'/></svg>",
        {2, 1});
    ASSERT_TRUE(img->sprite);
    EXPECT_TRUE(RedAt({0, 150}));  // stretched over the whole square
    img->preserveAspect = true;
    // Fitted to the width, the sprite is 400 / 2 = 200 high and spans y = -100 to 100. The point
    // at 150 falls outside, while x = -180 below shows that the full width is still used.
    EXPECT_FALSE(RedAt({0, 150}));  // a 400 x 200 band in the middle
    EXPECT_TRUE(RedAt({0, 50}));
    EXPECT_TRUE(RedAt({-180, 0}));
}

}  // namespace
