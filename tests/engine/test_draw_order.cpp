// The drawing order as it is kept between frames: whatever a frame changes in the hierarchy, in
// activity, in components or in sorting orders, the next frame's order is the one a fresh walk
// would give (sprites by sorting order then hierarchy order, then widgets).
#include <functional>
#include <string>
#include <vector>

#include "engine/DrawOrder.h"
#include "engine/Drawable.h"
#include "tests/support/WorldFixture.h"

namespace {

// Stands for a sprite or a widget; read back by its object's name.
struct Mark : Drawable {
    bool widget = false;
    bool IsWidget() const override { return widget; }
    void Draw(Renderer&) override {}
};

// Runs one change from inside a frame's Update, as the game's behaviours make them.
struct Change : Behaviour {
    std::function<void()> now;
    void Update() override {
        if (now) std::exchange(now, nullptr)();
    }
};

struct Scene {
    GameObject *a, *b, *b1, *c, *w;
};

struct OrderCase {
    const char* what;
    std::function<void(Scene&)> prepare;  // before the order is first read, may be empty
    std::function<void(Scene&)> change;   // during the next frame
    std::vector<std::string> expected;
};

class DrawOrderTest : public WorldTest {
protected:
    static Mark* Add(GameObject* go, int sortingOrder, bool widget = false) {
        auto* m = go->AddComponent<Mark>();
        m->sortingOrder = sortingOrder;
        m->widget = widget;
        return m;
    }
    // A (1), B (0) holding B1 (0), C (0), and the widget W: B, B1, C, A, then W.
    Scene Build() {
        Scene s;
        s.a = GameObject::Create("A");
        Add(s.a, 1);
        s.b = GameObject::Create("B");
        Add(s.b, 0);
        s.b1 = GameObject::Create("B1", s.b);
        Add(s.b1, 0);
        s.c = GameObject::Create("C");
        Add(s.c, 0);
        s.w = GameObject::Create("W");
        Add(s.w, 0, true);
        return s;
    }
    std::vector<std::string> Names() {
        std::vector<Drawable*> order;
        DrawOrder::Collect(world, order);
        std::vector<std::string> names;
        names.reserve(order.size());
        for (const Drawable* d : order) names.push_back(d->gameObject()->name);
        return names;
    }
};

TEST_F(DrawOrderTest, AChangeMadeDuringAFrameIsInTheNextFramesOrder) {
    const OrderCase cases[] = {
        {"an object made",
         {},
         [](Scene&) { Add(GameObject::Create("E"), 0); },
         {"B", "B1", "C", "E", "A", "W"}},
        {"an object destroyed with its child", {}, [](Scene& s) { Destroy(s.b); }, {"C", "A", "W"}},
        {"a child moved to another parent",
         {},
         [](Scene& s) { s.b1->SetParent(s.a); },
         {"B1", "B", "C", "A", "W"}},
        {"an object moved among its siblings",
         {},
         [](Scene& s) { s.c->SetSiblingIndex(0); },
         {"C", "B", "B1", "A", "W"}},
        {"a parent hidden", {}, [](Scene& s) { s.b->SetActive(false); }, {"C", "A", "W"}},
        {"a hidden parent shown again",
         [](Scene& s) { s.b->SetActive(false); },
         [](Scene& s) { s.b->SetActive(true); },
         {"B", "B1", "C", "A", "W"}},
        {"a drawable disabled",
         {},
         [](Scene& s) { s.b->GetComponent<Mark>()->SetEnabled(false); },
         {"B1", "C", "A", "W"}},
        {"a drawable destroyed, its object kept",
         {},
         [](Scene& s) { Destroy(s.c->GetComponent<Mark>()); },
         {"B", "B1", "A", "W"}},
        {"a drawable added to a drawn object",
         {},
         [](Scene& s) { Add(s.a, 0); },
         {"A", "B", "B1", "C", "A", "W"}},
        {"a sorting order changed, nothing else",
         {},
         [](Scene& s) { s.b1->GetComponent<Mark>()->sortingOrder = 2; },
         {"B", "C", "A", "B1", "W"}},
    };
    for (const OrderCase& c : cases) {
        world.LoadScene(world.RegisterScene(c.what, [](World&) {}));
        Scene s = Build();
        if (c.prepare) c.prepare(s);
        auto* change = GameObject::Create("Changer")->AddComponent<Change>();
        StepFrames(1);
        Names();  // the order drawn before the change, kept
        change->now = [&] { c.change(s); };
        StepFrames(1);
        EXPECT_EQ(Names(), c.expected) << c.what;
    }
}

}  // namespace
