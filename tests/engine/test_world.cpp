// The object model: destroy semantics, lookups, activity hooks, scenes and survivors.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "tests/support/WorldFixture.h"

namespace {

// Builds small object trees, changes them between frames or from inside an Update, and steps the
// world to see what follows. Results are read through lookups and Ref handles, or from logs that
// the behaviours write as the world calls their hooks. Destroying and hiding take effect for
// lookups and hooks within the call, while Start and Update wait for a frame, so the place of each
// step among the checks matters. A behaviour gets its log after AddComponent returns and before
// the next frame. Tests that loop over cases give each one a new parent or a new scene, so the
// cases do not mix.
struct HookLog : Behaviour {
    std::shared_ptr<std::vector<std::string>> log;
    std::string tagName;
    void Say(const char* what) {
        // A hook called from inside AddComponent finds no log yet and leaves no entry. That is why
        // the lists expected for objects shown from the start have no OnEnable.
        if (log) log->push_back(tagName + ":" + what);
    }
    void Start() override { Say("Start"); }
    void OnEnable() override { Say("OnEnable"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

}  // namespace

using ObjectTest = WorldTest;

TEST_F(ObjectTest, DestroyedChildIsNotFoundInTheSameFrameButItsPointerStaysValid) {
    GameObject* panel = GameObject::Create("Panel");
    GameObject* child = GameObject::Create("Item", panel);
    // Holds the same object as the raw pointer, to show the two apart: the handle turns null at
    // the destroy, the pointer can be read until the frame ends.
    Ref<GameObject> ref = child;
    Destroy(child);
    EXPECT_EQ(panel->Find("Item"), nullptr);
    EXPECT_EQ(world.Find("Item"), nullptr);
    EXPECT_FALSE(ref) << "a Ref reads as null from the destroy call on";
    EXPECT_EQ(child->name, "Item") << "the memory lives until the frame ends";
    EXPECT_EQ(panel->childCount(), 0u);
    // The memory may go in this step, so from here on the handle is read and the raw pointer is
    // not.
    StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, DestroyTakesTheSubtreeAndCallsHooksInOrder) {
    auto log = std::make_shared<std::vector<std::string>>();
    GameObject* root = GameObject::Create("Root");
    GameObject* leaf = GameObject::Create("Leaf", root);
    auto* a = root->AddComponent<HookLog>();
    a->log = log;
    a->tagName = "root";
    auto* b = leaf->AddComponent<HookLog>();
    b->log = log;
    b->tagName = "leaf";
    Ref<HookLog> leafRef = b;
    // Hooks run inside this call: OnDisable from the parent down, then OnDestroy from the child
    // up, so a parent's OnDestroy comes after its children's. No frame has run, so there is no
    // Start in the log, yet both closing hooks are still called.
    Destroy(root);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(*log, (std::vector<std::string>{"root:OnDisable", "leaf:OnDisable", "leaf:OnDestroy",
                                              "root:OnDestroy"}));
}

TEST_F(ObjectTest, DelayedDestroyFollowsTimeScale) {
    GameObject* alert = GameObject::Create("Alert");
    Ref<GameObject> ref = alert;
    Destroy(alert, 4.f);
    StepSeconds(3.9f);
    EXPECT_TRUE(ref);
    GameClock::SetTimeScale(0);
    StepSeconds(10.f);
    EXPECT_TRUE(ref) << "a paused game does not count toward the delay";
    GameClock::SetTimeScale(1);
    // 3.9 + 0.2 = 4.1 seconds of game time, just past the delay; the ten paused seconds add
    // nothing.
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, LookupsByNamePathAndTagSeeOnlyShownObjectsByName) {
    GameObject* game = GameObject::Create("Game");
    GameObject* making = GameObject::Create("P_Making", game);
    GameObject* tab = GameObject::Create("Tab", making);
    GameObject* toggle = GameObject::Create("Toggle", tab);
    toggle->tag = "lang";
    EXPECT_EQ(world.Find("Game/P_Making/Tab/Toggle"), toggle);
    // A path given to an object starts below that object, so the panel's own name is left out.
    EXPECT_EQ(making->Find("Tab/Toggle"), toggle);
    EXPECT_EQ(world.Find("Toggle"), toggle);
    EXPECT_EQ(world.FindWithTag("lang"), toggle);
    EXPECT_EQ(toggle->Path(), "Game/P_Making/Tab/Toggle");
    making->SetActive(false);
    EXPECT_EQ(world.Find("Toggle"), nullptr) << "a hidden object is not found by name";
    EXPECT_EQ(world.Find("Game/P_Making/Tab/Toggle"), toggle) << "but a path reaches it";
    // shown() takes the parents into account, activeSelf() just the object's own switch, which
    // nobody turned off.
    EXPECT_FALSE(toggle->shown());
    EXPECT_TRUE(toggle->activeSelf());
}

// Depth first, the scene before the survivors: a hidden object found before a shown one of the
// same name deeper down when hidden ones count, and the shown one when they do not.
TEST_F(ObjectTest, TheFirstOfANameIsTheFirstInHierarchyOrder) {
    GameObject* panel = GameObject::Create("Panel");
    GameObject* hidden = GameObject::Create("Cup", panel);
    hidden->SetActive(false);
    // Puts the shown Cup two levels deeper than the hidden one, but still ahead of the objects
    // made at the top level after Panel.
    GameObject* shelf = GameObject::Create("Shelf", panel);
    GameObject* shown = GameObject::Create("Cup", GameObject::Create("Tray", shelf));
    GameObject* survivor = GameObject::Create("Cup");
    // Moves this Cup behind the whole scene in search order: it was made before the next one, yet
    // comes last in the lists below.
    world.DontDestroyOnLoad(survivor);
    GameObject* later = GameObject::Create("Cup");
    // The second argument limits the search to shown objects. With false the hidden Cup directly
    // under Panel comes first; with true the search goes on down to the one on the Tray.
    EXPECT_EQ(world.FindFirst("Cup", false), hidden);
    EXPECT_EQ(world.FindFirst("Cup", true), shown);
    EXPECT_EQ(world.Find("Cup"), shown);
    EXPECT_EQ(world.FindAll("Cup", false),
              (std::vector<GameObject*>{hidden, shown, later, survivor}));
    EXPECT_EQ(world.FindAll("Cup", true), (std::vector<GameObject*>{shown, later, survivor}));
    EXPECT_EQ(world.FindFirst("Mug", false), nullptr);
}

TEST_F(ObjectTest, StartRunsOnceBeforeTheFirstUpdateAndWaitsForActivity) {
    auto log = std::make_shared<std::vector<std::string>>();
    GameObject* go = GameObject::Create("Late");
    go->SetActive(false);
    auto* h = go->AddComponent<HookLog>();
    // Set while the object is still inactive, so the OnEnable that comes with activation is
    // recorded, unlike for an object active from the start.
    h->log = log;
    h->tagName = "h";
    StepFrames(2);
    EXPECT_TRUE(log->empty());
    go->SetActive(true);
    StepFrames(2);
    // Two frames were stepped, so a Start repeated in the second would show here as a third entry.
    EXPECT_EQ(*log, (std::vector<std::string>{"h:OnEnable", "h:Start"}));
}

// However it comes to be shown (its parent, its own switch, or after being hidden again before
// its first frame), a behaviour gets its Start exactly once, before its first shown frame.
TEST_F(ObjectTest, AHiddenBehaviourGetsItsStartOnceWhenItIsFirstShown) {
    struct Case {
        const char* what;
        // hide runs after the behaviour is added but before any frame, so its Start is still due;
        // show then has to bring it about.
        std::function<void(GameObject&parent, GameObject&go, Behaviour&b)> hide, show;
    };
    const Case cases[] = {
        {"its parent", [](GameObject& p, GameObject&, Behaviour&) { p.SetActive(false); },
         [](GameObject& p, GameObject&, Behaviour&) { p.SetActive(true); }},
        {"its own switch", [](GameObject&, GameObject&, Behaviour& b) { b.SetEnabled(false); },
         [](GameObject&, GameObject&, Behaviour& b) { b.SetEnabled(true); }},
        {"shown and hidden within one frame",
         [](GameObject&, GameObject& go, Behaviour&) { go.SetActive(false); },
         [](GameObject&, GameObject& go, Behaviour&) {
             // Three switches with no frame between them: a Start queued at each activation would
             // run twice.
             go.SetActive(true);
             go.SetActive(false);
             go.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<std::vector<std::string>>();
        GameObject* parent = GameObject::Create(std::string("Parent ") + c.what);
        GameObject* go = GameObject::Create("Child", parent);
        auto* h = go->AddComponent<HookLog>();
        h->log = log;
        h->tagName = "h";
        c.hide(*parent, *go, *h);
        StepFrames(3);
        EXPECT_EQ(std::count(log->begin(), log->end(), "h:Start"), 0) << c.what;
        c.show(*parent, *go, *h);
        // Three frames and not one, so that a repeated Start has time to show.
        StepFrames(3);
        EXPECT_EQ(std::count(log->begin(), log->end(), "h:Start"), 1) << c.what;
    }
}

// Behaviours with nothing to do each frame stop being called; those with an Update are called
// every frame, whatever is added or destroyed around them.
struct Counting : Behaviour {
    int updates = 0;
    std::function<void(Counting&)> during;
    void Update() override {
        ++updates;
        // The function is moved out of the member before it is called, so it runs once however
        // many frames follow.
        if (during) std::exchange(during, nullptr)(*this);
    }
};
// Overrides nothing, so it stands for a behaviour the frame pass can leave out.
struct Idle : Behaviour {};

TEST_F(ObjectTest, EveryUpdateRunsEachFrameAsBehavioursComeAndGo) {
    std::vector<GameObject*> idle;
    // Created before the counting behaviours, so that destroying some of them later opens gaps
    // ahead of those in the list.
    for (int i = 0; i < 5; ++i) idle.push_back(GameObject::Create("Idle"));
    for (GameObject* go : idle) go->AddComponent<Idle>();
    auto* first = GameObject::Create("First")->AddComponent<Counting>();
    Counting* added = nullptr;
    // Added from inside an Update, with enough company that the list moves in memory.
    first->during = [&](Counting& self) {
        // The running behaviour's own object takes the new components, so the list grows while the
        // pass is in the middle of it.
        for (int i = 0; i < 64; ++i) self.gameObject()->AddComponent<Idle>();
        added = GameObject::Create("Added")->AddComponent<Counting>();
    };
    StepFrames(3);
    // Stops the test here, as the lines below read through this pointer.
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(first->updates, 3);
    // It was added in the first of three frames and left out of that frame's pass, so it has 2
    // updates against 3.
    EXPECT_EQ(added->updates, 2) << "from the frame after it was added";

    // Holes before them close up; each keeps being called, the idle ones stay quiet.
    Destroy(idle[0]);
    Destroy(idle[3]);
    // Two more frames take the counts from 3 to 5 and from 2 to 4; a skipped or doubled call after
    // the gaps close would break one of them.
    StepFrames(2);
    EXPECT_EQ(first->updates, 5);
    EXPECT_EQ(added->updates, 4);
    first->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(first->updates, 5);
    first->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(first->updates, 6);
}

// Updates run in the order the behaviours were added, whatever an earlier Update of the same
// frame does to a later one (or a later one to an earlier one), and frame after frame as the
// list closes up behind the destroyed.
struct Logged : Behaviour {
    // Has to be set before the behaviour's first Update, which writes to it without a check.
    std::vector<std::string>* log = nullptr;
    std::function<void()> act;  // run during its next Update
    void Update() override {
        log->push_back(go().name);
        // Moving act out first lets the running function store a new act for the next frame: the
        // assignment replaces an empty member and not the closure being executed. Cases below use
        // this to spread their changes over two frames.
        if (act) std::exchange(act, nullptr)();
    }
};

TEST_F(ObjectTest, UpdatesKeepTheirOrderAsAFrameChangesTheBehaviours) {
    struct Case {
        const char* what;
        // Given A, B, C and D, arranges what happens during the next frames.
        std::function<void(std::map<std::string, Logged*>&)> arrange;
        // The names logged in three frames in a row, the first being the one in which the arranged
        // act runs.
        std::vector<std::string> frames[3];
    };
    using All = std::map<std::string, Logged*>;
    const Case cases[] = {
        {"an object made by an earlier Update",
         [](All& b) {
             b["A"]->act = [&b] {
                 b["E"] = GameObject::Create("E")->AddComponent<Logged>();
                 // Given right after creation, in time for the first Update one frame later.
                 b["E"]->log = b["A"]->log;
             };
         },
         {{"A", "B", "C", "D"}, {"A", "B", "C", "D", "E"}, {"A", "B", "C", "D", "E"}}},
        {"a later one destroyed, then another a frame on",
         [](All& b) {
             b["A"]->act = [&b] {
                 // C comes after A in the order, so it already misses this frame: A, B, D. B goes
                 // the same way in the next frame, leaving A and D.
                 Destroy(b["C"]->gameObject());
                 b["A"]->act = [&b] { Destroy(b["B"]->gameObject()); };
             };
         },
         {{"A", "B", "D"}, {"A", "D"}, {"A", "D"}}},
        {"an earlier one destroyed by a later one",
         [](All& b) { b["D"]->act = [&b] { Destroy(b["A"]->gameObject()); }; },
         {{"A", "B", "C", "D"}, {"B", "C", "D"}, {"B", "C", "D"}}},
        {"a later one hidden, shown again a frame on",
         [](All& b) {
             b["A"]->act = [&b] {
                 b["C"]->go().SetActive(false);
                 // A runs before C, so C is back in time for its turn in the same frame, and at
                 // its old place between B and D.
                 b["A"]->act = [&b] { b["C"]->go().SetActive(true); };
             };
         },
         {{"A", "B", "D"}, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}}},
        {"a later one moved under an earlier one's object",
         [](All& b) { b["A"]->act = [&b] { b["D"]->go().SetParent(b["A"]->gameObject()); }; },
         {{"A", "B", "C", "D"}, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}}},
        {"a later one disabled by an earlier one",
         [](All& b) { b["B"]->act = [&b] { b["C"]->SetEnabled(false); }; },
         {{"A", "B", "D"}, {"A", "B", "D"}, {"A", "B", "D"}}},
    };
    for (const Case& c : cases) {
        // An empty scene under the case's name; loading it removes the objects of the case before.
        world.LoadScene(world.RegisterScene(c.what, [](World&) {}));
        // The behaviours keep a pointer to this local, so no frame may run between the end of one
        // case and the load that starts the next.
        std::vector<std::string> log;
        All all;
        for (const char* name : {"A", "B", "C", "D"}) {
            // Quiet company between them, which the pass skips.
            GameObject::Create("Idle")->AddComponent<Idle>();
            all[name] = GameObject::Create(name)->AddComponent<Logged>();
            all[name]->log = &log;
        }
        // Lets the behaviours have a plain first frame, so the recorded ones start from a settled
        // list. Its log entries are cleared below.
        StepFrames(1);
        c.arrange(all);
        for (const auto& expected : c.frames) {
            log.clear();
            StepFrames(1);
            EXPECT_EQ(log, expected) << c.what;
        }
    }
}

TEST_F(ObjectTest, WorldTransformComposesThroughParents) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetLocalScale({0.5f, 0.5f, 1});
    canvas->SetLocalPosition({1, 1, 0});
    GameObject* item = GameObject::Create("Item", canvas);
    item->SetLocalPosition({4, -2, 0});
    // The parent's scale is applied before its position: 1 + 0.5 * 4 = 3 and 1 + 0.5 * -2 = 0.
    EXPECT_EQ(item->position(), (Vec3{3, 0, 0}));
    item->SetPosition({0, 0, 0});
    // The same steps undone: (0 - 1) / 0.5 = -2 on both axes.
    EXPECT_EQ(item->localPosition(), (Vec3{-2, -2, 0}));
    GameObject* other = GameObject::Create("Other");
    item->SetParent(other);
    EXPECT_EQ(item->position(), (Vec3{0, 0, 0})) << "world position stays";
}

TEST_F(ObjectTest, SceneLoadKeepsSurvivorsAndRebuilds) {
    int builds = 0;
    // Registering stores the builder without running it; the count of 1 at the end comes from the
    // load alone. Scenes are numbered in the order they are registered, so Title is 0 and Game is
    // 1.
    world.RegisterScene("Title", [&](World&) {
        ++builds;
        GameObject::Create("TitleMngr");
    });
    world.RegisterScene("Game", [&](World&) { GameObject::Create("GameMngr"); });
    world.LoadScene(0);
    GameObject* sound = GameObject::Create("SoundMngr");
    world.DontDestroyOnLoad(sound);
    // A handle and not a pointer, so that it can be tested after the load has destroyed the
    // object.
    Ref<GameObject> title = world.Find("TitleMngr");
    world.LoadScene(1);
    EXPECT_FALSE(title);
    EXPECT_NE(world.Find("GameMngr"), nullptr);
    // Compares pointers, so the survivor must be the same object and not one built again.
    EXPECT_EQ(world.Find("SoundMngr"), sound);
    EXPECT_EQ(world.SceneName(), "Game");
    EXPECT_EQ(builds, 1);
}

TEST_F(ObjectTest, TemplatesInstantiateFreshCopies) {
    // The builder makes its objects under the parent it is given and returns the top one, which
    // Instantiate passes on to its caller.
    world.RegisterTemplate("Prefabs/t_3", [](GameObject* parent) {
        GameObject* go = GameObject::Create("t_3", parent);
        GameObject::Create("Particle", go);
        return go;
    });
    GameObject* parent = GameObject::Create("Holder");
    GameObject* a = Instantiate("Prefabs/t_3", parent);
    GameObject* b = Instantiate("Prefabs/t_3", parent);
    // The checks below read through a, so a null result must end the test here.
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_NE(a->Find("Particle"), nullptr);
    // An unknown name gives null.
    EXPECT_EQ(world.FindTemplate("Prefabs/none"), nullptr);
}
