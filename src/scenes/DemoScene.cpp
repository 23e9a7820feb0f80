/*
 * Builds a small playable scene of world sprites with colliders plus canvas text and a button.
 * BuildDemoScene creates the objects and wires up the behaviours, which then run on callbacks:
 * pointer events move the cup, trigger events on the tray update a count and a tint, and a routine
 * retypes the greeting. The behaviours reach labels and renderers through Ref fields that are
 * filled in after AddComponent, and they test each one before use. The button's callback carries
 * its own counter and makes the falling ice.
 */
#include "scenes/DemoScene.h"

#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Pointer.h"
#include "platform/Rigidbody2D.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/World.h"

namespace {

// The warm café palette.
constexpr Color kCoffee = Color::FromBytes(111, 78, 55);
constexpr Color kCaramel = Color::FromBytes(214, 150, 84);

const char* const kCupSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="140" viewBox="0 0 120 140">
  <path d="M14 20 H106 L94 128 Q92 136 84 136 H36 Q28 136 26 128 Z" fill="#fffaf2" stroke="#6f4e37" stroke-width="6"/>
  <rect x="20" y="54" width="80" height="30" rx="6" fill="#d69654"/>
  <rect x="8" y="10" width="104" height="16" rx="8" fill="#6f4e37"/>
</svg>)";

const char* const kTraySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="260" height="80" viewBox="0 0 260 80">
  <rect x="4" y="20" width="252" height="52" rx="26" fill="#98d4bb" stroke="#5c9c84" stroke-width="6"/>
</svg>)";

const char* const kBowlSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="160" viewBox="0 0 300 160">
  <path d="M10 10 H290 Q280 150 150 150 Q20 150 10 10 Z" fill="#f2d7b6" stroke="#6f4e37" stroke-width="8"/>
</svg>)";

const char* const kIceSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">
  <rect x="4" y="4" width="52" height="52" rx="12" fill="#dff4ff" stroke="#8cc8e8" stroke-width="4"/>
  <path d="M16 18 L28 14" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>
</svg>)";

// Follows the pointer while held.
class DemoDrag : public Behaviour {
public:
    // Remembers where the object was grabbed, so it doesn't jump to centre itself on the pointer.
    // Held at (-3.8, 0.9) with the object at (-4, 0.5), the offset is (-0.2, -0.4); dragging to
    // (0, -3) then puts it at (-0.2, -3.4). The z terms cancel, so depth stays out of the offset.
    void OnPointerDown(const PointerEvent& e) override {
        m_offset =
            gameObject()->position() - Vec3{e.world.x, e.world.y, gameObject()->position().z};
    }
    void OnPointerDrag(const PointerEvent& e) override {
        gameObject()->SetPosition(
            {e.world.x + m_offset.x, e.world.y + m_offset.y, gameObject()->position().z});
    }

private:
    Vec3 m_offset{};
};

// Counts what enters it and lights up while something is inside.
class DemoArea : public Behaviour {
public:
    Ref<TextLabel> label;
    Ref<SpriteRenderer> look;
    void OnTriggerEnter(Collider2D&) override {
        ++m_entered;
        ++m_inside;
        Refresh();
    }
    void OnTriggerExit(Collider2D&) override {
        --m_inside;
        Refresh();
    }

private:
    // Either Ref may be empty, and that part is then skipped. After two entries and one exit the
    // text reads 1 inside and 2 entered, and the tint stays on until the inside count returns to
    // 0.
    void Refresh() {
        if (label)
            label->SetText("on the tray: " + std::to_string(m_inside) + "  (entered " +
                           std::to_string(m_entered) + ")");
        if (look) look->color = m_inside > 0 ? Color::FromBytes(255, 236, 170) : Color::White();
    }
    int m_entered = 0, m_inside = 0;
};

// Types a greeting in each language in turn.
class DemoGreeting : public Behaviour {
public:
    Ref<TextLabel> label;
    void Start() override { StartRoutine("Greet", Greet()); }

private:
    Routine Greet() {
        const char* const greetings[] = {
            "<color='#6f4e37'>Welcome to</color> <color='#d69654'>Daybrew</color>!",
            "<color='#6f4e37'>어서 오세요,</color> <color='#d69654'>데이브루</color>입니다!",
            "<color='#6f4e37'>いらっしゃいませ、</color><color='#d69654'>デイブリュー</color>へ！",
        };
        // The 3 must match the number of greetings, or the index would skip one or run past the
        // array.
        for (int i = 0;; i = (i + 1) % 3) {
            // Tested again on every pass, because the label may go away during a wait; an empty
            // label ends the routine for good, so it has to be set before Start.
            if (!label) co_return;
            label->SetText("");
            Tweens::TypeText(label.Get(), greetings[i], 1.2f).SetEase(Ease::Linear);
            // The wait covers the typing too: the tween isn't awaited, so 1.2 seconds of typing
            // leave about 1.8 seconds to read the full line.
            co_await Wait(3.f);
        }
    }
};

// The position is relative to the parent, and the 0.5, 0.5 pivot centres the picture on it. Keep
// the size in the SVG's proportions, as with the cup's 120 x 140 shown at 1.2 x 1.4, or the
// drawing is stretched.
GameObject* MakeSprite(const std::string& name, GameObject* parent, const char* svg, Vec2 size,
                       Vec3 pos, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLocalPosition(pos);
    go->AddComponent<SpriteRenderer>(Sprite::FromSvg(svg, size, {0.5f, 0.5f}, name), order);
    return go;
}

}  // namespace

void BuildDemoScene(World& world) {
    GameObject* root = GameObject::Create("Demo");
    const std::string wall =
        "<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080'>"
        "<rect width='1920' height='1080' fill='#fbf3e4'/>"
        "<rect y='820' width='1920' height='260' fill='#e7c9a0'/>"
        "<rect y='800' width='1920' height='28' fill='#6f4e37'/></svg>";
    MakeSprite("Wall", root, wall.c_str(), {17.78f, 10.f}, {0, 0, 0}, -100);

    // The counter: a bowl the ice falls into, with solid walls.
    GameObject* bowl = MakeSprite("Bowl", root, kBowlSvg, {3.f, 1.6f}, {4.f, -3.2f, 0}, 1);
    // The walls and floor are children of the bowl, so their offsets are local and follow it. The
    // gap left between the floor's ends and the walls is far narrower than an ice cube.
    for (float side : {-1.f, 1.f}) {
        GameObject* wall = GameObject::Create(side < 0 ? "BowlLeft" : "BowlRight", bowl);
        wall->SetLocalPosition({side * 1.45f, 0.1f, 0});
        wall->AddComponent<Collider2D>()->SetBox({0.12f, 1.5f});
    }
    GameObject* floor = GameObject::Create("BowlFloor", bowl);
    floor->SetLocalPosition({0, -0.7f, 0});
    floor->AddComponent<Collider2D>()->SetBox({2.6f, 0.12f});

    // The tray: a trigger area that stands still.
    GameObject* tray = MakeSprite("Drop_Area", root, kTraySvg, {2.6f, 0.8f}, {-4.f, -3.4f, 0}, 1);
    auto* trayCollider = tray->AddComponent<Collider2D>();
    trayCollider->SetBox({2.4f, 0.8f});
    trayCollider->SetTrigger(true);
    auto* area = tray->AddComponent<DemoArea>();
    area->look = tray->GetComponent<SpriteRenderer>();

    // The cup, dragged by its transform.
    GameObject* cup = MakeSprite("Cup", root, kCupSvg, {1.2f, 1.4f}, {-4.f, 0.5f, 0}, 5);
    cup->AddComponent<Collider2D>()->SetBox({1.1f, 1.3f});
    cup->AddComponent<DemoDrag>();

    // The interface: a greeting, the tray's count and a button that drops ice.
    GameObject* canvas = Canvas::Create("Canvas");

    GameObject* greeting = GameObject::Create("Greeting", canvas);
    greeting->SetLocalPosition({0, 380, 0});
    auto* greetLabel = greeting->AddComponent<TextLabel>("", 72.f);
    greetLabel->size = {1600, 120};
    greetLabel->color = kCoffee;
    greetLabel->bold = true;
    greeting->AddComponent<DemoGreeting>()->label = greetLabel;

    GameObject* count = GameObject::Create("Label_Count", canvas);
    count->SetLocalPosition({-430, -180, 0});
    auto* countLabel = count->AddComponent<TextLabel>("drag the cup onto the tray", 36.f);
    countLabel->size = {700, 60};
    countLabel->color = kCoffee;
    // Set only now because the label is created after the tray; its opening text stays until
    // something first enters or leaves.
    area->label = countLabel;

    GameObject* drop = GameObject::Create("Btn_Drop", canvas);
    drop->SetLocalPosition({430, 100, 0});
    auto* dropImage = drop->AddComponent<Image>(kCaramel);
    dropImage->size = {320, 110};
    // Half the height of 110, which makes the ends fully round.
    dropImage->cornerRadius = 55;
    auto* dropButton = drop->AddComponent<Button>();
    dropButton->size = dropImage->size;
    dropButton->targetImage = dropImage;
    GameObject* dropText = GameObject::Create("Text", drop);
    auto* dropLabel = dropText->AddComponent<TextLabel>("Drop ice", 44.f);
    dropLabel->size = {300, 100};
    dropLabel->color = Color::White();
    dropLabel->bold = true;

    Ref<GameObject> bowlRef = bowl;
    int dropped = 0;
    // The closure keeps its own copy of the counter, and mutable lets that copy grow from press to
    // press. The bowl is held by Ref, so a press after it is gone does nothing.
    dropButton->onClick = [bowlRef, dropped]() mutable {
        if (!bowlRef) return;
        GameObject* ice = GameObject::Create("Ice_" + std::to_string(dropped++), bowlRef->parent());
        // The counter has already been raised by the name above, so Ice_0 uses 1 and starts 0.3
        // left of the bowl's centre. Offsets cycle through -0.3, 0, 0.3, 0.6 and -0.6.
        ice->SetPosition({bowlRef->position().x - 0.6f + 0.3f * (dropped % 5), 3.f, 0});
        ice->AddComponent<SpriteRenderer>(
            Sprite::FromSvg(kIceSvg, {0.45f, 0.45f}, {0.5f, 0.5f}, "ice"), 2);
        ice->AddComponent<Collider2D>()->SetBox({0.42f, 0.42f});
        auto* body = ice->AddComponent<Rigidbody2D>(Rigidbody2D::BodyType::Dynamic);
        // A slight sideways push that cycles through none, right and left, so cubes don't all drop
        // straight.
        body->AddImpulse({0.02f * ((dropped % 3) - 1), 0});
        // Each cube is removed after 12 seconds, which keeps repeated presses from filling the
        // scene.
        Destroy(ice, 12.f);
    };
    (void)world;
}
